// The named effects and the weather sprites as the map globals see them: loaded by their start-up stage, the walking fire
// reset and the fireworks stopped with their particles when a map is deleted, freed at the end.
#include "game/fx/effects/fireworks.h"
#include "game/fx/registry/effect_registry.h"
#include "game/fx/weather/weather_sprites.h"
#include "game/map/core/map_seams.h"

void LoadMapEffects() {
  FxManager::LoadEffects();
  Fx::LoadWeatherSprites();
}

void ResetLevelEffects() {
  FxManager::ResetWalkingFire();
  if (FxManager::cFireWorks* show = FxManager::FireWorks()) show->Stop(true);
}

void ReleaseMapEffects() {
  FxManager::ResetWalkingFire();
  FxManager::FreeEffects();
  Fx::ReleaseWeatherSprites();
}
