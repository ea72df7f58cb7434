/*
 * Builds the in-level windows under one root and coordinates them through three flags: modal,
 * gameMenuOpen and statisticsShown. A window is opened by a Show or Open call, which dims the
 * level and saves the cursor through SetModal. Its closing command comes back to OnCommand, which
 * recognises the sender by section name and undoes that state. Quest requests made while a quest
 * is open wait in a queue that Update drains. Children are looked up by name on use, so a window
 * that could not be made turns most calls into no-ops.
 */
#include "game/ui/interface/interface.h"

#include <new>

#include "engine/sys/log.h"
#include "game/core/util/app_text.h"
#include "game/ui/widgets/layout.h"
#include "game/ui/cursor/game_interface.h"
#include "game/ui/cursor/mouse_cursor.h"
#include "game/ui/interface/build_building_wnd.h"
#include "game/ui/interface/game_message.h"
#include "game/ui/interface/game_time_interface.h"
#include "game/ui/interface/interface_seams.h"
#include "game/ui/interface/quest_wnd.h"
#include "game/ui/interface/resource_interface.h"
#include "game/ui/interface/task_interface.h"

namespace Interface {

namespace {

constexpr const char* kFade = "Fade";
constexpr const char* kEdges[] = {"Menu",   "LeftUpEdge",   "LeftEdge",    "RightEdge",    "UpEdge",
                                  "DownEdge", "LeftDownEdge", "RightUpEdge", "RightDownEdge"};

// A null sender matches no name, so OnCommand hands it straight to the base.
bool Named(const UIWnd* window, const char* name) {
  return window != nullptr && CompareNoCase(window->GetSectionName(), name) == 0;
}

}  // namespace

UIInterface* GetInterface() { return dynamic_cast<UIInterface*>(GetInterfaceRoot()); }

// Takes ownership: a window the root will not accept as a child is deleted here. Null is accepted,
// so a failed creation can be passed in directly.
void UIInterface::AddHidden(UIWnd* window) {
  if (window == nullptr) return;
  window->SetHidden(true);
  if (UIWnd::AddChild(window) == nullptr) delete window;
}

void UIInterface::LoadPanel(UIWnd* panel, const char* file, const char* section, const char* ownFile,
                            const char* ownSection) {
  if (panel == nullptr) return;
  // Two passes: the qualified call reads the window itself from the main file, then the virtual
  // call lets the panel load its own file. The panel's own children may rely on the window's
  // position, so the order matters.
  panel->UIWnd::LoadFromIni(file, section);
  panel->LoadFromIni(ownFile, ownSection);
  if (UIWnd::AddChild(panel) == nullptr) {
    delete panel;
    return;
  }
  // Registered only after the root has accepted the panel, so a panel deleted above is not left in
  // the observer list.
  if (auto* observer = dynamic_cast<Game::cObserver*>(panel)) Game::cObserver::AddChild(observer);
}

void UIInterface::LoadFromIni(const char* file, const char* section) {
  UIWnd::LoadFromIni(file, section);
  // The order of the additions is the stacking order, topmost first. What is added before the
  // dimmer stays above it when a modal window is open; the task list, clock, message line and
  // edges added later are dimmed.
  AddHidden(CreateLevelStatistics());
  achievementInterface = CreateAchievementInterface();
  if (achievementInterface != nullptr && UIWnd::AddChild(achievementInterface) == nullptr) {
    // The root keeps a direct pointer to this window, so it must be cleared together with the
    // delete.
    delete achievementInterface;
    achievementInterface = nullptr;
  }
  AddHidden(CreateGameMenu());
  if (auto* menu = new (std::nothrow) UIBuildBuildingWnd) {
    menu->LoadFromIni("data/interface/buildBuilding.ini", "Main");
    AddHidden(menu);
  }
  AddHidden(CreateQuestWindow());
  LoadPanel(new (std::nothrow) UIResourceInterface, file, "ResourceInterface", "data/interface/resource.ini",
            "ResourceInterface");
  CreateLayoutChild(this, kMainFile, kFade, false);
  LoadPanel(new (std::nothrow) UITaskInterface, file, "TaskInterface", UITaskInterface::kFile, "TaskInterface");
  if (auto* clock = new (std::nothrow) UIGameTimeInterface) {
    // The clock's own LoadFromIni does not read the window's keys, so the base call reads them
    // first. The clock is no observer, hence no LoadPanel.
    clock->UIWnd::LoadFromIni(file, "TimeInterface");
    clock->LoadFromIni("data/interface/gameTime.ini", "TimeInterface");
    if (UIWnd::AddChild(clock) == nullptr) delete clock;
  }
  if (auto* message = new (std::nothrow) UIGameMessage) {
    message->LoadFromIni("data/interface/message.ini", "Main");
    if (UIWnd::AddChild(message) == nullptr) delete message;
  }
  for (const char* edge : kEdges) CreateLayoutChild(this, file, edge, false);
}

UIBuildBuildingWnd* UIInterface::BuildMenu() {
  return dynamic_cast<UIBuildBuildingWnd*>(FindChildByName(this, "BuildBuilding"));
}

UITaskInterface* UIInterface::TaskList() { return dynamic_cast<UITaskInterface*>(FindChildByName(this, "TaskInterface")); }

UIGameTimeInterface* UIInterface::Clock() {
  return dynamic_cast<UIGameTimeInterface*>(FindChildByName(this, "TimeInterface"));
}

void UIInterface::Dim(bool on) {
  if (UIWnd* fade = FindChildByName(this, kFade)) fade->Activate(on ? 1 : 0, on ? 1 : 0, 0);
}

void UIInterface::SaveCursor() {
  if (cMouseCursor* cursor = GetMouseCursor()) cursor->SaveState();
}

void UIInterface::RestoreCursor() {
  if (cMouseCursor* cursor = GetMouseCursor()) cursor->RestoreState();
}

// Each SetModal(true) saves the cursor and each SetModal(false) restores it, so an opening should
// be matched by one closing. The view's closeModal hook clears modal and the dimmer without coming
// through here.
void UIInterface::SetModal(bool on) {
  modal = on;
  Dim(on);
  if (on) {
    SaveCursor();
  } else {
    RestoreCursor();
  }
}

int UIInterface::OnKeyDown(u32 key, u32 data) {
  // The flag is tested first, so the lookup is made only while statistics are shown; if the window
  // is missing the key takes the normal route.
  UIWnd* statistics = statisticsShown ? FindChildByName(this, "Statistics") : nullptr;
  return statistics != nullptr ? statistics->OnKeyDown(key, data) : UIWnd::OnKeyDown(key, data);
}

int UIInterface::OnKeyUp(u32 key, u32 data) {
  UIWnd* statistics = statisticsShown ? FindChildByName(this, "Statistics") : nullptr;
  return statistics != nullptr ? statistics->OnKeyUp(key, data) : UIWnd::OnKeyUp(key, data);
}

void UIInterface::OpenGameMenu() {
  // The menu does not open over another modal window or the statistics. Both gameMenuOpen and
  // modal are set below, and the "GameMenu" command in OnCommand clears both.
  if (gameMenuOpen || modal || statisticsShown) return;
  UIWnd* menu = FindChildByName(this, "GameMenu");
  if (menu == nullptr) return;
  menu->Reset();
  gameMenuOpen = true;
  SetModal(true);
}

void UIInterface::ShowQuest(i32 questType) {
  auto* quest = dynamic_cast<UIQuestWnd*>(FindChildByName(this, "QuestWnd"));
  if (quest == nullptr) return;
  if (!quest->IsOpen()) {
    OpenQuest(*quest, questType);
  } else if (pendingQuests.size() < kMaxPendingQuests) {
    pendingQuests.push_back(questType);
  } else {
    logProblem("[UIInterface] quest %d dropped: %zu quests already wait\n", questType, pendingQuests.size());
  }
}

// The closing command is still on its way up to the view (which restores the cursor on a
// "Close"): the next request opens on the following update.
int UIInterface::Update(int dt) {
  auto* quest = pendingQuests.empty() ? nullptr : dynamic_cast<UIQuestWnd*>(FindChildByName(this, "QuestWnd"));
  if (quest != nullptr && !quest->IsOpen()) {
    // At most one waiting request is opened per update, oldest first. It leaves the queue before
    // its window opens.
    const i32 next = pendingQuests.front();
    pendingQuests.erase(pendingQuests.begin());
    OpenQuest(*quest, next);
  }
  return UIWnd::Update(dt);
}

void UIInterface::OpenQuest(UIQuestWnd& quest, i32 questType) {
  // The content is set while the window may still be hidden, and the level is dimmed last.
  SetQuestContent(&quest, questType);
  quest.SetHidden(false);
  SetModal(true);
}

void UIInterface::ShowBuildMenu(bool show) {
  // Hiding ends the modal state only; the menu window itself is not touched here.
  if (!show) {
    SetModal(false);
    return;
  }
  UIBuildBuildingWnd* menu = BuildMenu();
  if (menu == nullptr) return;
  menu->RefreshAffordability();
  SetModal(true);
}

void UIInterface::ShowStatistics(i32 level, const wchar16* playerName, const cLevelResult& result) {
  UIWnd* statistics = FindChildByName(this, "Statistics");
  if (statistics == nullptr) return;
  FillLevelStatistics(statistics, level, playerName, result);
  SetModal(true);
  // SetModal is wanted here for its dimmer and saved cursor. Clearing modal again keeps it from
  // making Paused() true, and statisticsShown takes over the routing of keys until "StatisticsOK"
  // arrives.
  modal = false;
  statisticsShown = true;
}

int UIInterface::OnCommand(UIWnd* sender) {
  if (Named(sender, "GameMenu")) {
    gameMenuOpen = false;
    SetModal(false);
  } else if (Named(sender, "Menu")) {
    // The menu button is ignored while a modal window is open; OpenGameMenu makes the remaining
    // checks.
    if (!modal) OpenGameMenu();
  } else if (Named(sender, "QuestWnd")) {
    SetModal(false);
  } else if (Named(sender, "StatisticsOK")) {
    SetModal(false);
    statisticsShown = false;
  }
  // The command is passed on after the flags are updated, so whoever handles it next sees the new
  // state.
  return UIWnd::OnCommand(sender);
}

int UIInterface::OnMouseMove(u32 buttons, u32 position) {
  FocusAt(buttons, position);
  if (UIWnd* f = Focused()) f->OnMouseMove(buttons, position);
  // The focused child has already had the move, so a modal window still follows the pointer while
  // the rest of the interface does not.
  if (Paused()) return 1;
  return UIWnd::OnMouseMove(buttons, position);
}

bool UIInterface::HitTest(int px, int py) {
  if (Paused()) return true;
  UIWnd* clock = FindChildByName(this, "TimeInterface");
  UIWnd* bar = FindChildByName(this, "ResourceInterface");
  UIWnd* tasks = FindChildByName(this, "TaskInterface");
  UIWnd* build = FindChildByName(this, "BuildBuilding");
  UIWnd* menu = FindChildByName(this, "Menu");
  if (clock == nullptr || bar == nullptr || tasks == nullptr || build == nullptr || menu == nullptr) return false;
  // The build menu is tested apart from the others because it counts only while it is shown.
  if (!build->IsHidden() && build->HitTest(px, py)) return true;
  return menu->HitTest(px, py) || clock->HitTest(px, py) || bar->HitTest(px, py) || tasks->HitTest(px, py);
}

void UIInterface::OnEvent(const cGameEvent& event) {
  Game::cObserver::OnEvent(event);
  if (event.id != EventLevelStarted) return;
  UIWnd* message = FindChildByName(this, "Message");
  if (message != nullptr && message->focus == 0) message->SetHidden(true);
}

}  // namespace Interface
