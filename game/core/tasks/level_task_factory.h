#pragma once
// The level-task factory token: while it exists, level tasks load. Creating it also gives the
// level lifecycle and the model their ways to the task list and the all-tasks controller.
namespace Task {

class cLevelTaskFactory {};

extern cLevelTaskFactory* gLevelTaskFactory;

// The token (kept when it exists already) and the level hooks of the tasks and the controller.
void CreateLevelTaskFactory();
// The token goes; the hooks stay, so that a loaded list is still freed with its level.
void DeleteLevelTaskFactory();

}  // namespace Task
