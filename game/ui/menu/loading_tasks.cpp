/*
 * Fills the loading screen's task list: one pass over the tasks makes a panel for each shown one,
 * makes it a child of this window and then hands it to the "Box".
 */
#include "game/ui/menu/loading_tasks.h"

#include <new>

#include "game/ui/cursor/game_interface.h"
#include "game/ui/interface/task_panel.h"
#include "game/ui/widgets/layout.h"

namespace Menu {

void UILoadingTasks::LoadFromIni(const char* file, const char* section) {
  UIWnd::LoadFromIni(file, section);
  UIWnd* box = CreateLayoutChild(this, file, "Box", true);
  if (GetGameInterfaceSentinel() == nullptr) return;
  for (const cLoadingTask& entry : tasks) {
    if (entry.hidden) continue;
    Task::UILevelTask* panel = Task::CreateTaskPanel(entry.task, true);
    if (panel == nullptr) continue;
    // A refused panel has no parent to delete it, so it is deleted here and must not reach the
    // box.
    if (UIWnd::AddChild(panel) == nullptr) {
      delete panel;
      continue;
    }
    if (box != nullptr) box->AddChild(panel);
  }
}

UILoadingTasks* CreateLoadingTasks(std::vector<cLoadingTask> tasks) {
  auto* list = new (std::nothrow) UILoadingTasks(std::move(tasks));
  if (list) list->LoadFromIni(kLoadingTasksFile, "Main");
  return list;
}

}  // namespace Menu
