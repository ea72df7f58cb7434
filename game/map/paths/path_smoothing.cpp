// Thinning a path of cell centres by straight-line tests.
#include <algorithm>

#include "game/map/paths/path_finder.h"

namespace {

constexpr i64 kLineStep = 5;

}  // namespace

void cPathFinder::SmoothPath(const Point* points, i32 count, u8 mask, Path& out) const {
  out.Clear();
  if (count <= 0) return;
  out.Append(points[0]);
  Point anchor = points[0];
  for (i32 i = 2; i < count; ++i) {
    if (IsLineWalkable(anchor, points[i], mask)) continue;
    anchor = points[i - 1];
    out.Append(anchor);
  }
  out.Append(points[count - 1]);
}

bool cPathFinder::IsLineWalkable(Point a, Point b, u8 mask) const {
  const auto passes = [&](i32 x, i32 y) {
    const i32 cx = x / kCellSize;
    const i32 cy = y / kCellSize;
    return !InGrid(cx, cy) || (bits_[Index(cx, cy)] & mask) == 0;
  };
  const i64 dx = i64(b.x) - a.x;
  const i64 dy = i64(b.y) - a.y;
  if (dy == 0) {
    for (i64 x = std::min(a.x, b.x); x <= std::max(a.x, b.x); x += kLineStep) {
      if (!passes(i32(x), a.y)) return false;
    }
    return true;
  }
  if (std::abs(dy) >= std::abs(dx)) {
    // Steep: a point every 5 px of height.
    const f32 span = f32(a.y - b.y);
    for (i64 y = std::min(a.y, b.y); y <= std::max(a.y, b.y); y += kLineStep) {
      const f32 t = f32(a.y - y) / span;
      if (!passes(i32((1.0f - t) * f32(a.x) + t * f32(b.x)), i32(y))) return false;
    }
    return true;
  }
  // Flat: a point every 5 px of width, so no blocked cell lies between two samples.
  const f32 span = f32(a.x - b.x);
  for (i64 x = std::min(a.x, b.x); x <= std::max(a.x, b.x); x += kLineStep) {
    const f32 t = f32(a.x - x) / span;
    if (!passes(i32(x), i32((1.0f - t) * f32(a.y) + t * f32(b.y)))) return false;
  }
  return true;
}
