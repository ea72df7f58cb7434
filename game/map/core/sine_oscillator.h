#pragma once
// A periodic motion: sin (phase) x amplitude, the phase running on a ramp that its owner updates.
#include "game/core/util/float_ramp.h"

struct SineOscillator {
  cFloatRamp phase;
  f32 amplitude = 0.0f;
};

// Stores the amplitude and sets the phase ramp from `from` to `to` over the duration (ms); a
// negative duration runs from `to` back to `from` over its absolute value, a duration of 0 gives
// rate 0. The ramp is not restarted and its timer flags are left to the caller.
void SineWaveSet(SineOscillator& oscillator, i32 duration, f32 amplitude, f32 from, f32 to);
// sin (current phase) x amplitude.
f32 SineWaveValue(const SineOscillator& oscillator);
