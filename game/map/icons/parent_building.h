#pragma once
// What the markers ask of the building they stand over, answered by the building kinds through
// the queries they set; unset queries find no building.
#include "engine/sys/types.h"

namespace Map {
class cObject;
}

namespace Icon {

struct cBuildingQueries {
  // The object when it is a building, else null.
  Map::cObject* (*asBuilding)(Map::cObject* object) = nullptr;
  i32 (*upgradeLevel)(Map::cObject& building) = nullptr;
  // Whether the building can be upgraded now (with checkCost: and the stock pays for it).
  bool (*canUpgrade)(Map::cObject& building, bool checkCost) = nullptr;
};

cBuildingQueries& BuildingQueries();

// The queries, each false, 0 or null while unset.
Map::cObject* AsBuilding(Map::cObject* object);
i32 BuildingUpgradeLevel(Map::cObject& building);
bool BuildingCanUpgrade(Map::cObject& building, bool checkCost);

}  // namespace Icon
