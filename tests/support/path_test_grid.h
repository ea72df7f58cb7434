#pragma once
// A full 103 x 77 level grid for path tests and benchmarks: terrain walls with narrow passes, a
// lake with a long nearly horizontal shore, a closed-off pocket, two blocked cells touching at a
// corner, and 150 obstacle rectangles, some overlapping; plus fixed-seed pairs of walkable points.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/core/util/binary_stream.h"
#include "game/map/paths/path_finder.h"

namespace testsupport {

struct PathTestRect {
  Point topLeft;
  Point bottomRight;
  i32 id;
};

struct PathTestGrid {
  static constexpr i32 kCols = 103;
  static constexpr i32 kRows = 77;
  static constexpr i32 kObstacles = 150;
  // The closed-off pocket: cells inside the wall box, walls excluded.
  static constexpr i32 kPocketLeft = 81, kPocketTop = 6, kPocketRight = 94, kPocketBottom = 19;

  std::vector<i32> values;  // map.bin cell values, row by row
  std::vector<PathTestRect> obstacles;

  bool InPocket(i32 x, i32 y) const {
    return x >= kPocketLeft && x <= kPocketRight && y >= kPocketTop && y <= kPocketBottom;
  }
};

// The LCG of the tests' own draws, apart from the game's random state.
class PathTestRandom {
public:
  explicit PathTestRandom(u32 seed) : state_(seed) {}
  i32 Next(i32 n) {
    state_ = state_ * 1664525u + 1013904223u;
    return i32((state_ >> 8) % u32(n));
  }

private:
  u32 state_;
};

inline PathTestGrid BuildPathTestGrid() {
  PathTestGrid grid;
  constexpr i32 cols = PathTestGrid::kCols, rows = PathTestGrid::kRows;
  grid.values.assign(size_t(cols * rows), 0);
  auto terrain = [&](i32 x, i32 y) {
    if (x >= 0 && y >= 0 && x < cols && y < rows) grid.values[size_t(y * cols + x)] |= CellFlagTerrain;
  };
  auto free = [&](i32 x, i32 y) { grid.values[size_t(y * cols + x)] &= ~i32(CellFlagTerrain); };
  // Two long walls with narrow passes (one or two cells) and a cross wall.
  for (i32 y = 1; y < rows - 1; ++y) terrain(30, y);
  free(30, 10);
  free(30, 40);
  free(30, 60);
  free(30, 61);
  for (i32 y = 1; y < rows - 1; ++y) terrain(72, y);
  free(72, 25);
  free(72, 70);
  for (i32 x = 1; x < 30; ++x) terrain(x, 38);
  free(15, 38);
  // A lake whose north shore falls 3 cells over 34: nearly horizontal.
  for (i32 x = 35; x <= 68; ++x) {
    const i32 shore = 50 + (x - 35) * 3 / 33;
    for (i32 y = shore; y <= 66; ++y) terrain(x, y);
  }
  // The closed-off pocket.
  for (i32 x = PathTestGrid::kPocketLeft - 1; x <= PathTestGrid::kPocketRight + 1; ++x) {
    terrain(x, PathTestGrid::kPocketTop - 1);
    terrain(x, PathTestGrid::kPocketBottom + 1);
  }
  for (i32 y = PathTestGrid::kPocketTop - 1; y <= PathTestGrid::kPocketBottom + 1; ++y) {
    terrain(PathTestGrid::kPocketLeft - 1, y);
    terrain(PathTestGrid::kPocketRight + 1, y);
  }
  // Two cells touching at a corner, the other two corners free.
  terrain(50, 20);
  terrain(51, 21);
  // Obstacle rectangles in pixels, kept out of the pocket so that it stays one region.
  PathTestRandom random(20240611u);
  while (i32(grid.obstacles.size()) < PathTestGrid::kObstacles) {
    const i32 w = 8 + random.Next(40), h = 8 + random.Next(30);
    const i32 left = 10 + random.Next(1000 - w), top = 10 + random.Next(740 - h);
    const i32 px = PathTestGrid::kPocketLeft * 10 - 20, py = PathTestGrid::kPocketTop * 10 - 20;
    const i32 pr = (PathTestGrid::kPocketRight + 1) * 10 + 20, pb = (PathTestGrid::kPocketBottom + 1) * 10 + 20;
    if (left < pr && left + w > px && top < pb && top + h > py) continue;
    grid.obstacles.push_back({{left, top}, {left + w, top + h}, i32(grid.obstacles.size()) + 1});
  }
  return grid;
}

// map.bin's grid block of the values.
inline std::string PathGridBytes(const std::vector<i32>& values) {
  std::string bytes;
  for (i32 v : values) {
    for (i32 b = 0; b < 4; ++b) bytes += char((u32(v) >> (8 * b)) & 0xFF);
  }
  return bytes;
}

// Reads the grid (for a map of (cols - 1) x 10 by (rows - 1) x 10 px) and blocks the obstacles.
inline void LoadPathTestGrid(cPathFinder& finder, const PathTestGrid& grid) {
  const std::string bytes = PathGridBytes(grid.values);
  cBinaryStream stream;
  stream.SetData(bytes.data(), u32(bytes.size()));
  finder.ReadGrid({(PathTestGrid::kCols - 1) * 10, (PathTestGrid::kRows - 1) * 10}, stream);
  for (const PathTestRect& r : grid.obstacles) finder.BlockRect(r.topLeft, r.bottomRight, r.id, true);
}

// n pairs of pixel points in walkable cells (mask 3), none repeated or reversed; every tenth
// pair ends in the closed-off pocket and so has no path.
inline std::vector<std::pair<Point, Point>> MakePathTestPairs(const cPathFinder& finder, const PathTestGrid& grid,
                                                              i32 n, u32 seed) {
  PathTestRandom random(seed);
  auto walkablePoint = [&](bool inPocket) {
    for (;;) {
      const i32 x = 1 + random.Next(PathTestGrid::kCols - 2), y = 1 + random.Next(PathTestGrid::kRows - 2);
      if (grid.InPocket(x, y) != inPocket || !finder.IsCellEnterable({x, y}, kPathMaskAll)) continue;
      return Point{x * 10 + random.Next(10), y * 10 + random.Next(10)};
    }
  };
  std::set<std::pair<std::pair<i32, i32>, std::pair<i32, i32>>> used;
  std::vector<std::pair<Point, Point>> pairs;
  while (i32(pairs.size()) < n) {
    const Point a = walkablePoint(false);
    const Point b = walkablePoint(pairs.size() % 10 == 9);
    const auto key = std::make_pair(std::make_pair(a.x, a.y), std::make_pair(b.x, b.y));
    const auto back = std::make_pair(key.second, key.first);
    if (a == b || used.count(key) != 0 || used.count(back) != 0) continue;
    used.insert(key);
    pairs.push_back({a, b});
  }
  return pairs;
}

}  // namespace testsupport
