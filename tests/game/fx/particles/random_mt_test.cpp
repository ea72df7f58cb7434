/*
 * Compares the game's generator draw by draw with std::mt19937 and with known outputs of the
 * algorithm. Its state is shared by all callers, so the tests that expect exact values seed it
 * first.
 */
#include <gtest/gtest.h>

#include <random>

#include "game/fx/particles/random_mt.h"

namespace {

TEST(RandomMT, SeedByValueMatchesTheStandardEngine) {
  for (u32 seed : {5489u, 1u, 0u, 0xFFFFFFFFu, 20240601u}) {
    std::mt19937 reference(seed);
    RandomMT::SeedByValue(seed);
    // 2000 draws pass the 624-word state several times, so its refill is checked as well as the
    // seeding.
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(RandomMT::Next(), reference()) << "seed " << seed << " draw " << i;
  }
}

TEST(RandomMT, SeedByArrayGivesThePublishedOutputs) {
  // The reference generator's published check: init_by_array {0x123, 0x234, 0x345, 0x456}.
  const u32 key[] = {0x123, 0x234, 0x345, 0x456};
  RandomMT::SeedByArray(key, 4);
  const u32 first[] = {1067595299u, 955945823u, 477289528u, 4107218783u, 4228976476u,
                       3344332714u, 3355579695u, 227628506u, 810200273u, 2591290167u};
  for (u32 v : first) EXPECT_EQ(RandomMT::Next(), v);
}

TEST(RandomMT, TheTenThousandthDefaultOutputIsTheStandardOne) {
  RandomMT::SeedByValue(5489u);
  u32 v = 0;
  for (int i = 0; i < 10000; ++i) v = RandomMT::Next();
  EXPECT_EQ(v, 4123659995u);
}

TEST(RandomMT, UnitDrawsStayBelowOneAndUniformSpansTheRange) {
  RandomMT::SeedByValue(7u);
  std::mt19937 reference(7u);
  for (int i = 0; i < 5000; ++i) {
    const u32 raw = reference();
    const f32 r = RandomMT::NextUnit();
    ASSERT_GE(r, 0.0f);
    ASSERT_LT(r, 1.0f);
    // Exact equality is fair here, as a 24-bit integer over 2^24 has no rounding in f32.
    ASSERT_EQ(r, f32(raw >> 8) / 16777216.0f);
  }
  RandomMT::SeedByValue(7u);
  reference.seed(7u);
  const f32 u = RandomMT::Uniform(-2.0f, 2.0f);
  EXPECT_FLOAT_EQ(u, -2.0f + f32(reference() >> 8) / 16777216.0f * 4.0f);
}

TEST(RandomMT, TimeSeedsDifferFromCallToCall) {
  // Both calls may fall within one clock tick, so the time alone cannot be the seed.
  const u32 a = RandomMT::TimeSeed();
  const u32 b = RandomMT::TimeSeed();
  EXPECT_NE(a, b);
}

TEST(RandomMT, SeedLeavesAWorkingGenerator) {
  RandomMT::Seed();
  const u32 a = RandomMT::Next();
  const u32 b = RandomMT::Next();
  EXPECT_NE(a, b);
}

}  // namespace
