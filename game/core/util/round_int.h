#pragma once
// Rounding to the nearest integer (ties to even) for values that may lie beyond 32 bits.
#include <cmath>

#include "engine/sys/types.h"

// The nearest i32, clamped to the i32 range; NaN gives 0.
inline i32 RoundToInt(f64 v) {
  if (std::isnan(v)) return 0;
  const f64 r = std::nearbyint(v);
  if (r >= 2147483647.0) return 2147483647;
  if (r <= -2147483648.0) return -2147483647 - 1;
  return i32(r);
}
