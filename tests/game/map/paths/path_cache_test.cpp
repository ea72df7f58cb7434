/*
 * Pins down the path cache: a path is found by start, goal and mask together, may be stored with a
 * reversed twin for the way back, and gives up its place by time of storing, not by use. The tests
 * read the number of free entries and the next victim to see what a Store did inside.
 */
#include <gtest/gtest.h>

#include "game/map/paths/path_cache.h"
#include "tests/game/map/paths/ascii_grid.h"

namespace {

using testsupport::PathOf;

TEST(PathCache, FindsByKeyAndMask) {
  cPathCache cache;
  cache.Store({1, 2}, {30, 40}, PathOf({{5, 5}, {35, 45}}), 3, false);
  // Starts with three other points, so the count of two below shows that Find replaces the content
  // and does not append.
  Path out = PathOf({{9, 9}, {9, 9}, {9, 9}});
  EXPECT_TRUE(cache.Find({1, 2}, {30, 40}, 3, out));
  ASSERT_EQ(out.Count(), 2);
  EXPECT_EQ(out.At(1), (Point{35, 45}));
  EXPECT_FALSE(cache.Find({1, 2}, {30, 40}, 1, out));
  EXPECT_FALSE(cache.Find({30, 40}, {1, 2}, 3, out));  // stored one way only
  EXPECT_FALSE(cache.Find({1, 3}, {30, 40}, 3, out));
}

TEST(PathCache, ReversedCopyUnlessTheWayBackIsHeld) {
  cPathCache cache;
  cache.Store({1, 2}, {30, 40}, PathOf({{5, 5}, {15, 5}, {25, 15}}), 3, true);
  // One Store took two of the 50 entries, the path and its reverse.
  EXPECT_EQ(cache.GetStats().freeEntries, 48);
  Path out;
  ASSERT_TRUE(cache.Find({30, 40}, {1, 2}, 3, out));
  ASSERT_EQ(out.Count(), 3);
  EXPECT_EQ(out.At(0), (Point{25, 15}));
  EXPECT_EQ(out.At(2), (Point{5, 5}));
  // Both carry the same stamp, so neither counts as older than the other.
  EXPECT_EQ(cache.Entry(1).storeTime, cache.Entry(0).storeTime);
  // The way back is held already: only the new key is stored.
  cache.Store({30, 40}, {1, 2}, PathOf({{25, 15}, {5, 5}}), 3, true);
  EXPECT_EQ(cache.GetStats().freeEntries, 47);
  // A key equal to its reverse is stored once.
  cache.Store({7, 7}, {7, 7}, PathOf({{5, 5}, {5, 5}}), 3, true);
  EXPECT_EQ(cache.GetStats().freeEntries, 46);
}

TEST(PathCache, EarliestStoredIsReplacedHoweverOftenFound) {
  cPathCache cache;
  // No reversed copies, so entry i holds exactly the path of store i and the cache ends up full.
  for (i32 i = 0; i < cPathCache::kEntries; ++i) cache.Store({i, 0}, {0, i}, PathOf({{i, i}}), 3, false);
  Path out;
  // Twenty hits on the oldest entry must not make it any younger.
  for (i32 k = 0; k < 20; ++k) ASSERT_TRUE(cache.Find({0, 0}, {0, 0}, 3, out));
  EXPECT_EQ(cache.ChooseVictim(), 0);
  cache.Store({100, 0}, {0, 100}, PathOf({{1, 1}}), 3, false);
  EXPECT_FALSE(cache.Find({0, 0}, {0, 0}, 3, out));
  EXPECT_TRUE(cache.Find({1, 0}, {0, 1}, 3, out));
  EXPECT_TRUE(cache.Find({100, 0}, {0, 100}, 3, out));
  // Entry 0 is now the newest, which leaves the second store as the earliest.
  EXPECT_EQ(cache.ChooseVictim(), 1);
}

TEST(PathCache, TwinsShareAStampAndGoFirstOnTies) {
  cPathCache cache;
  // Half as many stores fill the cache, as each takes two entries. The goal uses i + 1 because {0,
  // 0} to {0, 0} would be its own reverse and take only one.
  for (i32 i = 0; i < cPathCache::kEntries / 2; ++i) cache.Store({i, 0}, {0, i + 1}, PathOf({{i, i}}), 3, true);
  EXPECT_EQ(cache.GetStats().freeEntries, 0);
  EXPECT_EQ(cache.ChooseVictim(), 0);
  cache.Store({500, 0}, {0, 500}, PathOf({{1, 1}}), 3, false);
  EXPECT_EQ(cache.ChooseVictim(), 1);  // the reversed twin of the first store
  Path out;
  EXPECT_FALSE(cache.Find({0, 0}, {0, 1}, 3, out));
  // Only one half of the pair was replaced; the way back still answers.
  EXPECT_TRUE(cache.Find({0, 1}, {0, 0}, 3, out));
}

TEST(PathCache, ClearForgetsEverything) {
  cPathCache cache;
  cache.Store({1, 1}, {2, 2}, PathOf({{5, 5}}), 3, true);
  cache.Clear();
  Path out;
  EXPECT_FALSE(cache.Find({1, 1}, {2, 2}, 3, out));
  EXPECT_FALSE(cache.Find({2, 2}, {1, 1}, 3, out));
  EXPECT_EQ(cache.GetStats().freeEntries, cPathCache::kEntries);
  // With every entry free the choice starts again from the first.
  EXPECT_EQ(cache.ChooseVictim(), 0);
}

TEST(PathCache, LongPathsAreCopiedWhole) {
  Path longPath;
  for (i32 i = 0; i < 700; ++i) longPath.Append({i, -i});
  cPathCache cache;
  cache.Store({0, 0}, {9, 9}, longPath, 3, true);
  Path out;
  ASSERT_TRUE(cache.Find({9, 9}, {0, 0}, 3, out));
  ASSERT_EQ(out.Count(), 700);
  // The reversed copy is read here, so its first point is the last one appended.
  EXPECT_EQ(out.At(0), (Point{699, -699}));
  EXPECT_EQ(out.At(699), (Point{0, 0}));
  // Store does not look for the same key: this adds a further entry behind the older one, which
  // Find meets first.
  cache.Store({0, 0}, {9, 9}, PathOf({{1, 2}}), 3, false);
  ASSERT_TRUE(cache.Find({0, 0}, {9, 9}, 3, out));
  EXPECT_EQ(out.Count(), 700);  // the first live entry with the key still answers
}

}  // namespace
