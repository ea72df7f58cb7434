/*
 * Answers questions about a building through one shared table of function pointers, created on
 * first use and set through the returned reference; each wrapper tests its pointer first, so it
 * can be called before the table is filled.
 */
#include "game/map/icons/parent_building.h"

namespace Icon {

cBuildingQueries& BuildingQueries() {
  static cBuildingQueries queries;
  return queries;
}

Map::cObject* AsBuilding(Map::cObject* object) {
  const cBuildingQueries& q = BuildingQueries();
  return object != nullptr && q.asBuilding != nullptr ? q.asBuilding(object) : nullptr;
}

i32 BuildingUpgradeLevel(Map::cObject& building) {
  const cBuildingQueries& q = BuildingQueries();
  return q.upgradeLevel != nullptr ? q.upgradeLevel(building) : 0;
}

bool BuildingCanUpgrade(Map::cObject& building, bool checkCost) {
  const cBuildingQueries& q = BuildingQueries();
  return q.canUpgrade != nullptr && q.canUpgrade(building, checkCost);
}

}  // namespace Icon
