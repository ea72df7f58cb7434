#pragma once
// The level's calls into its task list and the all-tasks-completed controller: the list loaded
// before the staged load, subscribed and the controller made in stage 2, the controller
// subscribed in stage 5, both stepped by the model, asked about the level's end and its score,
// and deleted at unload.
namespace Task {

// Fills the task and all-tasks hooks of the level (at start-up).
void InstallLevelTaskHooks();

}  // namespace Task
