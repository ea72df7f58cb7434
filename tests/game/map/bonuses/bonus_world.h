#pragma once
// Bonus tests: the buildings' town with the bonuses' own content: animations of known periods
// for the chests, the sign, the treasure and the wasps, the seven diamonds (scores 1 to 7 by
// index) and the bonuses a place drops, written into the test's data/bonus/bonuses.ini.
#include <map>
#include <string>
#include <vector>

#include "game/core/events/game_event.h"
#include "tests/game/map/buildings/building_world.h"

namespace bonustest {

using Keys = std::map<std::string, std::string>;

// Periods of the test animations.
constexpr i32 kAppearMs = 300;
constexpr i32 kOpenMs = 1000;
constexpr i32 kShortOpenMs = 200;

// A section at (150, 100) of the type and subType, collected in 500 ms, with keys replaced or
// added (an empty value drops the key).
std::string Section(const std::string& name, const std::string& type, const std::string& subType, Keys extra = {});

class Hoard : public buildingtest::Town {
public:
  // diamondLook names the diamonds' anim0.
  explicit Hoard(const std::string& diamondLook = "DiamondLook");
  // The player's click, queued as the model does when it is taken.
  bool Order(Map::cObject& object);
  // Steps until the event has been sent (at most limit steps); the steps taken, or -1.
  int StepUntilEvent(i32 id, int limit = 400);
  // The worker of the crew.
  Map::cPerson* worker = nullptr;
};

}  // namespace bonustest
