/*
 * Runs the path finder over a full-size grid with 1000 fixed pairs of points and judges the
 * results in three ways: a pinned hash of the point lists, the cheapest cost found by an
 * independent Dijkstra search, and the exact cells given by LiteralSearch. The fixture loads the
 * grid before it makes the pairs, because MakePathTestPairs takes the loaded finder. The last test
 * builds its own grid, on which costs outgrow a signed 16-bit number.
 */
#include <gtest/gtest.h>

#include <functional>
#include <queue>
#include <vector>

#include "game/map/paths/path_finder.h"
#include "tests/game/map/paths/ascii_grid.h"
#include "tests/game/map/paths/literal_search.h"
#include "tests/support/path_test_grid.h"

namespace {

using testsupport::PathTestGrid;

constexpr u32 kPairSeed = 777u;

// Folds the point count of each path and then its coordinates into one number, so a point that
// moves from one path to the next changes the hash as well. Values go in byte by byte, lowest
// first, which keeps the result independent of the machine's byte order.
u64 HashPaths(cPathFinder& finder, const std::vector<std::pair<Point, Point>>& pairs) {
  u64 hash = 1469598103934665603ull;
  auto mix = [&](i32 v) {
    for (i32 b = 0; b < 4; ++b) hash = (hash ^ ((u32(v) >> (8 * b)) & 0xFF)) * 1099511628211ull;
  };
  Path path;
  for (const auto& [a, b] : pairs) {
    finder.FindPath(path, a, b, kPathMaskAll, nullptr);
    mix(path.Count());
    for (i32 i = 0; i < path.Count(); ++i) {
      mix(path.At(i).x);
      mix(path.At(i).y);
    }
  }
  return hash;
}

// The cost of the cheapest way between two cells by Dijkstra's algorithm; -1 for none.
i64 CheapestCost(const cPathFinder& finder, Point from, Point to, u8 mask) {
  const i32 cols = finder.Cols(), rows = finder.Rows();
  std::vector<i64> cost(size_t(cols * rows), -1);
  using Item = std::pair<i64, i32>;
  std::priority_queue<Item, std::vector<Item>, std::greater<Item>> queue;
  queue.push({0, from.y * cols + from.x});
  while (!queue.empty()) {
    const auto [c, i] = queue.top();
    queue.pop();
    // A cell can be queued several times at different costs. The smallest comes out first and
    // settles it, and later entries are dropped here.
    if (cost[size_t(i)] >= 0) continue;
    cost[size_t(i)] = c;
    const i32 x = i % cols, y = i / cols;
    for (i32 dy = -1; dy <= 1; ++dy) {
      for (i32 dx = -1; dx <= 1; ++dx) {
        // Only the target cell is tested, so a diagonal step may pass between two blocked cells.
        // Border cells cannot be entered, which also keeps the index n inside the cost array.
        if ((dx == 0 && dy == 0) || !finder.IsCellEnterable({x + dx, y + dy}, mask)) continue;
        const i32 n = (y + dy) * cols + x + dx;
        if (cost[size_t(n)] < 0) queue.push({c + (dx != 0 && dy != 0 ? 14 : 10), n});
      }
    }
  }
  return cost[size_t(to.y * cols + to.x)];
}

// Expects neighbouring cells in sequence: a step that changes both coordinates costs 14, any other
// 10. An empty list gives 0, so callers must handle a failed search themselves.
i64 CostOf(const cGrowArray<Point>& cells) {
  i64 cost = 0;
  for (i32 i = 1; i < cells.Count(); ++i) {
    cost += (cells[i].x != cells[i - 1].x && cells[i].y != cells[i - 1].y) ? 14 : 10;
  }
  return cost;
}

class FullGrid : public ::testing::Test {
protected:
  void SetUp() override {
    testsupport::LoadPathTestGrid(finder, grid);
    pairs = testsupport::MakePathTestPairs(finder, grid, 1000, kPairSeed);
  }
  static Point CellOf(Point p) { return {p.x / 10, p.y / 10}; }

