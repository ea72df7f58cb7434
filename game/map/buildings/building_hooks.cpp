/*
 * Points the level's build command at BuildOnPlace, so the level needs no plot type.
 */
#include "game/map/buildings/building_hooks.h"

#include "game/core/events/level_hooks.h"
#include "game/map/buildings/building_place.h"

namespace Map {

void InstallBuildingHooks() { Game::LevelHooks().buildings.buildChosen = BuildOnPlace; }

}  // namespace Map
