/*
 * Connects the level code to the interface through a table of hooks, so that the level need not
 * know the window classes. The hooks capture no root: each one that needs it asks GetInterface()
 * again when called, and gives null, false or no action when there is none. CreateInterfaceRoot
 * makes and loads the root, then fills the table.
 */
#include "game/ui/interface/interface_root.h"

#include <new>

#include "game/core/events/level_hooks.h"
#include "game/ui/interface/build_building_wnd.h"
#include "game/ui/interface/game_time_interface.h"
#include "game/ui/interface/interface.h"
#include "game/ui/interface/interface_seams.h"
#include "game/ui/interface/task_interface.h"

namespace {

Interface::UIBuildBuildingWnd* BuildMenu() {
  Interface::UIInterface* root = Interface::GetInterface();
  return root != nullptr ? root->BuildMenu() : nullptr;
}

// Runs f on the root if there is one and otherwise does nothing; it serves the hooks that have no
// result to report.
template <class F>
void WithRoot(F f) {
  if (Interface::UIInterface* root = Interface::GetInterface()) f(*root);
}

}  // namespace

void InstallInterfaceHooks() {
  Game::cLevelHooks::Interface& ui = Game::LevelHooks().ui;
  // The stated return type converts the root to its observer base; a null root stays null.
  ui.observer = []() -> Game::cObserver* { return Interface::GetInterface(); };
  ui.isModal = [] {
    const Interface::UIInterface* root = Interface::GetInterface();
    // Paused() also covers the game menu. The statistics do not count here, as ShowStatistics
    // leaves modal false; they have their own hook below.
    return root != nullptr && root->Paused();
  };
  ui.clearKeyQuestFlags = Interface::ClearKeyQuestFlags;
  ui.buildTaskPanels = [] {
    Interface::UIInterface* root = Interface::GetInterface();
    if (root == nullptr) return;
    // The two lookups are independent: a missing task list does not stop the score from restarting
    // at 0.
    if (Interface::UITaskInterface* tasks = root->TaskList()) tasks->BuildTaskList();
    if (Interface::UIGameTimeInterface* clock = root->Clock()) clock->ResetScore();
  };
  ui.clearTaskPanels = [] {
    Interface::UIInterface* root = Interface::GetInterface();
    if (root == nullptr) return;
    if (Interface::UITaskInterface* tasks = root->TaskList()) tasks->Clear();
  };
  ui.statisticsShown = [] {
    const Interface::UIInterface* root = Interface::GetInterface();
    return root != nullptr && root->statisticsShown;
  };
  ui.openGameMenu = [] { WithRoot([](Interface::UIInterface& root) { root.OpenGameMenu(); }); };
  ui.showQuest = [](i32 questType) { WithRoot([questType](Interface::UIInterface& root) { root.ShowQuest(questType); }); };
  ui.showStatistics = [](i32 level, const wchar16* player, const cLevelResult& result) {
    WithRoot([&](Interface::UIInterface& root) { root.ShowStatistics(level, player, result); });
  };
  ui.taskDotPoint = [](u32 taskKey, Point& dot, Point& anchor) {
    Interface::UIInterface* root = Interface::GetInterface();
    Interface::UITaskInterface* tasks = root != nullptr ? root->TaskList() : nullptr;
    // GetTaskDotPoint also reports a size that this hook does not pass on. Without a task list the
    // result is false and dot and anchor stay as the caller left them.
    Point size;
    return tasks != nullptr && tasks->GetTaskDotPoint(taskKey, dot, anchor, size);
  };
  ui.fillBuildWindow = [](i32 placeId, const cBuildingOptionList& offers) {
    Interface::UIBuildBuildingWnd* menu = BuildMenu();
    // False tells the caller that there is no menu to hold the offers. Filling does not show the
    // menu; that is the showBuildMenu hook.
    if (menu == nullptr) return false;
    menu->SetOffers(offers, placeId);
    return true;
  };
  ui.showBuildMenu = [] { WithRoot([](Interface::UIInterface& root) { root.ShowBuildMenu(true); }); };
  ui.buildChoice = [](i32& placeId, const char*& kind) {
    const Interface::UIBuildBuildingWnd* menu = BuildMenu();
    if (menu == nullptr) return false;
    placeId = menu->buildingPlaceId;
    // Only the pointer is handed over, with no copy made here, so the caller should not keep it
    // beyond the menu's current choice. On false neither output is written.
    kind = menu->chosenBuilding.Text();
    return true;
  };
  // The view restores the cursor itself.
  ui.closeModal = [] {
    WithRoot([](Interface::UIInterface& root) {
      // Only modal and the dimmer are reset; going through SetModal(false) would restore the
      // cursor a second time.
      root.modal = false;
      root.Dim(false);
    });
  };
}

UIWnd* CreateInterfaceRoot() {
  auto* root = new (std::nothrow) Interface::UIInterface;
  // On a failed allocation the hook table is left unfilled. Otherwise the hooks go in after
  // loading, when the root's children exist.
  if (root == nullptr) return nullptr;
  root->LoadFromIni(Interface::UIInterface::kMainFile, "Interface");
  InstallInterfaceHooks();
  return root;
}
