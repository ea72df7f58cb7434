#pragma once
// Buildings as the markers see them, for marker tests: the objects named here answer the
// building queries with the level and upgrade answers the test sets.
#include <map>

#include "game/map/core/map_object.h"
#include "game/map/icons/parent_building.h"

namespace markertest {

struct FakeBuilding {
  i32 level = 0;
  bool canUpgrade = true;  // without the cost
  bool affordable = true;  // the cost paid as well
};

class FakeBuildings {
public:
  FakeBuildings() {
    saved_ = Icon::BuildingQueries();
    current_ = this;
    Icon::cBuildingQueries& q = Icon::BuildingQueries();
    q.asBuilding = [](Map::cObject* o) -> Map::cObject* { return current_->Find(o) != nullptr ? o : nullptr; };
    q.upgradeLevel = [](Map::cObject& o) { return current_->Find(&o)->level; };
    q.canUpgrade = [](Map::cObject& o, bool checkCost) {
      const FakeBuilding* b = current_->Find(&o);
      return b->canUpgrade && (!checkCost || b->affordable);
    };
  }
  ~FakeBuildings() {
    Icon::BuildingQueries() = saved_;
    current_ = nullptr;
  }
  FakeBuildings(const FakeBuildings&) = delete;
  FakeBuildings& operator=(const FakeBuildings&) = delete;

  FakeBuilding& operator[](const Map::cObject* o) { return buildings_[o]; }

private:
  const FakeBuilding* Find(const Map::cObject* o) const {
    auto it = buildings_.find(o);
    return it != buildings_.end() ? &it->second : nullptr;
  }
  std::map<const Map::cObject*, FakeBuilding> buildings_;
  Icon::cBuildingQueries saved_;
  static inline FakeBuildings* current_ = nullptr;
};

}  // namespace markertest
