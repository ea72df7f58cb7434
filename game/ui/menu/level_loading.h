#pragma once
// The level-loading screen: a loading hint, the level's tasks and the bar of the level-loading
// thread. Creating it reads the level's map (the step total); the thread starts at the first
// step after the fade-in, and the screen only reads its progress. Its close is OnLevelLoaded.
#include <vector>

#include "game/core/util/menu_flow.h"
#include "game/ui/menu/loading_menu.h"

namespace Menu {

constexpr const char* kLevelLoadingFile = "data/menu/levelLoading.ini";

class UILevelLoading : public UILoadingMenu {
public:
  UILevelLoading(std::vector<cLoadingTask> tasks, i32 hint) : taskList(std::move(tasks)), hintNumber(hint) {}

  // The window and its fade, the hint panel, the task list, "LogoFrame", "Logo", "BarPad",
  // "PressAnyKey", "Bar" and "Back"; then the load prepared and its step total stored.
  void LoadFromIni(const char* file, const char* section) override;
  void OnClosed() override;
  // The first call starts the thread; every call shows its progress.
  bool LoadStep(int dt) override;

  std::vector<cLoadingTask> taskList;
  i32 hintNumber;
  bool startPending = true;
};

UILevelLoading* CreateLevelLoadingScreen(std::vector<cLoadingTask> tasks, i32 hint);

}  // namespace Menu
