#pragma once
// Where the buildings meet kinds that are built apart from them: copies of the named effect
// prototypes and the production settings of a resource building made on a building place.
#include "engine/sys/types.h"

namespace FxManager {
class cSimpleEffect;
}
namespace Map {
class cBuilding;
}
struct cBuildingOption;

// A new copy of the effect prototype of that name ("buildingCreated", "buildingWarmed",
// "bonusAppear", "totemFire"); null when the registry has none.
FxManager::cSimpleEffect* CopyEffectPrototype(const char* name);
// A resource building takes the offer's two production periods and its per-level amounts.
void ApplyOfferProduction(Map::cBuilding& building, const cBuildingOption& offer);
