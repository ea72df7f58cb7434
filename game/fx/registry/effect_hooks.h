#pragma once
// The level's calls into the named effects: the model step's update, the fireworks of a won
// level and whether they still run, whether the walking-fire totems are all lit, and the flying
// messages of the level model.
#include "engine/sys/types.h"
#include "game/core/util/geometry.h"

namespace FxManager {

// A flying message made by the factory at the point with the text and the icon of the animation
// (null: none), added to the level map; nothing without a factory or level map.
void ShowFlyingMessage(Point at, const wchar16* text, const char* animation);

// Fills the effect hooks of the level (at start-up).
void InstallEffectHooks();

}  // namespace FxManager
