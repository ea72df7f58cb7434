#pragma once
// Fire tests: the buildings' small level with the fires' own content: the five fire slots (the
// dying plays once), the "Fire" section of the bonuses that a frozen worker lights, the child
// lists of fires and frozen workers, and map sections of both kinds.
#include <string>

#include "tests/game/map/buildings/building_world.h"

namespace firetest {

constexpr i32 kDyingPeriod = 500;

// A fire at (x, y) = (200, 150), parented to "Gate", its fog area 40 x 30 a little above it,
// a cost of wood in each stage (stage s costs s + 1), and the extra keys.
std::string FireSection(const std::string& name, const std::string& extraKeys = "");
// A frozen worker at (220, 120) whose first support point is (4, 10): the warming fire stands
// at (224, 130). An obstacle; the warm order costs one wood and takes 1000 ms.
std::string FrozenSection(const std::string& name, const std::string& extraKeys = "");

class Camp : public buildingtest::Town {
public:
  // fireSection: the "Fire" section of data/bonus/bonuses.ini ("" for none).
  explicit Camp(const std::string& fireSection = DefaultWarmingFire());
  // The bonuses' "Fire": a fire with the five slots and a hint child.
  static std::string DefaultWarmingFire();
};

}  // namespace firetest
