#include "game/map/buildings/building_seams.h"

#include "game/core/economy/building_option.h"
#include "game/map/buildings/resource_building.h"

FxManager::cSimpleEffect* CopyEffectPrototype(const char*) { return nullptr; }
void ApplyOfferProduction(Map::cBuilding& building, const cBuildingOption& offer) {
  if (auto* producer = dynamic_cast<Map::cResourceBuilding*>(&building)) {
    producer->ApplyOffer(offer.placeResourcePeriod1, offer.placeResourcePeriod2, offer.upgradeAmounts);
  }
}
