/*
 * Builds the panels and background pads for a level's tasks and keeps them in step with the task
 * list. BuildTaskList creates everything at once, including pads for tasks still hidden; Update
 * then refreshes the panels, and OnEvent merely reveals pads already made. taskPanels points at
 * panels that are also children of this window, so the two must be filled and emptied together.
 */
#include "game/ui/interface/task_interface.h"

#include <cmath>

#include "engine/sys/ini.h"
#include "engine/sys/log.h"
#include "game/core/util/app_text.h"
#include "game/ui/widgets/layout.h"
#include "game/core/tasks/level_task_list.h"
#include "game/ui/cursor/game_interface.h"
#include "game/ui/interface/task_panel.h"

namespace Interface {

namespace {

constexpr const char* kPad = "Pad";
constexpr const char* kHead = "PadHead";
constexpr const char* kTable = "Table";

}  // namespace

void UITaskInterface::LoadFromIni(const char* file, const char* section) {
  (void)section;
  rows = iniGetInt(file, kTable, "rows", 0);
  // PadsFor divides by rows, so zero or a negative number must not get through.
  if (rows < 1) {
    logPrintf("%s [%s]: task rows %d taken as 1\n", file, kTable, rows);
    rows = 1;
  }
}

int UITaskInterface::OnMouseMove(u32 buttons, u32 position) {
  FocusAt(buttons, position);
  if (UIWnd* f = Focused()) f->OnMouseMove(buttons, position);
  UIWnd::OnMouseMove(buttons, position);
  return 0;
}

i32 UITaskInterface::PadsFor(i32 panels) const {
  // Rounds up so a partly filled pad counts: 7 panels with 3 rows give 2.33, hence 3 pads.
  return i32(std::ceil(f64(panels) / f64(rows)));
}

i32 UITaskInterface::ShownTaskCount() {
  const Task::cLevelTaskList* list = Task::gLevelTaskList;
  i32 shown = 0;
  for (i32 i = 0; list != nullptr && i < list->Count(); ++i) {
    const Task::cLevelTask* task = list->At(i);
    if (task != nullptr && !task->isHidden) shown += 1;
  }
  return shown;
}

// Appends to whatever is there, so Clear has to run between two levels. A task for which no panel
// can be made is skipped.
void UITaskInterface::BuildTaskList() {
  const Task::cLevelTaskList* list = Task::gLevelTaskList;
  if (list == nullptr || GetGameInterfaceSentinel() == nullptr) return;
  for (i32 i = 0; i < list->Count(); ++i) {
    Task::UILevelTask* panel = Task::CreateTaskPanel(list->At(i), false);
    if (panel == nullptr) continue;
    if (UIWnd::AddChild(panel) == nullptr) {
      delete panel;
      continue;
    }
    taskPanels.Append(panel);
  }
  const i32 shown = PadsFor(ShownTaskCount());
  AddPads(PadsFor(list->Count()), shown);
  shownPadCount = shown;
  UIWnd* table = CreateLayoutChild(this, kFile, kTable, true);
  if (table == nullptr) return;
  for (i32 i = 0; i < taskPanels.Count(); ++i) table->AddChild(taskPanels.At(i));
}

void UITaskInterface::AddPads(i32 total, i32 shown) {
  UIWnd* lastShown = nullptr;
  for (i32 i = 0; i < total; ++i) {
    UIWnd* pad = CreateLayoutChild(this, kFile, kPad, false);
    if (pad == nullptr) continue;
    // Each pad goes one further to the left with an overlap of one pixel: pads 100 wide are
    // shifted by 0, -99 and -198.
    pad->Move(-(pad->xs - 1) * i, 0);
    pad->SetHidden(i >= shown);
    if (i < shown) lastShown = pad;
  }
  UIWnd* head = CreateLayoutChild(this, kFile, kHead, false);
  if (head == nullptr || lastShown == nullptr) return;
  MoveWidgetTo(head, {lastShown->x - head->xs + 1, head->y});
  // The width allows for all pads, hidden ones too, so revealing one needs no resizing. Three pads
  // of 100 and a head of 20 give 99 * 3 + 21 = 318, which puts x at 1024 - 318 = 706.
  xs = i16((lastShown->xs - 1) * total + head->xs + 1);
  x = i16(kScreenWidth - xs);
  head->SetHidden(shown > 2);
}

void UITaskInterface::Clear() {
  while (children[0] != nullptr) RemoveChild(children[0]);
  // Leftover pointers would let Update and GetTaskDotPoint reach panels that are no longer in the
  // window.
  taskPanels.Clear();
}

int UITaskInterface::Update(int dt) {
  for (i32 i = 0; i < taskPanels.Count(); ++i) {
    Task::UILevelTask* panel = taskPanels.At(i);
    // Matched by id and not by position; a panel whose task is not found keeps its last look.
    if (const Task::cLevelTask* task = Task::FindLevelTask(Task::gLevelTaskList, panel->taskId)) panel->Refresh(task);
  }
  // Comes after the refresh, which may have hidden or shown panels that the table has to arrange.
  if (UIWnd* table = FindChildByName(this, kTable)) table->Reset();
  return UIWnd::Update(dt);
}

void UITaskInterface::OnEvent(const cGameEvent& event) {
  if (event.id != EventTaskAppeared || Task::gLevelTaskList == nullptr) return;
  // With 3 rows and 3 shown tasks there is one pad; a fourth task needs two, so one is missing.
  i32 missing = PadsFor(ShownTaskCount()) - shownPadCount;
  UIWnd* head = FindChildByName(this, kHead);
  for (i32 i = 0; i < UIWnd::ChildCount() && missing > 0; ++i) {
    UIWnd* pad = children[i];
    if (CompareNoCase(pad->GetSectionName(), kPad) != 0 || !pad->IsHidden()) continue;
    pad->SetHidden(false);
    // The head moves by a pad's width less the one pixel of overlap, matching the spacing in
    // AddPads. This relies on the child list holding the pads in the order they were made, right
    // to left.
    if (head != nullptr) head->Move(1 - pad->xs, 0);
    shownPadCount += 1;
    missing -= 1;
  }
}

bool UITaskInterface::GetTaskDotPoint(u32 taskId, Point& dot, Point& anchor, Point& anchorSize) {
  for (i32 i = 0; i < taskPanels.Count(); ++i) {
    Task::UILevelTask* panel = taskPanels.At(i);
    if (panel->taskId != taskId) continue;
    // The left edge at half height. Without a green dot the caller's value stays, though the
    // result is still true.
    if (const UIWnd* green = FindChildByName(panel, "DotGreen")) dot = {green->x, green->y + green->ys / 2};
    panel->GetAnchor(anchor, anchorSize);
    return true;
  }
  return false;
}

}  // namespace Interface
