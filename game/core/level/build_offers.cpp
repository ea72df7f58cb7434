#include "game/core/level/build_offers.h"

#include <algorithm>
#include <vector>

#include "game/core/economy/building_option.h"

namespace {

// 0 enabled within its limit and affordable, 1 enabled within its limit, 2 enabled over its
// limit (affordable first), 4 disabled.
i32 Rank(const cBuildingOption& o) {
  if (!o.enabled) return 4;
  return (o.limitReached ? 2 : 0) + (o.affordable ? 0 : 1);
}

}  // namespace

bool CompareBuildingOptions(const cBuildingOption& a, const cBuildingOption& b) { return Rank(a) < Rank(b); }

void SortBuildingOffers(const cBuildingOptionList& place, cBuildingOptionList& sorted) {
  std::vector<cBuildingOption> copies(size_t(place.Count()));
  for (i32 i = 0; i < place.Count(); ++i) {
    copies[size_t(i)].Assign(place.At(i));
    copies[size_t(i)].sortIndex = i + 1;
  }
  std::stable_sort(copies.begin(), copies.end(), CompareBuildingOptions);
  for (const cBuildingOption& option : copies) sorted.Add(option);
}
