// Shortest paths per second on a full level grid: the path finder's FindPath (search, smoothing,
// cache store) against a plain textbook A* with the same costs, neighbours and heuristic.
#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
#include <queue>
#include <utility>
#include <vector>

#include "game/map/paths/path_finder.h"
#include "tests/support/path_test_grid.h"

namespace bench {
namespace {

// Times two path finders on one shared workload, so that their paths/s figures can be compared
// directly. The grid, the loaded finder and the list of pairs are built once, by whichever
// benchmark runs first, and outside its timed loop. The reference search copies its walkable cells
// from that same finder, so both meet the same obstacles. Positions in the pairs are ten units to
// a cell, which the reference run divides away.
constexpr i32 kPairs = 1000;
constexpr u32 kSeed = 4242u;

struct PathWorkload {
  PathWorkload() {
    testsupport::LoadPathTestGrid(finder, grid);
    // The pairs are made from the finder, so it must have its grid first.
    pairs = testsupport::MakePathTestPairs(finder, grid, kPairs, kSeed);
  }
  testsupport::PathTestGrid grid = testsupport::BuildPathTestGrid();
  cPathFinder finder;
  std::vector<std::pair<Point, Point>> pairs;
};

PathWorkload& Workload() {
  static PathWorkload workload;
  return workload;
}

void path_find(benchmark::State& state) {
  PathWorkload& w = Workload();
  Path path;
  for (auto _ : state) {
    for (const auto& [a, b] : w.pairs) {
      w.finder.FindPath(path, a, b, kPathMaskAll, nullptr);
      benchmark::DoNotOptimize(path.Count());
    }
  }
  // One iteration covers all 1000 pairs, so 10 iterations in 2 seconds report 5000 paths/s.
  state.counters["paths/s"] = benchmark::Counter(kPairs, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(path_find)->Unit(benchmark::kMillisecond);

// Textbook A*: a priority queue with lazy deletion, g and closed arrays cleared for each search.
class ReferenceAStar {
public:
  explicit ReferenceAStar(const cPathFinder& grid)
      : cols_(grid.Cols()), rows_(grid.Rows()), walkable_(size_t(cols_ * rows_)) {
    for (i32 y = 0; y < rows_; ++y) {
      for (i32 x = 0; x < cols_; ++x) walkable_[size_t(y * cols_ + x)] = grid.IsCellEnterable({x, y}, kPathMaskAll);
    }
    g_.resize(walkable_.size());
    closed_.resize(walkable_.size());
    parent_.resize(walkable_.size());
  }

  bool Find(Point from, Point to, std::vector<Point>& out) {
    out.clear();
    std::fill(g_.begin(), g_.end(), INT32_MAX);
    std::fill(closed_.begin(), closed_.end(), 0);
    using Item = std::pair<i32, i32>;  // f, cell
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
    const i32 start = from.y * cols_ + from.x, goal = to.y * cols_ + to.x;
    g_[size_t(start)] = 0;
    parent_[size_t(start)] = -1;
    open.push({0, start});
    static constexpr i32 kSteps[8][3] = {{0, -1, 10}, {0, 1, 10},  {-1, 0, 10}, {1, 0, 10},
                                         {-1, -1, 14}, {-1, 1, 14}, {1, -1, 14}, {1, 1, 14}};
    while (!open.empty()) {
      const i32 c = open.top().second;
      open.pop();
      // A cheaper route pushes a cell again instead of changing its entry, so a costlier entry may
      // surface after the cell is closed.
      if (closed_[size_t(c)] != 0) continue;
      if (c == goal) {
        // The cells come out from goal to start. parent_ keeps values of earlier searches, but
        // each cell on this chain was written in this one, and the start's -1 ends it.
        for (i32 i = goal; i != -1; i = parent_[size_t(i)]) out.push_back({i % cols_, i / cols_});
        return true;
      }
      closed_[size_t(c)] = 1;
      const i32 x = c % cols_, y = c / cols_;
      for (const auto& s : kSteps) {
        const i32 nx = x + s[0], ny = y + s[1];
        if (nx < 0 || ny < 0 || nx >= cols_ || ny >= rows_) continue;
        const i32 n = ny * cols_ + nx;
        if (!walkable_[size_t(n)] || closed_[size_t(n)] != 0) continue;
        const i32 ng = g_[size_t(c)] + s[2];
        if (ng >= g_[size_t(n)]) continue;
        g_[size_t(n)] = ng;
        parent_[size_t(n)] = c;
        const i32 dx = nx - to.x, dy = ny - to.y;
        // The distance is in cells while a step costs 10 or 14, so it stays below the real
        // remaining cost: 3 by 4 cells add 5, where the route costs at least 52. Closed cells
        // therefore never need reopening.
        open.push({ng + i32(std::sqrt(f64(dx * dx + dy * dy))), n});
      }
    }
    return false;
  }

private:
  i32 cols_, rows_;
  std::vector<u8> walkable_;
  std::vector<i32> g_;
  std::vector<u8> closed_;
  std::vector<i32> parent_;
};

void path_reference(benchmark::State& state) {
  PathWorkload& w = Workload();
  ReferenceAStar reference(w.finder);
  std::vector<Point> cells;
  for (auto _ : state) {
    for (const auto& [a, b] : w.pairs) {
      reference.Find({a.x / 10, a.y / 10}, {b.x / 10, b.y / 10}, cells);
      benchmark::DoNotOptimize(cells.data());
    }
  }
  state.counters["paths/s"] = benchmark::Counter(kPairs, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(path_reference)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
