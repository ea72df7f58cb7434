/*
 * Checks the small map object helpers by table: a vector rescaled to a length, a ramp set between
 * integer ends, a draw point rounded and offset.
 */
#include <gtest/gtest.h>

#include "game/map/core/object_flags.h"
#include "game/map/core/object_helpers.h"

namespace {

TEST(ObjectHelpers, VectorsTakeTheirNewLength) {
  // {3, 4} is 5 long, so length 10 doubles it to {6, 8}. A zero vector has no direction and must
  // stay zero.
  struct Case {
    FloatPoint v;
    f32 length;
    FloatPoint expect;
  } cases[] = {{{3, 4}, 10, {6, 8}}, {{0, 0}, 10, {0, 0}}, {{-2, 0}, 1, {-1, 0}}, {{0, 5}, 0, {0, 0}}};
  for (const Case& c : cases) {
    FloatPoint v = c.v;
    Vec2SetLength(v, c.length);
    EXPECT_FLOAT_EQ(v.x, c.expect.x);
    EXPECT_FLOAT_EQ(v.y, c.expect.y);
  }
}

TEST(ObjectHelpers, RampsRunBetweenIntegerEnds) {
  // Negative steps swap the ends: -500 from 0 to 1 runs 1 to 0 at (0 - 1) / 500 = -0.002. Zero
  // steps hold the start, 7.
  struct Case {
    i32 steps, a, b;
    i32 period;
    f32 from, to, rate;
  } cases[] = {{-500, 0, 1, 500, 1, 0, -0.002f}, {200, 10, 30, 200, 10, 30, 0.1f}, {0, 7, 9, 0, 7, 7, 0}};
  for (const Case& c : cases) {
    cFloatRamp ramp;
    // The stale flag and value must not survive the call.
    ramp.timer.flags = kTimerFinished;
    ramp.current = 99;
    ValueRamp(ramp, c.steps, c.a, c.b);
    EXPECT_EQ(ramp.timer.period, c.period) << c.steps;
    EXPECT_FLOAT_EQ(ramp.from, c.from);
    EXPECT_FLOAT_EQ(ramp.to, c.to);
    EXPECT_FLOAT_EQ(ramp.rate, c.rate);
    EXPECT_FLOAT_EQ(ramp.current, c.from);
    EXPECT_FALSE(ramp.timer.Has(kTimerFinished));
  }
}

TEST(ObjectHelpers, DrawPointsAreRoundedThenMoved) {
  cMapDrawContext c;
  c.offsetX = 3;
  c.offsetY = -2;
  // Halves round to even: 10.5 gives 10, plus 3 is 13; 11.5 gives 12, minus 2 is 10.
  EXPECT_EQ(OffsetRoundedPoint({10.5f, 11.5f}, c), (Point{13, 10}));
}

}  // namespace
