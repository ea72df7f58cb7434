/*
 * Pins the exact sequences of the random generator and the way draws are scaled from it. There are
 * two instances of the same generator: the free functions draw from the game's one, and
 * PresentationRandom() gives a separate one whose use must not disturb the game's state. Results
 * depend on the number and order of draws since seeding, so the tests reseed before comparing. A
 * change in the step, the scaling or the draws per call breaks these values.
 */
#include <gtest/gtest.h>

#include "game/core/util/random_lcg.h"
#include "game/core/util/small_vector.h"

namespace {

TEST(RandomLcg, FirstValuesOfKnownSeeds) {
  // Fixed literals rather than computed values, so that any change to the sequence is noticed.
  RandomLcgSeed(1);
  const i32 seedOne[] = {41, 18467, 6334, 26500, 19169};
  for (i32 v : seedOne) EXPECT_EQ(RandomLcgNext(), v);
  RandomLcgSeed(12345);
  const i32 seed12345[] = {7584, 19164, 25795, 22125, 5828};
  for (i32 v : seed12345) EXPECT_EQ(RandomLcgNext(), v);
}

TEST(RandomLcg, StateIsStoredAndRestored) {
  RandomLcgSeed(777);
  RandomLcgNext();
  const u32 saved = RandomLcgState();
  const i32 a = RandomLcgNext();
  const i32 b = RandomLcgNext();
  // Seeding sets the state directly without mixing it, which is why a saved state can be handed
  // back as a seed and continue the sequence.
  RandomLcgSeed(saved);
  EXPECT_EQ(RandomLcgNext(), a);
  EXPECT_EQ(RandomLcgNext(), b);
}

TEST(RandomLcg, DrawsScaleOneStepEach) {
  // Seed 1 gives the values 41, 18467, 6334.
  RandomLcgSeed(1);
  // Integer division drops the fraction: the three results are 0, 56 and 19. Dividing by 32768,
  // one more than the largest value, keeps the result below 100.
  EXPECT_EQ(RandInt(100), 41 * 100 / 32768);
  EXPECT_EQ(RandInt(100), 18467 * 100 / 32768);
  EXPECT_EQ(RandInt(100), 6334 * 100 / 32768);
  RandomLcgSeed(1);
  EXPECT_EQ(RandFloat(2.0f), f32(41) * 2.0f / 32768.0f);
  RandomLcgSeed(1);
  // Skips the 41, so that the range below is drawn from 18467.
  RandomLcgNext();
  // 18467 / 32767 * 10 = 5.6358... -> 6
  EXPECT_EQ(RandRange(-3, 7), -3 + 6);
}

TEST(RandomLcg, RangesHold) {
  RandomLcgSeed(4242);
  // Both ends of RandRange belong to the range, so 2 and 4 must each turn up at least once.
  // RandInt and RandFloat exclude their upper bound.
  bool sawLow = false;
  bool sawHigh = false;
  for (int i = 0; i < 20000; ++i) {
    // A range with one possible result must give it on any draw.
    EXPECT_EQ(RandInt(1), 0);
    EXPECT_EQ(RandRange(5, 5), 5);
    const i32 r = RandRange(2, 4);
    ASSERT_GE(r, 2);
    ASSERT_LE(r, 4);
    sawLow = sawLow || r == 2;
    sawHigh = sawHigh || r == 4;
    const i32 n = RandInt(7);
    ASSERT_GE(n, 0);
    ASSERT_LT(n, 7);
    const f32 f = RandFloat(3.0f);
    ASSERT_GE(f, 0.0f);
    ASSERT_LT(f, 3.0f);
  }
  EXPECT_TRUE(sawLow);
  EXPECT_TRUE(sawHigh);
}

TEST(RandomLcg, ShuffleSwapsEachPositionWithADrawnOne) {
  cSmallVector<u32, 10> list;
  for (u32 v = 0; v < 4; ++v) list.Append(v);
  RandomLcgSeed(1);
  list.Shuffle(4);
  // j = value * 4 / 32768 for 41, 18467, 6334, 26500: 0, 2, 0, 3.
  u32 expected[4] = {0, 1, 2, 3};
  const i32 js[4] = {0, 2, 0, 3};
  // Starting from 0 1 2 3, the swaps give 0 1 2 3, then 0 2 1 3, 1 2 0 3 and again 1 2 0 3. The
  // partner is drawn from all four positions, so it may lie before i or be i itself.
  for (i32 i = 0; i < 4; ++i) std::swap(expected[i], expected[js[i]]);
  for (i32 i = 0; i < 4; ++i) EXPECT_EQ(list.At(i), expected[i]);
}

// A draw of the kind a widget or effect makes with the generator it is handed.
i32 drawSome(cRandomLcg& random) { return random.RandInt(1000) + random.RandRange(-5, 5) + i32(random.RandFloat(100.0f)); }

TEST(RandomLcg, PresentationDrawsLeaveTheGameStateAlone) {
  struct Case {
    u32 gameSeed;
    u32 presentationSeed;
    i32 presentationDraws;
  };
  const Case cases[] = {{1, 1, 1}, {12345, 99, 50}, {777, 777, 1000}};
  for (const Case& c : cases) {
    RandomLcgSeed(c.gameSeed);
    const i32 first = RandomLcgNext();
    // Taken after one game draw. If the two generators shared their state, the Seed call below
    // would already change it.
    const u32 state = RandomLcgState();
    PresentationRandom().Seed(c.presentationSeed);
    for (i32 i = 0; i < c.presentationDraws; ++i) drawSome(PresentationRandom());
    EXPECT_EQ(RandomLcgState(), state) << c.gameSeed;
    RandomLcgSeed(c.gameSeed);
    EXPECT_EQ(RandomLcgNext(), first);
    // Shows that the presentation generator really moved, so the unchanged game state above means
    // something.
    EXPECT_NE(PresentationRandom().State(), c.presentationSeed);
  }
}

TEST(RandomLcg, BothInstancesDrawTheSameSequenceFromOneSeed) {
  for (u32 seed : {1u, 12345u, 0xFFFFFFFFu}) {
    RandomLcgSeed(seed);
    PresentationRandom().Seed(seed);
    // Both sides make the same three kinds of draw in a round, so one extra step in either
    // instance would shift all later rounds.
    for (i32 i = 0; i < 20; ++i) EXPECT_EQ(drawSome(RandomLcg()), drawSome(PresentationRandom())) << seed;
    EXPECT_EQ(RandomLcg().State(), PresentationRandom().State());
    // The free functions draw the game instance.
    EXPECT_EQ(RandomLcgNext(), PresentationRandom().Next());
    EXPECT_EQ(RandInt(500), PresentationRandom().RandInt(500));
    EXPECT_EQ(RandomLcgState(), RandomLcg().State());
    // Equal sequences must come from equal seeds, not from both names meaning one object.
    EXPECT_NE(&RandomLcg(), &PresentationRandom());
  }
}

}  // namespace
