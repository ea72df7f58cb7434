/*
 * Checks how the finder turns a stream of 32-bit values into cell flags, and how pixel rectangles
 * block and free those cells. A grid has one column and one row more than its pixel size divided
 * by 10, so 1024 x 768 gives 103 x 77 cells, stored row by row. Each cell keeps its flags and the
 * id of the one object blocking it, with -1 for none. Most tests start from an empty stream, which
 * leaves every cell free.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/core/util/binary_stream.h"
#include "game/map/paths/path_finder.h"
#include "tests/support/path_test_grid.h"

namespace {

using CellSet = std::set<std::pair<i32, i32>>;

// The flag is tested along with the id because free cells carry -1 too. Called with -1, this finds
// obstacle cells that have no owner.
CellSet ObstacleCells(const cPathFinder& finder, i32 id) {
  CellSet cells;
  for (i32 y = 0; y < finder.Rows(); ++y) {
    for (i32 x = 0; x < finder.Cols(); ++x) {
      if ((finder.CellFlags(x, y) & CellFlagObstacle) != 0 && finder.CellBlockingId(x, y) == id) cells.insert({x, y});
    }
  }
  return cells;
}

TEST(PathGrid, ReadGridSizesAndFlags) {
  std::vector<i32> values(103 * 77, 0);
  values[0] = 0x1FF;                  // only the low byte counts
  values[5 * 103 + 7] = 0x7FFFFF01;   // terrain
  values[76 * 103 + 102] = 2;         // an obstacle bit from the file
  const std::string bytes = testsupport::PathGridBytes(values) + "tail";
  cBinaryStream stream;
  stream.SetData(bytes.data(), u32(bytes.size()));
  cPathFinder finder;
  EXPECT_TRUE(finder.ReadGrid({1024, 768}, stream));
  EXPECT_EQ(finder.Cols(), 103);
  EXPECT_EQ(finder.Rows(), 77);
  // Four bytes are read per cell and the surplus text stays in the stream.
  EXPECT_EQ(stream.Offset(), 103u * 77u * 4u);
  EXPECT_EQ(finder.CellFlags(0, 0), 0xFF);
  EXPECT_EQ(finder.CellFlags(7, 5), CellFlagTerrain);
  EXPECT_EQ(finder.CellFlags(102, 76), CellFlagObstacle);
  EXPECT_EQ(finder.CellBlockingId(102, 76), -1);
  EXPECT_EQ(finder.CellFlags(6, 5), 0);
  EXPECT_EQ(finder.CellFlags(103, 0), 0);
  EXPECT_EQ(finder.CellFlags(-1, 0), 0);
}

TEST(PathGrid, ShortDataLeavesTheRestFree) {
  std::vector<i32> values(20, 1);
  // The 20 values fill rows 0 and 1 of the ten columns. The two stray bytes do not make a value,
  // so cell (0, 2) stays free.
  const std::string bytes = testsupport::PathGridBytes(values) + "xy";  // a value cut short
  cBinaryStream stream;
  stream.SetData(bytes.data(), u32(bytes.size()));
  cPathFinder finder;
  finder.ReadGrid({95, 45}, stream);  // 10 x 5 cells
  ASSERT_EQ(finder.Cols(), 10);
  ASSERT_EQ(finder.Rows(), 5);
  EXPECT_EQ(finder.CellFlags(9, 1), CellFlagTerrain);
  EXPECT_EQ(finder.CellFlags(0, 2), 0);
  EXPECT_EQ(finder.CellFlags(9, 4), 0);
}

TEST(PathGrid, WithoutDataEveryCellIsFree) {
  cBinaryStream stream;
  cPathFinder finder;
  EXPECT_TRUE(finder.ReadGrid({1024, 768}, stream));
  EXPECT_EQ(finder.Cols(), 103);
  for (i32 y = 0; y < finder.Rows(); ++y) {
    for (i32 x = 0; x < finder.Cols(); ++x) ASSERT_EQ(finder.CellFlags(x, y), 0);
  }
  EXPECT_TRUE(finder.IsCellEnterable({1, 1}, kPathMaskAll));
  // A free cell on the border still cannot be entered, so a walk never uses the outermost rows and
  // columns.
  EXPECT_FALSE(finder.IsCellEnterable({0, 1}, kPathMaskAll));
  EXPECT_FALSE(finder.IsCellEnterable({101, 76}, kPathMaskAll));
}

TEST(PathGrid, UnusableSizesGiveNoGrid) {
  cBinaryStream stream;
  cPathFinder finder;
  EXPECT_TRUE(finder.ReadGrid({-500, 768}, stream));
  EXPECT_EQ(finder.Cols() * finder.Rows(), 0);
  // The cell count for this size would not fit in 32 bits. ReadGrid returns true here too, and the
  // grid is left with no cells.
  EXPECT_TRUE(finder.ReadGrid({2000000000, 2000000000}, stream));
  EXPECT_EQ(finder.Cols() * finder.Rows(), 0);
  Path path;
  EXPECT_EQ(finder.FindPath(path, {5, 5}, {55, 55}, kPathMaskAll, nullptr).Count(), 0);
}

struct RectCase {
  const char* name;
  Point topLeft;
  Point bottomRight;
  CellSet cells;
};

// Rectangles are sampled every 5 px from the top left corner, and the cell under each sample is
// blocked. From x = 5 to 16 the samples are 5, 10 and 15, which hit columns 0 and 1. From 8 to 12
// only 8 is sampled, since 13 is past the edge, so column 1 is missed although the strip reaches
// into it.
const RectCase kRectCases[] = {
    {"one cell", {0, 0}, {10, 10}, {{0, 0}}},
    {"a sample every 5 px", {5, 5}, {16, 11}, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
    {"right and bottom edges left out", {20, 20}, {30, 25}, {{2, 2}}},
    {"samples from the left edge", {7, 30}, {19, 40}, {{0, 3}, {1, 3}}},
    {"steps miss a thin strip", {8, 30}, {12, 40}, {{0, 3}}},
    {"empty rectangle", {50, 50}, {50, 80}, {}},
    {"left of the grid down to -9 px", {-23, 12}, {3, 14}, {{0, 1}}},
    {"beyond the right and bottom edges", {1015, 755}, {1300, 900}, {{101, 75}, {102, 75}, {101, 76}, {102, 76}}},
    {"far outside", {-100000, -100000}, {-50000, -50000}, {}},
};

TEST(PathGrid, BlockRectTable) {
  for (const RectCase& c : kRectCases) {
    cBinaryStream none;
    cPathFinder finder;
    finder.ReadGrid({1024, 768}, none);
    finder.BlockRect(c.topLeft, c.bottomRight, 9, true);
    EXPECT_EQ(ObstacleCells(finder, 9), c.cells) << c.name;
    finder.BlockRect(c.topLeft, c.bottomRight, 9, false);
    EXPECT_TRUE(ObstacleCells(finder, 9).empty()) << c.name;
    // Clearing must drop the flag together with the id; an obstacle cell left behind without an
    // owner would show up here.
    EXPECT_TRUE(ObstacleCells(finder, -1).empty()) << c.name;
  }
}

TEST(PathGrid, ClearingIsNotCountedPerObject) {
  cBinaryStream none;
  cPathFinder finder;
  finder.ReadGrid({1024, 768}, none);
  finder.BlockRect({100, 100}, {130, 110}, 1, true);
  finder.BlockRect({120, 100}, {150, 110}, 2, true);  // takes cell (12, 10)
  EXPECT_EQ(finder.CellBlockingId(12, 10), 2);
  // Object 1's rectangle covers this cell too, but a cell remembers only its last blocker, so a
  // single clear frees it. Blocking it again for object 1 is left to the caller.
  finder.SetCellBlocked({125, 105}, 2, false);
  EXPECT_EQ(finder.CellFlags(12, 10), 0);
  EXPECT_EQ(finder.CellBlockingId(12, 10), -1);
  finder.SetCellBlocked({-20, 5}, 3, true);  // outside: nothing
  EXPECT_TRUE(ObstacleCells(finder, 3).empty());
}

TEST(PathGrid, TerrainStaysWhenAnObstacleGoes) {
  cPathFinder finder;
  const std::vector<i32> values(103 * 77, CellFlagTerrain);
  const std::string bytes = testsupport::PathGridBytes(values);
  cBinaryStream stream;
  stream.SetData(bytes.data(), u32(bytes.size()));
  finder.ReadGrid({1024, 768}, stream);
  // Blocking and clearing touch only the obstacle bit, so the terrain bit read from the stream
  // survives both.
  finder.BlockRect({0, 0}, {20, 20}, 4, true);
  finder.BlockRect({0, 0}, {20, 20}, 4, false);
  EXPECT_EQ(finder.CellFlags(1, 1), CellFlagTerrain);
}

}  // namespace
