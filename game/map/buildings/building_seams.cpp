/*
 * Chooses by name or by run-time type, so callers can work with effects and production without
 * including those classes.
 */
#include "game/map/buildings/building_seams.h"

#include <cstring>

#include "game/core/economy/building_option.h"
#include "game/fx/effects/cascade_effect.h"
#include "game/fx/effects/spread_effect.h"
#include "game/fx/registry/effect_registry.h"
#include "game/map/buildings/resource_building.h"

FxManager::cSimpleEffect* CopyEffectPrototype(const char* name) {
  const FxManager::cSimpleEffect* prototype = nullptr;
  if (name == nullptr) return nullptr;
  if (std::strcmp(name, "buildingCreated") == 0) {
    prototype = FxManager::BuildingCreated();
  } else if (std::strcmp(name, "buildingWarmed") == 0) {
    prototype = FxManager::BuildingWarmed();
  } else if (std::strcmp(name, "bonusAppear") == 0) {
    prototype = FxManager::BonusAppear();
  } else if (std::strcmp(name, "totemFire") == 0) {
    prototype = FxManager::TotemFire();
  }
  // Each call makes a separate copy and leaves the registry's prototype unchanged. Names are
  // matched with exact case, and an unknown one gives null.
  return prototype != nullptr ? prototype->Clone() : nullptr;
}

// The cast filters the buildings: one that is no cResourceBuilding is left unchanged.
void ApplyOfferProduction(Map::cBuilding& building, const cBuildingOption& offer) {
  if (auto* producer = dynamic_cast<Map::cResourceBuilding*>(&building)) {
    producer->ApplyOffer(offer.placeResourcePeriod1, offer.placeResourcePeriod2, offer.upgradeAmounts);
  }
}
