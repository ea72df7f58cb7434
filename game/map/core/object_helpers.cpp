/*
 * Sets a vector's length and starts a value ramp, with the zero cases handled apart.
 */
#include "game/map/core/object_helpers.h"

#include <cmath>

void Vec2SetLength(FloatPoint& vector, f32 length) {
  const f32 current = std::sqrt(vector.x * vector.x + vector.y * vector.y);
  if (current == 0.0f) return;
  // Vector (3, 4) has length 5; for length 10 the scale is 2 and the result (6, 8).
  const f32 scale = length / current;
  vector.x *= scale;
  vector.y *= scale;
}

void ValueRamp(cFloatRamp& ramp, i32 steps, i32 a, i32 b) {
  if (steps == 0) {
    ramp.timer.period = 0;
    ramp.from = ramp.to = ramp.current = f32(a);
    ramp.rate = 0.0f;
  } else {
    ramp.Set(steps, f32(a), f32(b));
  }
  ramp.timer.Rewind();
}
