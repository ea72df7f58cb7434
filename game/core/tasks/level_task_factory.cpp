/*
 * Only the pointer matters: LoadLevelTasks returns without loading while it is null, and a second
 * create keeps the first object.
 */
#include "game/core/tasks/level_task_factory.h"

namespace Task {

cLevelTaskFactory* gLevelTaskFactory = nullptr;

void CreateLevelTaskFactory() {
  if (gLevelTaskFactory == nullptr) gLevelTaskFactory = new cLevelTaskFactory();
}

void DeleteLevelTaskFactory() {
  delete gLevelTaskFactory;
  gLevelTaskFactory = nullptr;
}

}  // namespace Task
