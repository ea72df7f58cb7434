#include "game/map/icons/parent_building.h"

namespace Icon {

Map::cObject* AsBuilding(Map::cObject*) { return nullptr; }

i32 BuildingUpgradeLevel(Map::cObject&) { return 0; }

bool BuildingCanUpgrade(Map::cObject&, bool) { return false; }

}  // namespace Icon
