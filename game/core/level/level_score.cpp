/*
 * Limits and rounds numbers so that counters stop at a bound instead of wrapping; values are
 * narrowed to 32 bits only once they are in range.
 */
#include "game/core/level/level_score.h"

#include <cmath>

i32 ClampToRange(i64 value, i64 lo, i64 hi) {
  if (value < lo) return i32(lo);
  if (value > hi) return i32(hi);
  return i32(value);
}

void AddClamped(i32& counter, i64 amount, i64 hi) {
  counter = ClampToRange(i64(counter) + amount, INT32_MIN, hi);
}

i32 RoundToI32(f64 x) {
  if (std::isnan(x)) return 0;
  // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
  const f64 r = std::round(x);
  if (r <= f64(INT32_MIN)) return INT32_MIN;
  if (r >= f64(INT32_MAX)) return INT32_MAX;
  return i32(r);
}
