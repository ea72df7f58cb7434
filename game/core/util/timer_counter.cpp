/*
 * Advances a counter up or down and reports the step on which its period ends. A cyclic timer
 * carries on; any other sets Finished and then ignores updates until SetTime or Rewind clears it.
 */
#include "game/core/util/timer_counter.h"

bool cTimerCounter::Update(i32 dt) {
  if (Has(kTimerFinished) || Has(kTimerPaused)) return false;
  if (!Has(kTimerCountDown)) {
    value += dt;
    if (value < period) return false;
    if (Has(kTimerCyclic)) {
      // Subtracting keeps the overshoot: period 100, value 95 and dt 10 leave 5. One call takes
      // off at most one period.
      value -= period;
      return true;
    }
    Set(kTimerFinished, true);
    if (!Has(kTimerHoldAtEnd)) value = 0;
    return true;
  }
  value -= dt;
  if (value > 0) return false;
  if (Has(kTimerCyclic)) {
    value += period;
    return true;
  }
  Set(kTimerFinished, true);
  if (!Has(kTimerHoldAtEnd)) value = period;
  return true;
}

void cTimerCounter::SetTime(i32 t) {
  value = Has(kTimerCountDown) ? period - t : t;
  Set(kTimerFinished, false);
}

f32 cTimerCounter::GetProgress() const {
  if (period == 0) return 0.0f;
  return f32(value) / f32(period);
}

void cTimerCounter::Rewind() {
  value = Has(kTimerCountDown) ? period : 0;
  Set(kTimerFinished, false);
}
