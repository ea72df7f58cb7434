#pragma once
// The level's calls into the workers controller, the operations queue, the thunder controller
// (load stage 1) and the sounds controller (stage 3): subscribed in stage 5, the crew spawned by
// the last load step, updated by the model step, the queue reached by the operate, build and icon
// commands, all deleted at unload.
namespace Game {

// Fills the workers, queue, thunder and sounds hooks of the level (at start-up).
void InstallControllerHooks();

}  // namespace Game
