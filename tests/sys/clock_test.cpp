/*
 * Checks that time and sleep follow a hand-set clock, then restores the default source for tests
 * that run later.
 */
#include <gtest/gtest.h>

#include "platform/clock.h"

TEST(Clock, ManualSourceDrivesTimeAndSleep) {
  plat::ManualClock clock;
  clock.now = 1000;
  plat::clockSetSource(&clock);
  EXPECT_EQ(plat::clockMillis(), 1000u);
  plat::clockSleep(100);
  EXPECT_EQ(plat::clockMillis(), 1100u);
  EXPECT_EQ(clock.slept, 100u);
  plat::clockSetSource(nullptr);
  EXPECT_GT(plat::clockMillis(), 0u);
}
