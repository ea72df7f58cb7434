#pragma once
// The level's calls into the workers controller and the operations queue: created in load
// stage 1, subscribed in stage 5, the crew spawned by the last load step, updated by the model
// step, reached by the operate, build and icon commands, deleted at unload.
namespace Game {

// Fills the workers and queue hooks of the level (at start-up).
void InstallControllerHooks();

}  // namespace Game
