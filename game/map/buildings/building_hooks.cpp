#include "game/map/buildings/building_hooks.h"

#include "game/core/level/level_hooks.h"
#include "game/map/buildings/building_place.h"

namespace Map {

namespace {

// The offers of a building place, for its build window.
bool PlaceOptions(cObject* object, cBuildingOptionList& offers) {
  const auto* place = dynamic_cast<const cBuildingPlace*>(object);
  if (place == nullptr) return false;
  for (i32 i = 0; i < place->options.Count(); ++i) offers.Add(place->options.At(i));
  return true;
}

}  // namespace

void InstallBuildingHooks() {
  Game::cLevelHooks::Buildings& buildings = Game::LevelHooks().buildings;
  buildings.buildChosen = BuildOnPlace;
  buildings.placeOptions = PlaceOptions;
}

}  // namespace Map
