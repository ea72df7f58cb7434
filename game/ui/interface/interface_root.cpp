#include "game/ui/interface/interface_root.h"

#include <new>

#include "game/core/level/level_hooks.h"
#include "game/ui/interface/game_time_interface.h"
#include "game/ui/interface/interface.h"
#include "game/ui/interface/interface_seams.h"
#include "game/ui/interface/task_interface.h"

namespace {

// What a level asks of the interface, through the program's root while it exists.
void InstallInterfaceHooks() {
  Game::cLevelHooks::Interface& ui = Game::LevelHooks().ui;
  ui.observer = []() -> Game::cObserver* { return Interface::GetInterface(); };
  ui.isModal = [] {
    const Interface::UIInterface* root = Interface::GetInterface();
    return root != nullptr && root->Paused();
  };
  ui.clearKeyQuestFlags = Interface::ClearKeyQuestFlags;
  ui.buildTaskPanels = [] {
    Interface::UIInterface* root = Interface::GetInterface();
    if (root == nullptr) return;
    if (Interface::UITaskInterface* tasks = root->TaskList()) tasks->BuildTaskList();
    if (Interface::UIGameTimeInterface* clock = root->Clock()) clock->ResetScore();
  };
  ui.clearTaskPanels = [] {
    Interface::UIInterface* root = Interface::GetInterface();
    if (root == nullptr) return;
    if (Interface::UITaskInterface* tasks = root->TaskList()) tasks->Clear();
  };
}

}  // namespace

UIWnd* CreateInterfaceRoot() {
  auto* root = new (std::nothrow) Interface::UIInterface;
  if (root == nullptr) return nullptr;
  root->LoadFromIni(Interface::UIInterface::kMainFile, "Interface");
  InstallInterfaceHooks();
  return root;
}
