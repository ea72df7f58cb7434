/*
 * Drives the timer from a hand-moved clock, so elapsed times are exact, and checks the sine table
 * and the colour blend against fixed values. The fixture installs the clock and restarts the timer
 * before each timer test; the trig tests need no clock.
 */
#include <gtest/gtest.h>

#include "engine/sys/timer.h"
#include "engine/sys/trig.h"
#include "platform/clock.h"

namespace {

class TimerTest : public ::testing::Test {
protected:
  void SetUp() override {
    clock.now = 50000;
    // The source must be in place before timerInit, which takes its 50000 as time zero.
    plat::clockSetSource(&clock);
    timerInit();
  }
  // The clock is a member of the fixture, so the pointer to it must be withdrawn before the
  // fixture goes.
  void TearDown() override { plat::clockSetSource(nullptr); }
  plat::ManualClock clock;
};

TEST_F(TimerTest, TimeGrowsAndDeltaMeasuresSincePreviousCall) {
  EXPECT_EQ(timerGetTime(), 0.0f);
  clock.now += 40;
  EXPECT_EQ(timerGetDelta(), 40.0f);
  EXPECT_EQ(timerGetDelta(), 0.0f);
  clock.now += 25;
  // Reading the time does not restart the delta: 40 + 25 gives 65, and the delta after it is still
  // 25.
  EXPECT_EQ(timerGetTime(), 65.0f);
  EXPECT_EQ(timerGetDelta(), 25.0f);
}

TEST_F(TimerTest, ClockGoingBackGivesZeroDeltaAndNegativeTime) {
  clock.now -= 10;
  // The delta stops at zero but its starting point moves back to 49990, so the next step measures
  // the full 30.
  EXPECT_EQ(timerGetDelta(), 0.0f);
  EXPECT_EQ(timerGetTime(), -10.0f);
  clock.now += 30;
  EXPECT_EQ(timerGetDelta(), 30.0f);
}

TEST(Trig, SineTableKeyEntries) {
  sysInitTrigTables();
  // A full turn is 1024 steps and 4096 stands for 1.0. Indices wrap both ways: -256 reads like 768
  // and 1280 like 256.
  struct Case { int index; i32 value; } cases[] = {
      {0, 0}, {256, 4096}, {512, 0}, {768, -4096}, {1024, 0}, {-256, -4096}, {1280, 4096}};
  for (auto c : cases) EXPECT_EQ(sysSin(c.index), c.value) << c.index;
  EXPECT_EQ(sysCos(0), 4096);
  EXPECT_EQ(sysCos(256), 0);
  EXPECT_EQ(sysSinTable()[128], 2896);  // 4096 * sin(pi / 4), truncated
  for (int i = 1; i < 256; ++i) EXPECT_LE(sysSin(i - 1), sysSin(i)) << i;
}

TEST(Trig, ColorLerpBlendsEveryByte) {
  // In the last case a falling byte goes 255 - 128 = 127 and a rising one 0 + 127, so both end at
  // 0x7F.
  struct Case { u32 a, b; float t; u32 expected; } cases[] = {
      {0x11223344, 0xAABBCCDD, 0.0f, 0x11223344},
      {0x11223344, 0xAABBCCDD, 1.0f, 0xAABBCCDD},
      {0xC8C8C8C8, 0x64646464, 0.5f, 0x96969696},  // 200 -> 100 gives 150
      {0x00FF00FF, 0xFF00FF00, 0.5f, 0x7F7F7F7F},  // falling channels shift toward minus infinity
  };
  for (auto c : cases) {
    u32 out = 0;
    colorLerp(&out, c.a, c.b, c.t);
    EXPECT_EQ(out, c.expected) << std::hex << c.a << " " << c.b << " " << c.t;
  }
}

}  // namespace
