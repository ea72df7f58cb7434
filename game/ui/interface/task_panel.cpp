/*
 * Creates the panel that suits a task's type word and supplies the behaviour the panel kinds
 * share. CreateTaskPanel picks the kind and calls Init, which lays out the dots and texts from the
 * given file and remembers the task's id. Refresh later brings dots, visibility, colour and part
 * count up to the task's current state. AddNames and ShowRemaining work as a pair on the amount
 * window, which both find under the same section name.
 */
#include "game/ui/interface/task_panel.h"

#include <new>

#include "engine/gr/grprim.h"
#include "engine/sys/file.h"
#include "engine/sys/ini.h"
#include "game/core/util/app_text.h"
#include "game/ui/widgets/layout.h"
#include "game/core/util/translate.h"
#include "game/core/tasks/level_task.h"
#include "game/ui/interface/task_panel_kinds.h"
#include "game/ui/widgets/color_text.h"

namespace Task {

namespace {

constexpr const char* kInterfaceFile = "data/interface/task.ini";
constexpr const char* kLoadingFile = "data/menu/loadingTasks.ini";
constexpr const char* kTaskInterfaceFile = "data/interface/taskInterface.ini";
constexpr const char* kTranslationFile = "data/translation.ini";

template <class Panel>
UILevelTask* Make() {
  // Gives every kind the same function signature for the table, and null when memory runs out.
  return new (std::nothrow) Panel;
}

struct cPanelKind {
  const char* word;
  UILevelTask* (*make)();
};

// Compared in this order.
constexpr cPanelKind kPanelKinds[] = {
    {"collectResource", Make<UICollectResource>}, {"repair", Make<UIRepairObject>},
    {"build", Make<UIBuildBuilding>},             {"pick", Make<UIRemoveObstacle>},
    {"fire", Make<UIBurnFire>},                   {"baloon", Make<UIBuildBaloon>},
    {"sledge", Make<UIBuildSledge>},              {"warmPersons", Make<UIWarmPersons>},
    {"ship", Make<UIBuildShip>},
};

u32 ReadCompletedColor() {
  // The mask keeps each channel within a byte, so 300 becomes 44; a missing key counts as 0.
  const auto channel = [](const char* key) { return iniGetInt(kTaskInterfaceFile, "TaskCompletedColor", key, 0) & 0xFF; };
  return MakeColor(channel("r"), channel("g"), channel("b"), channel("a"));
}

void HideWindow(UIWnd* window, bool hidden) {
  if (window != nullptr) window->SetHidden(hidden);
}

}  // namespace

u32 TaskCompletedColor() {
  // Read from the file at the first call and kept for the rest of the run.
  static const u32 colour = ReadCompletedColor();
  return colour;
}

// Returns null for a null task, a type word not in the table or a failed allocation. Otherwise the
// caller takes the panel over and must add it to a window or delete it.
UILevelTask* CreateTaskPanel(const cLevelTask* task, bool forLoading) {
  if (task == nullptr) return nullptr;
  for (const cPanelKind& kind : kPanelKinds) {
    if (CompareNoCase(task->type.Text(), kind.word) != 0) continue;
    UILevelTask* panel = kind.make();
    if (panel == nullptr) return nullptr;
    panel->Init(forLoading ? kLoadingFile : kInterfaceFile, task);
    panel->SetSectionName(task->type.Text());
    return panel;
  }
  return nullptr;
}

UIWnd* UILevelTask::AddChildSection(const char* file, const char* section) {
  return CreateLayoutChild(this, file, section, true);
}

bool UILevelTask::CanInit(const char* file, const cLevelTask* task) {
  // The order matters: the name is tested for null and emptiness before fileExists receives it.
  return file != nullptr && file[0] != '\0' && fileExists(file) && task != nullptr;
}

void UILevelTask::Init(const char* file, const cLevelTask* task) {
  UIWnd::LoadFromIni(file, "Task");
  AddChildSection(file, "DotRed");
  // A new panel starts out as not done; Refresh swaps the red and green dots from the task's
  // state.
  HideWindow(AddChildSection(file, "DotGreen"), true);
  AddChildSection(file, "DotEmpty");
  if (task == nullptr) return;
  taskId = task->idKey;
  if (task->parts > 0) AddChildSection(file, "Parts");
  SetHidden(task->isHidden);
}

void UILevelTask::Refresh(const cLevelTask* task) {
  if (task == nullptr) return;
  HideWindow(FindChildByName(this, "DotRed"), task->done);
  HideWindow(FindChildByName(this, "DotGreen"), !task->done);
  UIWnd::SetHidden(task->isHidden);
  // The dots follow the task in both directions, but the text colour changes once, at the first
  // refresh that finds the task done, and is not changed back here.
  if (task->done && !recoloured) {
    for (i32 i = 0; i < ChildCount(); ++i) {
      if (dynamic_cast<Core::UIColorText*>(children[i]) != nullptr) children[i]->SetColor(TaskCompletedColor());
    }
    recoloured = true;
  }
  UIWnd* parts = FindChildByName(this, "Parts");
  if (task->parts > 0 && parts != nullptr) parts->SetTextF("%d/%d", task->partsDone, task->parts);
}

int UILevelTask::Draw() {
  if (IsHidden()) return 0;
  return UIWnd::Draw();
}

void UILevelTask::AddNames(const char* file, const cLevelTask& task, const char* plural, const char* amount,
                           const char* single) {
  // Several objects get a plural name and a number, a single one just its name. For objectsMax 4
  // the number starts at "4", and ShowRemaining counts it down.
  if (task.objectsMax > 1) {
    if (UIWnd* names = AddChildSection(file, plural)) names->SetTextW(iniGetKeyW(kTranslationFile, task.objectsName.Text()));
    if (UIWnd* count = AddChildSection(file, amount)) count->SetTextF("%d", task.objectsMax);
    return;
  }
  UIWnd* name = AddChildSection(file, single);
  const wchar16* text = Translate(task.objectsName.Text());
  if (name != nullptr && text != nullptr) name->SetTextW(text);
}

void UILevelTask::ShowRemaining(const cLevelTask& task, const char* amount) {
  if (task.objectsMax <= 1) return;
  UIWnd* count = FindChildByName(this, amount);
  if (count == nullptr) return;
  // With 4 wanted and 3 counted the window reads "1"; at 4 or more counted it is hidden instead of
  // showing zero or less.
  const i32 remaining = task.objectsMax - task.objectsCount;
  if (remaining > 0) {
    count->SetTextF("%d", remaining);
  } else {
    count->SetHidden(true);
  }
}

void UILevelTask::AnchorAt(const char* child, Point& point, Point& size) {
  if (const UIWnd* anchor = FindChildByName(this, child)) point = {anchor->x, anchor->y};
  // The size is the panel's own, 20 narrower: 220 by 40 gives 200 by 40. It is set even when the
  // child is not found, in which case the point keeps the caller's value.
  size = {xs - 20, ys};
}

}  // namespace Task
