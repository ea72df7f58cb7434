#pragma once
// The offers of a building place in the order the build window shows them.
#include "engine/sys/types.h"

class cBuildingOptionList;
struct cBuildingOption;

// True when a comes before b: enabled offers first; among those, offers within their limit
// first; among those, affordable ones first. Offers these rules leave equal are not ordered.
bool CompareBuildingOptions(const cBuildingOption& a, const cBuildingOption& b);
// A copy of the place's offers, each with sortIndex = its position + 1, sorted stably by
// CompareBuildingOptions (equal offers keep the place's order).
void SortBuildingOffers(const cBuildingOptionList& place, cBuildingOptionList& sorted);
