#pragma once
// The level-task factory token: while it exists, level tasks load.
namespace Task {

class cLevelTaskFactory {};

extern cLevelTaskFactory* gLevelTaskFactory;

// The token; kept when it exists already.
void CreateLevelTaskFactory();
void DeleteLevelTaskFactory();

}  // namespace Task
