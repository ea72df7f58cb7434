#pragma once
// Path test helpers. Small path grids drawn as text: '.' free, '#' terrain, 'o' an obstacle of object 7, digits an
// obstacle of that object id; 'S', 'G' and 'a'..'e' free cells the tests look up.
#include <initializer_list>
#include <string>
#include <vector>

#include "game/core/util/binary_stream.h"
#include "game/map/paths/path_finder.h"
#include "tests/support/path_test_grid.h"

namespace testsupport {

struct AsciiGrid {
  std::vector<std::string> rows;

  i32 Cols() const { return i32(rows[0].size()); }
  i32 Rows() const { return i32(rows.size()); }
  Point Find(char c) const {
    for (i32 y = 0; y < Rows(); ++y) {
      const size_t x = rows[size_t(y)].find(c);
      if (x != std::string::npos) return {i32(x), y};
    }
    return {-1, -1};
  }
  static Point Centre(Point cell) { return {cell.x * 10 + 5, cell.y * 10 + 5}; }
};

// Builds the grid of the finder from the text.
inline void LoadAsciiGrid(cPathFinder& finder, const AsciiGrid& grid) {
  std::vector<i32> values;
  for (const std::string& row : grid.rows) {
    for (char c : row) values.push_back(c == '#' ? CellFlagTerrain : 0);
  }
  const std::string bytes = PathGridBytes(values);
  cBinaryStream stream;
  stream.SetData(bytes.data(), u32(bytes.size()));
  finder.ReadGrid({(grid.Cols() - 1) * 10, (grid.Rows() - 1) * 10}, stream);
  for (i32 y = 0; y < grid.Rows(); ++y) {
    for (i32 x = 0; x < grid.Cols(); ++x) {
      const char c = grid.rows[size_t(y)][size_t(x)];
      if (c == 'o') finder.SetCellBlocked(AsciiGrid::Centre({x, y}), 7, true);
      if (c >= '1' && c <= '9') finder.SetCellBlocked(AsciiGrid::Centre({x, y}), c - '0', true);
    }
  }
}

inline Path PathOf(std::initializer_list<Point> points) {
  Path path;
  for (const Point& p : points) path.Append(p);
  return path;
}

inline std::string PointsText(const Path& path) {
  std::string s;
  for (i32 i = 0; i < path.Count(); ++i) {
    s += "(" + std::to_string(path.At(i).x) + "," + std::to_string(path.At(i).y) + ")";
  }
  return s;
}

inline std::string CellsText(const std::vector<Point>& cells) {
  std::string s;
  for (const Point& p : cells) s += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
  return s;
}

}  // namespace testsupport
