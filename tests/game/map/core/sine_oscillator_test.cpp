/*
 * Checks a sine oscillator, whose value is its amplitude times the sine of a ramped phase.
 * SineWaveSet fills the ramp from a signed duration and two ends, Update on the phase moves time
 * on, and SineWaveValue reads the result without advancing anything.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/map/core/sine_oscillator.h"

namespace {

struct SetCase {
  const char* name;
  i32 duration;
  f32 from;
  f32 to;
  i32 period;
  f32 rampFrom;
  f32 rampTo;
  f32 rate;
};

// The sign of the duration picks the direction: -500 from 1 to 3 becomes a 500 long ramp from 3 to
// 1, at (1 - 3) / 500 = -0.004.
const SetCase kSetCases[] = {
    {"forward", 1000, 0.0f, 2.0f, 1000, 0.0f, 2.0f, 0.002f},
    {"negative duration runs back", -500, 1.0f, 3.0f, 500, 3.0f, 1.0f, -0.004f},
    {"zero duration stands still", 0, 1.0f, 3.0f, 0, 1.0f, 3.0f, 0.0f},
};

TEST(SineOscillator, SetTable) {
  for (const SetCase& c : kSetCases) {
    SineOscillator o;
    // A leftover phase, which setting the wave has to replace with the ramp's start.
    o.phase.current = 9.0f;
    SineWaveSet(o, c.duration, 4.0f, c.from, c.to);
    EXPECT_EQ(o.amplitude, 4.0f) << c.name;
    EXPECT_EQ(o.phase.timer.period, c.period) << c.name;
    EXPECT_EQ(o.phase.from, c.rampFrom) << c.name;
    EXPECT_EQ(o.phase.to, c.rampTo) << c.name;
    EXPECT_EQ(o.phase.current, c.rampFrom) << c.name;
    EXPECT_FLOAT_EQ(o.phase.rate, c.rate) << c.name;
  }
}

TEST(SineOscillator, ValueFollowsThePhase) {
  const f32 pi = 3.14159265f;
  SineOscillator o;
  o.phase.timer.Set(kTimerCyclic, true);
  SineWaveSet(o, -1000, 2.0f, 0.0f, 2.0f * pi);  // from 2 pi down to 0
  EXPECT_NEAR(SineWaveValue(o), 0.0f, 1e-5f);
  // The phase falls 2 pi in 1000, so 250 takes off 0.5 pi; the sine of 1.5 pi is -1, times
  // amplitude 2.
  o.phase.Update(250);  // phase 1.5 pi
  EXPECT_NEAR(SineWaveValue(o), -2.0f, 1e-5f);
  o.phase.Update(500);  // phase 0.5 pi
  EXPECT_NEAR(SineWaveValue(o), 2.0f, 1e-5f);
}

TEST(SineOscillator, ZeroAmplitudeIsAlwaysZero) {
  SineOscillator o;
  o.phase.timer.Set(kTimerCyclic, true);
  SineWaveSet(o, 700, 0.0f, 0.0f, 6.28f);
  for (int step = 0; step < 40; ++step) {
    EXPECT_EQ(SineWaveValue(o), 0.0f) << step;
    o.phase.Update(25);
  }
}

TEST(SineOscillator, ZeroDurationKeepsAFiniteValue) {
  SineOscillator o;
  SineWaveSet(o, 0, 1.0f, 0.5f, 0.5f);
  // Time passing over a zero period must not divide by it; the phase stays at 0.5.
  o.phase.Update(25);
  EXPECT_TRUE(std::isfinite(SineWaveValue(o)));
  EXPECT_FLOAT_EQ(SineWaveValue(o), std::sin(0.5f));
}

}  // namespace
