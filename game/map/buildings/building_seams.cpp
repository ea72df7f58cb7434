#include "game/map/buildings/building_seams.h"

FxManager::cSimpleEffect* CopyEffectPrototype(const char*) { return nullptr; }
void ApplyOfferProduction(Map::cBuilding&, const cBuildingOption&) {}
