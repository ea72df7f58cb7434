/*
 * Fills the level's hook table with small adapters, so that the level reaches the task list and
 * the controller through function pointers. The adapters read the global pointers at the time of
 * the call, so the hooks may be installed before the list or the controller exists and stay usable
 * after either is replaced or deleted.
 */
#include "game/core/tasks/task_hooks.h"

#include "game/core/controllers/all_tasks_controller.h"
#include "game/core/events/level_hooks.h"
#include "game/core/tasks/level_task_list.h"

namespace Task {

namespace {

using Game::gAllTaskCompletedController;

void InstallListHooks(Game::cLevelHooks::Tasks& tasks) {
  tasks.reload = ReloadLevelTasks;
  tasks.subscribe = [] { SubscribeLevelTasks(gLevelTaskList); };
  tasks.free = [] { FreeLevelTasks(gLevelTaskList); };
  tasks.exists = [] { return gLevelTaskList != nullptr; };
  tasks.check = [](i32 dt) { CheckAllTasksCompleted(gLevelTaskList, dt); };
  // A key that matches no task gives the same false as a task not yet completed, so the caller
  // cannot tell the two apart.
  tasks.completedBefore = [](u32 idKey) {
    const cLevelTask* task = FindLevelTask(gLevelTaskList, idKey);
    return task != nullptr && task->completedOnce;
  };
  tasks.setAllDone = [] {
    if (gLevelTaskList != nullptr) gLevelTaskList->allDone = true;
  };
}

void InstallAllTasksHooks(Game::cLevelHooks::AllTasks& c) {
  c.create = Game::CreateAllTaskCompletedController;
  c.destroy = Game::DeleteAllTaskCompletedController;
  c.observer = []() -> Game::cObserver* { return gAllTaskCompletedController; };
  c.update = [](i32 dt) {
    if (gAllTaskCompletedController != nullptr) gAllTaskCompletedController->Update(dt);
  };
  // Without a controller nothing holds the level back, so the answer is true, while the three
  // built queries below answer false.
  c.canFinish = [] { return gAllTaskCompletedController == nullptr || gAllTaskCompletedController->CanFinish(); };
  c.baloonBuilt = [] { return gAllTaskCompletedController != nullptr && gAllTaskCompletedController->baloonBuilt; };
  c.sledgeBuilt = [] { return gAllTaskCompletedController != nullptr && gAllTaskCompletedController->sledgeBuilt; };
  c.shipBuilt = [] { return gAllTaskCompletedController != nullptr && gAllTaskCompletedController->shipBuilt; };
}

}  // namespace

void InstallLevelTaskHooks() {
  Game::cLevelHooks& hooks = Game::LevelHooks();
  InstallListHooks(hooks.tasks);
  InstallAllTasksHooks(hooks.allTasks);
}

}  // namespace Task
