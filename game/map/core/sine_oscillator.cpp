/*
 * Sets up a phase ramp and turns its current value into a sine, treating a zero duration apart
 * from cFloatRamp::Set.
 */
#include "game/map/core/sine_oscillator.h"

#include <cmath>

void SineWaveSet(SineOscillator& oscillator, i32 duration, f32 amplitude, f32 from, f32 to) {
  oscillator.amplitude = amplitude;
  cFloatRamp& phase = oscillator.phase;
  if (duration != 0) {
    phase.Set(duration, from, to);
    return;
  }
  // The phase is put at from: 0.5 with amplitude 2 gives about 0.96.
  phase.timer.period = 0;
  if (phase.timer.Has(kTimerCountDown)) phase.timer.value = 0;
  phase.from = from;
  phase.to = to;
  phase.current = from;
  phase.rate = 0.0f;
}

f32 SineWaveValue(const SineOscillator& oscillator) {
  return std::sin(oscillator.phase.current) * oscillator.amplitude;
}
