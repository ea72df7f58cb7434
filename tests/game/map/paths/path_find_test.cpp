/*
 * Runs the finder on a small walled grid and checks the paths, their lengths and how the cache
 * stands between question and search. Many tests change a cell with SetCellBlocked, which leaves
 * the cache alone, so a stale answer proves that no search was made; BlockRect changes cells and
 * also empties the cache.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/core/debug/debug_switches.h"
#include "game/map/paths/path_finder.h"
#include "tests/game/map/paths/ascii_grid.h"

namespace {

using testsupport::AsciiGrid;
using testsupport::PointsText;

// Holds a debug switch at a value for one scope. The destructor runs even when an assertion leaves
// the test early, so the switch cannot affect later tests; it sets 0, not the value held before.
class SwitchGuard {
public:
  SwitchGuard(DebugSwitch s, i16 value) : switch_(s) { SetDebugSwitch(s, value); }
  ~SwitchGuard() { SetDebugSwitch(switch_, 0); }

private:
  DebugSwitch switch_;
};

// An obstacle wall (object 7) with a gap at the bottom; S left of it, G right.
const AsciiGrid kWallGrid{{"........", ".S.o.G..", "...o....", "...o....", "........", "........"}};

class PathFind : public ::testing::Test {
protected:
  void SetUp() override { testsupport::LoadAsciiGrid(finder, kWallGrid); }
  Point S() const { return {17, 13}; }  // inside S's cell, off its centre
  Point G() const { return {52, 18}; }
  cPathFinder finder;
  Path path;
};

TEST_F(PathFind, RunsFromCentreToCentre) {
  finder.FindPath(path, S(), G(), kPathMaskAll, nullptr);
  // (17, 13) and (52, 18) become the centres of their cells, and between them only the turning
  // point under the wall is kept.
  EXPECT_EQ(PointsText(path), "(15,15)(35,45)(55,15)");
}

TEST_F(PathFind, SameCellGivesItsCentreTwice) {
  finder.FindPath(path, {11, 12}, {18, 19}, kPathMaskAll, nullptr);
  EXPECT_EQ(PointsText(path), "(15,15)(15,15)");
  // Two entries although both points share a cell: the key is made of the exact points, so the way
  // back is a different key.
  EXPECT_EQ(finder.Cache().GetStats().freeEntries, cPathCache::kEntries - 2);
}

TEST_F(PathFind, CachedAndReversed) {
  finder.FindPath(path, S(), G(), kPathMaskAll, nullptr);
  const std::string forward = PointsText(path);
  // Cells changed behind the cache's back: the cached answers still come.
  finder.SetCellBlocked({35, 45}, 8, true);
  EXPECT_EQ(PointsText(finder.FindPath(path, S(), G(), kPathMaskAll, nullptr)), forward);
  EXPECT_EQ(PointsText(finder.FindPath(path, G(), S(), kPathMaskAll, nullptr)), "(55,15)(35,45)(15,15)");
  // Another mask is another key.
  EXPECT_EQ(PointsText(finder.FindPath(path, S(), G(), CellFlagTerrain, nullptr)), "(15,15)(55,15)");
  // Any obstacle change forgets every path.
  finder.BlockRect({900, 900}, {905, 905}, 9, true);
  // The rectangle lies far outside the 80 by 60 grid, yet the call still empties the cache.
  EXPECT_EQ(finder.Cache().GetStats().freeEntries, cPathCache::kEntries);
  EXPECT_NE(PointsText(finder.FindPath(path, S(), G(), kPathMaskAll, nullptr)), forward);
}

TEST_F(PathFind, FailureIsAnsweredUntilTheNextObstacleChange) {
  // With this cell closed there is no way left, though the top and bottom rows are drawn free.
  finder.SetCellBlocked({35, 45}, 7, true);  // close the gap
  EXPECT_EQ(finder.FindPath(path, S(), G(), kPathMaskAll, nullptr).Count(), 0);
  finder.SetCellBlocked({35, 45}, 7, false);
  // The gap is open again, so 0 can only be the remembered failure; the next check shows it is
  // remembered for the way back too.
  EXPECT_EQ(finder.FindPath(path, S(), G(), kPathMaskAll, nullptr).Count(), 0);
  EXPECT_EQ(finder.FindPath(path, G(), S(), kPathMaskAll, nullptr).Count(), 0);
  // Frees nothing that object 9 holds; the call matters only because it forgets the failure.
  finder.BlockRect({0, 0}, {0, 0}, 9, false);
  EXPECT_GT(finder.FindPath(path, S(), G(), kPathMaskAll, nullptr).Count(), 0);
}

TEST_F(PathFind, WayOutOfABlockedCellIsNotAnsweredByTheWayIn) {
  const Point onWall{35, 25};
  EXPECT_EQ(finder.FindPath(path, S(), onWall, kPathMaskAll, nullptr).Count(), 0);
  // The start cell is not tested for being blocked, so leaving the wall works while entering it
  // fails. The failure just before must therefore not be stored for the reverse.
  EXPECT_EQ(PointsText(finder.FindPath(path, onWall, S(), kPathMaskAll, nullptr)), "(35,25)(25,25)(15,15)");
  // Nor is the way in answered by the way out.
  EXPECT_EQ(finder.FindPath(path, G(), onWall, kPathMaskAll, nullptr).Count(), 0);
  EXPECT_GT(finder.FindPath(path, onWall, G(), kPathMaskAll, nullptr).Count(), 0);
}

TEST_F(PathFind, BlockerSearchesCollectAndStoreOnlyFoundPaths) {
  finder.SetCellBlocked({35, 45}, 6, true);  // the gap closed by object 6
  BlockerList blockers;
  EXPECT_EQ(finder.FindPath(path, S(), G(), kPathMaskAll, &blockers).Count(), 0);
  EXPECT_EQ(std::vector<i32>(blockers.begin(), blockers.end()), (std::vector<i32>{7, 6}));
  // The failure with a blocker list left no entry, unlike one without a list.
  EXPECT_EQ(finder.Cache().GetStats().freeEntries, cPathCache::kEntries);
  // A found path with a blocker list is stored, and later asked without one.
  finder.BlockRect({30, 40}, {40, 50}, 6, false);
  blockers.Clear();
  const std::string found = PointsText(finder.FindPath(path, S(), G(), kPathMaskAll, &blockers));
  EXPECT_EQ(found, "(15,15)(35,45)(55,15)");
  // The gap is closed without telling the cache, so the same path coming back shows that the
  // earlier search stored it.
  finder.SetCellBlocked({35, 45}, 6, true);
  EXPECT_EQ(PointsText(finder.FindPath(path, S(), G(), kPathMaskAll, nullptr)), found);
  // With a blocker list the cache is not asked.
  blockers.Clear();
  EXPECT_EQ(finder.FindPath(path, S(), G(), kPathMaskAll, &blockers).Count(), 0);
}

TEST_F(PathFind, IgnoringObstaclesMakesTheMaskTerrainOnly) {
  SwitchGuard ignore(DebugSwitch::Came_Map_Ignore_Path_Obstacles, 1);
  EXPECT_EQ(PointsText(finder.FindPath(path, S(), G(), kPathMaskAll, nullptr)), "(15,15)(55,15)");
  // With the wall ignored the way is straight: 55 - 15 = 40.
  EXPECT_EQ(finder.PathLength(S(), G(), kPathMaskAll), 40);
}

TEST_F(PathFind, IgnoringPathFindGivesTheTwoPoints) {
  SwitchGuard ignore(DebugSwitch::Game_Map_Ignore_Path_Find, 1);
  // The points come back as given, not moved to cell centres, even though the goal lies on the
  // wall.
  EXPECT_EQ(PointsText(finder.FindPath(path, S(), {35, 25}, kPathMaskAll, nullptr)), "(17,13)(35,25)");
  EXPECT_EQ(finder.Cache().GetStats().freeEntries, cPathCache::kEntries);
}

struct LengthCase {
  const char* name;
  Point a;
  Point b;
  i32 length;
};

// Lengths are measured between cell centres, so two points in one cell give 0, while -1 means no
// path. Round the wall each leg is sqrt(20 * 20 + 30 * 30) = 36.06, counted as 36.
const LengthCase kLengthCases[] = {
    {"equal points", {17, 13}, {17, 13}, 0},
    {"one cell, two points", {11, 11}, {17, 13}, 0},
    {"round the wall", {17, 13}, {52, 18}, 36 + 36},  // (15,15)(35,45)(55,15)
    {"straight", {15, 45}, {65, 45}, 50},
    {"no path", {17, 13}, {35, 25}, -1},
};

TEST_F(PathFind, LengthTable) {
  for (const LengthCase& c : kLengthCases) EXPECT_EQ(finder.PathLength(c.a, c.b, kPathMaskAll), c.length) << c.name;
}

}  // namespace
