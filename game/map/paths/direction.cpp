/*
 * Turns a vector into one of eight facings by comparing its angle with the bounds of 45 degree
 * sectors.
 */
#include <cmath>

#include "game/map/paths/path_finder.h"

i32 DirectionFromVector(i32 dx, i32 dy) {
  f64 x = dx;
  f64 y = dy;
  const f64 length = std::sqrt(x * x + y * y);
  if (length > 0.0) {
    x /= length;
    y /= length;
  }
  f64 a = std::atan2(y, x);
  // atan2 gives negative angles for the upper half of the screen: (0, -5) becomes about 270
  // degrees, below 292.5, so 0.
  if (a < 0.0) a += 6.28;
  const f64 degrees = a * 57.32484;
  // Screen y grows downward: 90 degrees faces down.
  constexpr f64 kBounds[8] = {22.5, 67.5, 112.5, 157.5, 202.5, 247.5, 292.5, 337.5};
  constexpr i32 kDirections[8] = {2, 3, 4, 5, 6, 7, 0, 1};
  for (i32 i = 0; i < 8; ++i) {
    if (degrees < kBounds[i]) return kDirections[i];
  }
  // From 337.5 degrees up the sector wraps round to the right.
  return 2;
}
