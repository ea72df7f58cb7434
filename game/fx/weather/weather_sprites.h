#pragma once
// The program-wide drop styles: the rain's from "Fx_Rain" and two from "Fx_Snow" that nothing
// draws yet. Made with the map globals, freed with them.
#include "game/fx/weather/rain_drops.h"

namespace Fx {

inline constexpr const char* kRainSprite = "Fx_Rain";
inline constexpr const char* kSnowSprite = "Fx_Snow";

// Builds the three styles (again, after a release); a missing animation leaves its style without
// a sprite, which draws nothing.
void LoadWeatherSprites();
void ReleaseWeatherSprites();
// The rain drop style; null while not loaded.
const cDropStyle* RainDropStyle();

}  // namespace Fx