  const PathTestGrid grid = testsupport::BuildPathTestGrid();
  cPathFinder finder;
  std::vector<std::pair<Point, Point>> pairs;
};

TEST_F(FullGrid, PathsArePinnedAndRepeat) {
  const u64 first = HashPaths(finder, pairs);
  cPathFinder fresh;
  testsupport::LoadPathTestGrid(fresh, grid);
  EXPECT_EQ(HashPaths(fresh, pairs), first);
  // The pinned value also catches a change in how ties are broken, where the route differs but
  // costs the same.
  EXPECT_EQ(first, 12573740176475351935ull);
}

TEST_F(FullGrid, SearchesAreCheapestAndMatchTheLiteralRules) {
  i32 failed = 0;
  for (size_t k = 0; k < pairs.size(); ++k) {
    const Point a = CellOf(pairs[k].first), b = CellOf(pairs[k].second);
    cGrowArray<Point> cells;
    const bool found = finder.Search(a, b, kPathMaskAll, nullptr, cells);
    failed += found ? 0 : 1;
    // Dijkstra checks 200 of the pairs. The slower comparison of exact cells below runs for 25 of
    // these: k = 4, 44, 84 and so on.
    if (k % 5 == 4) {
      ASSERT_EQ(found ? CostOf(cells) : -1, CheapestCost(finder, a, b, kPathMaskAll)) << k;
    }
    if (k % 40 != 4) continue;
    std::vector<Point> literal;
    testsupport::LiteralSearch(finder).Run(a, b, kPathMaskAll, nullptr, literal);
    ASSERT_EQ(testsupport::CellsText({cells.begin(), cells.end()}), testsupport::CellsText(literal)) << k;
  }
  EXPECT_GE(failed, 100);  // every tenth goal lies in the closed-off pocket
}

TEST_F(FullGrid, BlockersOfThePocketMatchTheLiteralRules) {
  for (size_t k = 9; k < pairs.size(); k += 100) {
    const Point a = CellOf(pairs[k].first), b = CellOf(pairs[k].second);
    ASSERT_TRUE(grid.InPocket(b.x, b.y));
    cGrowArray<Point> cells;
    BlockerList blockers;
    // The search has to fail and still report what stood in its way, in the same order as the
    // literal search.
    EXPECT_FALSE(finder.Search(a, b, kPathMaskAll, &blockers, cells));
    std::vector<i32> literal;
    std::vector<Point> literalCells;
    testsupport::LiteralSearch(finder).Run(a, b, kPathMaskAll, &literal, literalCells);
    EXPECT_EQ(std::vector<i32>(blockers.begin(), blockers.end()), literal) << k;
    EXPECT_GT(blockers.Count(), 0) << k;
  }
}

TEST(LongDetour, CostsBeyondSixteenBitsStayCheapest) {
  // Single-lane corridors for about 32,000 of cost, then a field of broken walls where the
  // cheapest costs pass 32,767.
  testsupport::AsciiGrid grid;
  const i32 cols = 103, rows = 77;
  for (i32 y = 0; y < rows; ++y) {
    std::string row(size_t(cols), '.');
    // Walls on the even rows leave one gap each, at column 101 or column 1 in turn, so the way
    // runs the full width 32 times. It reaches row 65 at a cost of about 32,270, and the remaining
    // steps to each goal then pass 32,767.
    if (y % 2 == 0 && y >= 2 && y <= 64) {
      for (i32 x = 1; x < cols - 1; ++x) row[size_t(x)] = '#';
      row[size_t(y % 4 == 2 ? cols - 2 : 1)] = '.';
    }
    if (y > 66 && y < rows - 2 && y % 3 == 0) {
      for (i32 x = 10; x < 95; ++x) row[size_t(x)] = (x / 7) % 2 == 0 ? '#' : '.';
    }
    grid.rows.push_back(row);
  }
  cPathFinder finder;
  testsupport::LoadAsciiGrid(finder, grid);
  for (const Point goal : {Point{61, 65}, Point{89, 65}, Point{101, 75}}) {
    cGrowArray<Point> cells;
    ASSERT_TRUE(finder.Search({1, 1}, goal, kPathMaskAll, nullptr, cells));
    const i64 cheapest = CheapestCost(finder, {1, 1}, goal, kPathMaskAll);
    EXPECT_GT(cheapest, 32767);
    EXPECT_EQ(CostOf(cells), cheapest) << goal.x << "," << goal.y;
  }
}

}  // namespace
