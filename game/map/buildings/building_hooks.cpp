#include "game/map/buildings/building_hooks.h"

#include "game/core/level/level_hints.h"
#include "game/core/level/level_hooks.h"
#include "game/map/buildings/building.h"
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

// What an order of the object lacks: its cost row, the shortfall while it is requested.
bool OrderShortfall(cObject* object, cResourceVector& missing) {
  auto* subject = dynamic_cast<cSubjectObject*>(object);
  if (subject == nullptr) return false;
  cResourceVector gain;
  subject->CanPayOperation(gain, missing);
  return true;
}

bool UpgradeCost(cObject* object, cResourceVector& cost) {
  const auto* building = dynamic_cast<const cBuilding*>(object);
  if (building == nullptr) return false;
  cost.Assign(building->params.costs.Row(OperationUpgrade));
  return true;
}

i32 ProducedResource(cObject* object) {
  auto* building = dynamic_cast<cBuilding*>(object);
  return building != nullptr ? building->GetProducedResource() : ResourceNone;
}

bool NotRequested(cObject* object) {
  const auto* subject = dynamic_cast<const cSubjectObject*>(object);
  return subject != nullptr && subject->requested == 0;
}

}  // namespace

void InstallBuildingHooks() {
  Game::cLevelHooks::Buildings& buildings = Game::LevelHooks().buildings;
  buildings.buildChosen = BuildOnPlace;
  buildings.placeOptions = PlaceOptions;
  Game::cHintQueries& hints = Game::HintQueries();
  hints.orderShortfall = OrderShortfall;
  hints.upgradeCost = UpgradeCost;
  hints.producedResource = ProducedResource;
  hints.notRequested = NotRequested;
}

}  // namespace Map
