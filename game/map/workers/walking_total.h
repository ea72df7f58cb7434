#pragma once
// The program-wide values every worker writes: the walking total (each update of a walking
// worker adds its speed in px per ms, so the total is the pixels walked over the 25 ms step;
// 0 when a level map starts, read by the level result) and the base walk period (the "move"
// period facing down of the last worker that loaded its animations; 700 ms before any).
#include "engine/sys/types.h"

namespace Map {

constexpr i32 kDefaultBaseWalkPeriod = 700;

extern f32 gWalkingTotal;
extern i32 gBaseWalkPeriod;

}  // namespace Map
