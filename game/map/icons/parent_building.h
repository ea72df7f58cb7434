#pragma once
// What the markers ask of the building they stand over. The building kinds answer these; until
// they exist no object is a building.
#include "engine/sys/types.h"

namespace Map {
class cObject;
}

namespace Icon {

// The object when it is a building, else null.
Map::cObject* AsBuilding(Map::cObject* object);
// The building's upgrade level.
i32 BuildingUpgradeLevel(Map::cObject& building);
// Whether the building can be upgraded now (with checkCost: and the stock pays for it).
bool BuildingCanUpgrade(Map::cObject& building, bool checkCost);

}  // namespace Icon
