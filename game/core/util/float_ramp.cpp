#include "game/core/util/float_ramp.h"

void cFloatRamp::Set(i32 duration, f32 a, f32 b) {
  if (duration >= 0) {
    timer.period = duration;
    from = a;
    to = b;
  } else {
    timer.period = -duration;
    from = b;
    to = a;
  }
  if (timer.Has(kTimerCountDown)) timer.value = timer.period;
  current = from;
  rate = (to - from) / f32(timer.period);
}

bool cFloatRamp::Update(i32 dt) {
  if (!timer.Has(kTimerFinished)) current += rate * f32(dt);
  if (!timer.Update(dt)) return false;
  Restart();
  return true;
}

void cFloatRamp::Restart() {
  timer.Rewind();
  current = from;
}
