#pragma once
// The level's tasks on the loading screen: one loading-layout panel per task that is not hidden,
// arranged by the "Box" of "data/menu/loadingTasks.ini". Panels are made only once the game
// interface exists; a task whose kind has no panel is left out.
#include <vector>

#include "engine/ui/ui_wnd.h"
#include "game/core/util/menu_flow.h"

namespace Menu {

constexpr const char* kLoadingTasksFile = "data/menu/loadingTasks.ini";

class UILoadingTasks : public UIWnd {
public:
  explicit UILoadingTasks(std::vector<cLoadingTask> list) : tasks(std::move(list)) {}
  void LoadFromIni(const char* file, const char* section) override;

  std::vector<cLoadingTask> tasks;  // the tasks are not owned
};

UILoadingTasks* CreateLoadingTasks(std::vector<cLoadingTask> tasks);

}  // namespace Menu
