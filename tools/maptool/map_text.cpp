/*
 * Turns a text file into grid cells or fog vertex alphas. The whole file is read into lines first
 * and then matched to the size of the target, so surplus text is ignored and short text falls back
 * to 0.
 */
#include "tools/maptool/map_text.h"

#include <fstream>
#include <string>
#include <vector>

#include "game/map/fog/fog.h"

namespace {

bool ReadLines(const char* path, std::vector<std::string>& lines) {
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    // Drops the CR that getline leaves where text mode does not translate CRLF, so it never counts
    // as a column.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return true;
}

f32 Density(const std::vector<std::string>& lines, size_t row, size_t column) {
  if (row >= lines.size() || column >= lines[row].size()) return 0.0f;
  const char c = lines[row][column];
  return c >= '0' && c <= '9' ? f32(c - '0') / 9.0f : 0.0f;
}

}  // namespace

bool ReadGridText(const char* path, cMapGridCells& grid) {
  // Cleared before the read, so a failed read leaves no old cells behind.
  grid = cMapGridCells{};
  std::vector<std::string> lines;
  if (!ReadLines(path, lines)) return false;
  for (size_t r = 0; r < lines.size() && r < size_t(kMapGridRows); ++r) {
    for (size_t c = 0; c < lines[r].size() && c < size_t(kMapGridColumns); ++c) {
      grid.cells[r][c] = lines[r][c] == '#' ? 1 : 0;
    }
  }
  return true;
}

bool ReadFogText(const char* path, Map::cFog& fog) {
  std::vector<std::string> lines;
  // A failed read leaves lines empty, and the loop below still runs and sets every density to 0.
  const bool read = ReadLines(path, lines);
  for (i32 r = 0; r < fog.Rows(); ++r) {
    const size_t below = r + 1 < fog.Rows() ? size_t(r + 1) : size_t(r);
    for (i32 k = 0; k < fog.Columns(); ++k) {
      fog.SetVertexAlpha(r, 2 * k, Density(lines, size_t(r), size_t(k)), false);
      fog.SetVertexAlpha(r, 2 * k + 1, Density(lines, below, size_t(k)), false);
    }
  }
  return read;
}
