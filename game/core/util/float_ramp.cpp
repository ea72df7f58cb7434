/*
 * Moves a value by rate times dt beside a timer. The timer alone decides when the period ends, and
 * the value is not clamped to its end.
 */
#include "game/core/util/float_ramp.h"

#include <limits>

void cFloatRamp::Set(i32 duration, f32 a, f32 b) {
  if (duration >= 0) {
    timer.period = duration;
    from = a;
    to = b;
  } else {
    // The lowest duration has no positive counterpart: it stands for the highest.
    timer.period = duration == std::numeric_limits<i32>::min() ? std::numeric_limits<i32>::max() : -duration;
    from = b;
    to = a;
  }
  // A timer that counts down starts from the full period, so this must follow the period's
  // assignment.
  if (timer.Has(kTimerCountDown)) timer.value = timer.period;
  current = from;
  // Set(-200, 0, 1) gives a period of 200, from 1 to 0, and a rate of -0.005 per ms.
  rate = timer.period != 0 ? (to - from) / f32(timer.period) : 0.0f;
}

bool cFloatRamp::Update(i32 dt) {
  if (!timer.Has(kTimerFinished)) current += rate * f32(dt);
  if (!timer.Update(dt)) return false;
  Restart();
  return true;
}

bool cFloatRamp::Advance(i32 dt) {
  if (!timer.Has(kTimerFinished)) current += rate * f32(dt);
  return timer.Update(dt);
}

void cFloatRamp::Restart() {
  timer.Rewind();
  current = from;
}
