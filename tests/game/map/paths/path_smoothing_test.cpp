/*
 * Checks the part of path finding that works in pixels: whether a straight line is walkable, which
 * points of a cell path can be dropped, and whether a whole path stays clear of blocked cells. A
 * cell is 10 pixels wide, so cell (1,1) has its centre at (15,15). The line and smoothing tables
 * call the finder directly, and the last test runs FindPath from end to end and samples the result
 * independently.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/map/paths/path_finder.h"
#include "tests/game/map/paths/ascii_grid.h"

namespace {

using testsupport::AsciiGrid;
using testsupport::PointsText;

// 10 x 5 cells; a blocked cell at (8, 2) and terrain at (4, 0) on the top ring.
const AsciiGrid kLineGrid{{"....#.....", "..........", "........#.", "..........", ".........."}};

// The ends are pixels, not cells: {85, 25} lies in the blocked cell (8,2).
struct LineCase {
  const char* name;
  Point a;
  Point b;
  u8 mask;
  bool walkable;
};

// The nearly horizontal rows catch a test that samples too coarsely. From (5,15) to (95,24) the
// line enters row 2 at x = 55 and is at about y = 22 when it meets the blocked cell at x = 80.
// From (5,10) to (95,19) it never leaves row 1 and passes. A line of no length still tests its one
// cell.
const LineCase kLineCases[] = {
    {"horizontal, clear", {5, 15}, {95, 15}, 3, true},
    {"horizontal through the blocked cell", {5, 25}, {95, 25}, 3, false},
    {"horizontal, reversed ends", {95, 25}, {5, 25}, 3, false},
    {"steep through the blocked cell", {85, 5}, {85, 45}, 3, false},
    {"steep beside it", {75, 5}, {78, 45}, 3, true},
    {"diagonal through it", {65, 5}, {95, 35}, 3, false},
    {"nearly horizontal crosses it between two rows of samples", {5, 15}, {95, 24}, 3, false},
    {"nearly horizontal, reversed", {95, 24}, {5, 15}, 3, false},
    {"nearly horizontal above it", {5, 10}, {95, 19}, 3, true},
    {"terrain ignored by an obstacle mask", {5, 25}, {95, 25}, CellFlagObstacle, true},
    {"a single point on the blocked cell", {85, 25}, {85, 25}, 3, false},
    {"points outside the grid pass", {-50, -40}, {-10, -40}, 3, true},
    {"near the top ring", {5, 5}, {95, 5}, 3, false},
};

TEST(PathSmoothing, LineTable) {
  cPathFinder finder;
  testsupport::LoadAsciiGrid(finder, kLineGrid);
  for (const LineCase& c : kLineCases) EXPECT_EQ(finder.IsLineWalkable(c.a, c.b, c.mask), c.walkable) << c.name;
}

struct SmoothCase {
  const char* name;
  AsciiGrid grid;
  std::vector<Point> cells;
  const char* points;
};

// In the corner row each point is needed: without (25,5), the line from (15,15) to (35,15) would
// cross the wall cell (2,1). A single point is doubled, so the result still has a beginning and an
// end. The last row starts on blocked cells, and its points must come through unchanged.
const SmoothCase kSmoothCases[] = {
    {"straight run keeps its ends", {{".......", ".......", "......."}}, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}},
     "(15,15)(55,15)"},
    {"corners round a wall are kept",
     {{".......", "..#....", "..#...."}},
     {{1, 2}, {1, 1}, {2, 0}, {3, 1}, {3, 2}},
     "(15,25)(15,15)(25,5)(35,15)(35,25)"},
    {"one point is given twice", {{"...", "...", "..."}}, {{1, 1}}, "(15,15)(15,15)"},
    {"a blocked line at the second point changes nothing", {{"#.#", "...", "..."}}, {{0, 0}, {2, 0}, {2, 1}},
     "(5,5)(25,5)(25,15)"},
};

TEST(PathSmoothing, SmoothTable) {
  for (const SmoothCase& c : kSmoothCases) {
    cPathFinder finder;
    testsupport::LoadAsciiGrid(finder, c.grid);
    std::vector<Point> points;
    for (const Point& cell : c.cells) points.push_back(AsciiGrid::Centre(cell));
    Path out;
    finder.SmoothPath(points.data(), i32(points.size()), kPathMaskAll, out);
    EXPECT_EQ(PointsText(out), c.points) << c.name;
  }
}

// Every pixel along the longer axis of the segment lies on a free cell.
bool FinelyClear(const cPathFinder& finder, Point a, Point b) {
  // One sample per pixel of the longer axis, both ends included: a segment from (235,25) to
  // (285,25) has 50 steps and 51 samples. Two equal points give 0 steps, and the check on steps
  // below keeps that from dividing by zero.
  const i32 steps = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
  for (i32 i = 0; i <= steps; ++i) {
    const f64 t = steps == 0 ? 0.0 : f64(i) / steps;
    const i32 x = i32(a.x + t * (b.x - a.x)), y = i32(a.y + t * (b.y - a.y));
    if (finder.CellFlags(x / 10, y / 10) != 0) return false;
  }
  return true;
}

TEST(PathSmoothing, ShoreWalkKeepsOffTheWater) {
  // A shore falling one cell over eleven: a straight line from end to end would clip the water.
  const AsciiGrid grid{{"..............................", "..............................",
                        "..............................", ".............#................",
                        "##############################", ".............................."}};
  cPathFinder finder;
  testsupport::LoadAsciiGrid(finder, grid);
  Path path;
  finder.FindPath(path, {15, 35}, {285, 25}, kPathMaskAll, nullptr);
  // The bend at (235,25) is what clears the wall cell (13,3), whose pixels start at x = 130, y =
  // 30. Straight to (285,25) the line would be at about y = 30.7 there, inside it. Aimed at
  // (235,25) it is at about 29.8, already in the free row above.
  EXPECT_EQ(PointsText(path), "(15,35)(235,25)(285,25)");
  for (i32 i = 1; i < path.Count(); ++i) {
    EXPECT_TRUE(FinelyClear(finder, path.At(i - 1), path.At(i))) << i;
  }
}

}  // namespace
