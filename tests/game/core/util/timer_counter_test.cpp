/*
 * Checks the timers and the values driven by them. cTimerCounter counts up or down by the time
 * passed to Update, and its flags decide whether it resets, holds or wraps at the end. cFloatRamp
 * moves a float between two ends with such a timer: Update repeats, Advance runs once. cCurveTimer
 * alternates a run timer and a pause timer and reads its value from a curve with three knots.
 */
#include <gtest/gtest.h>

#include "game/core/util/curve_timer.h"
#include "game/core/util/float_ramp.h"
#include "game/core/util/timer_counter.h"

namespace {

struct TimerCase {
  const char* name;
  i32 value;
  i32 period;
  u8 flags;
  i32 dt;
  // The return value of Update, while finished below is the flag left behind. A cyclic timer ends
  // without being finished, and one already finished does not end again.
  bool ended;
  i32 valueAfter;
  bool finished;
};

// At 900 + 300 = 1200 of 1000, a cyclic timer keeps 200, a holding one keeps 1200 and a plain one
// resets to 0. Counting down, 200 - 300 = -100 becomes 900, stays -100, or resets to the full
// 1000.
const TimerCase kTimerCases[] = {
    {"cyclic up", 900, 1000, kTimerCyclic, 300, true, 200, false},
    {"finished up resets", 900, 1000, 0, 300, true, 0, true},
    {"hold at end up", 900, 1000, kTimerHoldAtEnd, 300, true, 1200, true},
    {"up not yet", 100, 1000, 0, 300, false, 400, false},
    {"up exactly at period", 700, 1000, 0, 300, true, 0, true},
    {"cyclic spanning three periods", 0, 100, kTimerCyclic, 300, true, 200, false},
    {"down not yet", 500, 1000, kTimerCountDown, 300, false, 200, false},
    {"down finished resets", 200, 1000, kTimerCountDown, 300, true, 1000, true},
    {"down hold at end", 200, 1000, kTimerCountDown | kTimerHoldAtEnd, 300, true, -100, true},
    {"down cyclic", 200, 1000, kTimerCountDown | kTimerCyclic, 300, true, 900, false},
    {"paused", 900, 1000, kTimerPaused, 300, false, 900, false},
    {"already finished", 900, 1000, kTimerFinished, 300, false, 900, true},
};

TEST(TimerCounter, UpdateTable) {
  for (const TimerCase& c : kTimerCases) {
    cTimerCounter t{c.value, c.period, c.flags};
    EXPECT_EQ(t.Update(c.dt), c.ended) << c.name;
    EXPECT_EQ(t.value, c.valueAfter) << c.name;
    EXPECT_EQ(t.Has(kTimerFinished), c.finished) << c.name;
  }
}

TEST(TimerCounter, FinishedTimerReportsOnce) {
  cTimerCounter t{900, 1000, kTimerHoldAtEnd};
  EXPECT_TRUE(t.Update(300));
  // The finished flag stops the count, so the value stays at 1200 instead of reaching 1500.
  EXPECT_FALSE(t.Update(300));
  EXPECT_EQ(t.value, 1200);
}

TEST(TimerCounter, CyclicSpanReportsOneEndPerUpdate) {
  cTimerCounter t{0, 100, kTimerCyclic};
  // One period is taken off per call: 300 becomes 200. The remaining ends are reported by later
  // calls, even with no time passed, as Update(0) shows.
  EXPECT_TRUE(t.Update(300));
  EXPECT_GE(t.value, t.period);
  EXPECT_TRUE(t.Update(0));
  EXPECT_EQ(t.value, 100);
}

TEST(TimerCounter, SetTimeProgressAndRewind) {
  cTimerCounter down{0, 1000, u8(kTimerCountDown | kTimerFinished)};
  // The argument is elapsed time, so a timer counting down lands on 1000 - 250 = 750. The finished
  // flag is cleared too.
  down.SetTime(250);
  EXPECT_EQ(down.value, 750);
  EXPECT_FALSE(down.Has(kTimerFinished));
  // Progress is value / period, so it falls from 1 to 0 when counting down.
  EXPECT_FLOAT_EQ(down.GetProgress(), 0.75f);
  down.Rewind();
  EXPECT_EQ(down.value, 1000);
  cTimerCounter up{300, 0, kTimerFinished};
  // A period of 0 gives progress 0 instead of a division by zero.
  EXPECT_EQ(up.GetProgress(), 0.0f);
  up.Rewind();
  EXPECT_EQ(up.value, 0);
  EXPECT_FALSE(up.Has(kTimerFinished));
}

TEST(FloatRamp, NegativeDurationRunsBackwards) {
  cFloatRamp ramp;
  // The ends are swapped and the duration made positive: from 1 to 0 in 500, a rate of -1 / 500 =
  // -0.002.
  ramp.Set(-500, 0.0f, 1.0f);
  EXPECT_EQ(ramp.timer.period, 500);
  EXPECT_EQ(ramp.from, 1.0f);
  EXPECT_EQ(ramp.to, 0.0f);
  EXPECT_FLOAT_EQ(ramp.rate, -0.002f);
  EXPECT_EQ(ramp.current, 1.0f);
}

TEST(FloatRamp, RepeatsFromItsStart) {
  cFloatRamp ramp;
  ramp.Set(100, 0.0f, 1.0f);
  EXPECT_FALSE(ramp.Update(50));
  EXPECT_FLOAT_EQ(ramp.current, 0.5f);
  EXPECT_TRUE(ramp.Update(50));
  // On reaching the end, Update puts the value back to the start at once, so the end value 1 is
  // not seen here.
  EXPECT_EQ(ramp.current, 0.0f);
  EXPECT_EQ(ramp.timer.value, 0);
  EXPECT_FALSE(ramp.timer.Has(kTimerFinished));
}

TEST(FloatRamp, CountDownTimerStartsFull) {
  cFloatRamp ramp;
  // Has to be set before Set, which places the timer at its starting side according to the
  // direction.
  ramp.timer.flags = kTimerCountDown;
  ramp.Set(400, 2.0f, 4.0f);
  EXPECT_EQ(ramp.timer.value, 400);
}

TEST(FloatRamp, ZeroAndExtremeDurations) {
  struct Case {
    i32 duration;
    i32 period;
    f32 rate;
  };
  // INT32_MIN has no positive counterpart in 32 bits, so its period becomes INT32_MAX; being
  // negative it also swaps the ends, hence the positive rate. A duration of 0 gives rate 0 without
  // dividing.
  const Case cases[] = {{0, 0, 0.0f}, {INT32_MIN, INT32_MAX, 1.0f / f32(INT32_MAX)}, {INT32_MAX, INT32_MAX, -1.0f / f32(INT32_MAX)}};
  for (const Case& c : cases) {
    cFloatRamp ramp;
    ramp.Set(c.duration, 1.0f, 0.0f);
    EXPECT_EQ(ramp.timer.period, c.period) << c.duration;
    EXPECT_FLOAT_EQ(ramp.rate, c.rate) << c.duration;
  }
  cFloatRamp still;
  still.Set(0, 5.0f, 9.0f);
  EXPECT_TRUE(still.Update(25));  // a period of 0 ends at once and starts over
  EXPECT_EQ(still.current, 5.0f);
}

TEST(FloatRamp, AdvanceRunsOnceAndHolds) {
  cFloatRamp ramp;
  ramp.timer.flags = kTimerHoldAtEnd;
  ramp.Set(100, 0.0f, 200.0f);
  EXPECT_FALSE(ramp.Advance(50));
  EXPECT_FLOAT_EQ(ramp.current, 100.0f);
  EXPECT_TRUE(ramp.Advance(50));
  // Unlike Update, Advance stays at the end value: the rate is 200 / 100 = 2, and 100 * 2 = 200.
  EXPECT_FLOAT_EQ(ramp.current, 200.0f);
  EXPECT_TRUE(ramp.timer.Has(kTimerFinished));
  EXPECT_EQ(ramp.timer.value, 100);
  EXPECT_FALSE(ramp.Advance(50));  // reported once, and held
  EXPECT_FLOAT_EQ(ramp.current, 200.0f);
}

struct CurveCase {
  f32 knots[3];
  f32 t;
  f32 expected;
};

TEST(Curve, EvalCurve3Table) {
  // Between knots the value is linear: t = 0.75 lies halfway from 1 to 0.25, which is 0.625. Past
  // a last knot of 1 the last value holds, but past one of 0.8 the result is 0. Two knots at the
  // same place give the first value, 0.
  const f32 values[3] = {0.0f, 1.0f, 0.25f};
  const CurveCase cases[] = {
      {{0.0f, 0.5f, 1.0f}, 0.25f, 0.5f}, {{0.0f, 0.5f, 1.0f}, 0.5f, 1.0f},
      {{0.0f, 0.5f, 1.0f}, 1.5f, 0.25f}, {{0.0f, 0.5f, 1.0f}, -0.1f, 0.0f},
      {{0.0f, 0.5f, 1.0f}, 0.75f, 0.625f}, {{0.2f, 0.5f, 0.8f}, 0.1f, 0.0f},
      {{0.2f, 0.5f, 0.8f}, 0.9f, 0.0f},  {{0.5f, 0.5f, 1.0f}, 0.5f, 0.0f},
  };
  for (const CurveCase& c : cases) {
    EXPECT_FLOAT_EQ(EvalCurve3(c.knots, values, c.t), c.expected) << "t=" << c.t;
  }
}

TEST(Curve, PulseAlternatesPassAndPause) {
  cCurveTimer pulse;
  // The run and the pause take turns through their finished flags: the one that is finished idles
  // until the other ends.
  pulse.run = {0, 100, 0};
  pulse.pause = {0, 50, kTimerFinished};  // idle until the first pass ends
  pulse.knots[0] = 0.0f; pulse.knots[1] = 0.5f; pulse.knots[2] = 1.0f;
  pulse.values[0] = 0.0f; pulse.values[1] = 1.0f; pulse.values[2] = 0.0f;
  pulse.repeatCount = 2;
  EXPECT_FALSE(pulse.Update(50));
  // Progress 50 / 100 is the middle knot, where the value is 1.
  EXPECT_FLOAT_EQ(pulse.GetValue(), 1.0f);
  EXPECT_FALSE(pulse.Update(50));  // first pass ends, the pause starts
  EXPECT_EQ(pulse.cycles, 1);
  EXPECT_TRUE(pulse.run.Has(kTimerFinished));
  EXPECT_FALSE(pulse.Update(50));  // the pause ends and rewinds the run
  EXPECT_FALSE(pulse.run.Has(kTimerFinished));
  // The rewound run starts again from 0, so the second pass takes two steps of 50 like the first.
  EXPECT_FALSE(pulse.Update(50));
  EXPECT_TRUE(pulse.Update(50));  // second pass: the repeat count is reached
  // Reaching the repeat count sets the counter back to 0, so it does not stay at 2.
  EXPECT_EQ(pulse.cycles, 0);
}

}  // namespace
