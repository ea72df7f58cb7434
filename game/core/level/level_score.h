#pragma once
// The running score record of a level, the result computed when it ends (level_result.h), and
// the clamped arithmetic both use (no counter wraps, whatever the events carry).
#include "engine/sys/types.h"
#include "game/core/economy/level_result.h"
#include "game/core/economy/resource_names.h"

constexpr i32 kLevelScoreMax = 999999;

// value limited to [lo, hi].
i32 ClampToRange(i64 value, i64 lo, i64 hi);
// counter + amount limited to the i32 range (and to hi above).
void AddClamped(i32& counter, i64 amount, i64 hi = INT32_MAX);
// x rounded to the nearest integer within the i32 range; 0 for NaN.
i32 RoundToI32(f64 x);

struct cLevelScore {
  i32 gained[kResourceCount] = {};  // added to the stock by the player's deeds
  i32 spent[kResourceCount] = {};
  i32 score = 0;  // never above kLevelScoreMax
  i32 tasksCompleted = 0;

  void Clear() { *this = cLevelScore{}; }
  // score + points, limited to kLevelScoreMax.
  void AddScore(i64 points) { AddClamped(score, points, kLevelScoreMax); }
};
static_assert(sizeof(cLevelScore) == 26 * 4, "the score record is 26 counters");

