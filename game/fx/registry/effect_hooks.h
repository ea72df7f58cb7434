#pragma once
// The level's calls into the named effects: the model step's update, the fireworks of a won
// level and whether they still run, and whether the walking-fire totems are all lit.
namespace FxManager {

// Fills the effect hooks of the level (at start-up).
void InstallEffectHooks();

}  // namespace FxManager
