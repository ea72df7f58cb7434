#include "game/core/tasks/level_task_factory.h"

#include "game/core/controllers/all_tasks_controller.h"
#include "game/core/level/level_hooks.h"
#include "game/core/tasks/level_task_list.h"

namespace Task {

cLevelTaskFactory* gLevelTaskFactory = nullptr;

namespace {

using Game::gAllTaskCompletedController;

Game::cObserver* ControllerObserver() { return gAllTaskCompletedController; }

void InstallTaskHooks(Game::cLevelHooks::Tasks& tasks) {
  tasks.reload = ReloadLevelTasks;
  tasks.subscribe = [] { SubscribeLevelTasks(gLevelTaskList); };
  tasks.free = [] { FreeLevelTasks(gLevelTaskList); };
  tasks.exists = [] { return gLevelTaskList != nullptr; };
  tasks.check = [](i32 dt) { CheckAllTasksCompleted(gLevelTaskList, dt); };
  tasks.completedBefore = [](u32 idKey) {
    const cLevelTask* task = FindLevelTask(gLevelTaskList, idKey);
    return task != nullptr && task->completedOnce;
  };
  tasks.setAllDone = [] {
    if (gLevelTaskList != nullptr) gLevelTaskList->allDone = true;
  };
}

void InstallControllerHooks(Game::cLevelHooks::AllTasks& c) {
  c.create = Game::CreateAllTaskCompletedController;
  c.destroy = Game::DeleteAllTaskCompletedController;
  c.observer = ControllerObserver;
  c.update = [](i32 dt) {
    if (gAllTaskCompletedController != nullptr) gAllTaskCompletedController->Update(dt);
  };
  c.canFinish = [] { return gAllTaskCompletedController == nullptr || gAllTaskCompletedController->CanFinish(); };
  c.baloonBuilt = [] { return gAllTaskCompletedController != nullptr && gAllTaskCompletedController->baloonBuilt; };
  c.sledgeBuilt = [] { return gAllTaskCompletedController != nullptr && gAllTaskCompletedController->sledgeBuilt; };
  c.shipBuilt = [] { return gAllTaskCompletedController != nullptr && gAllTaskCompletedController->shipBuilt; };
}

}  // namespace

void CreateLevelTaskFactory() {
  if (gLevelTaskFactory == nullptr) gLevelTaskFactory = new cLevelTaskFactory();
  Game::cLevelHooks& hooks = Game::LevelHooks();
  InstallTaskHooks(hooks.tasks);
  InstallControllerHooks(hooks.allTasks);
}

void DeleteLevelTaskFactory() {
  delete gLevelTaskFactory;
  gLevelTaskFactory = nullptr;
}

}  // namespace Task
