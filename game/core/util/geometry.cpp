/*
 * Turns float positions into whole map points, tests line segments for contact and evaluates a
 * curve. The position helpers all pass through RoundCoordinate, so its limits hold for each point
 * they return. The rectangle test is four calls of the segment test. Nothing here keeps state.
 */
#include "game/core/util/geometry.h"

#include <cmath>

namespace {

// Rounded and held within +-2^24 (the map's coordinate range); NaN gives 0.
i32 RoundCoordinate(f32 v) {
  constexpr f32 kLimit = 16777216.0f;
  // The negated comparison is also true for NaN, so NaN leaves here as 0 and never reaches the
  // integer cast, where it would be undefined.
  if (!(v > -kLimit)) return v != v ? 0 : -16777216;
  if (!(v < kLimit)) return 16777216;
  return i32(std::nearbyint(v));
}

}  // namespace

Point RoundToPoint(f32 x, f32 y) { return {RoundCoordinate(x), RoundCoordinate(y)}; }

Point GetRoundedPosition(const FloatPoint& position) { return RoundToPoint(position.x, position.y); }

Point GetSupportPointPosition(const FloatPoint& position, const Point (&supports)[3], i32 i) {
  const Point offset = (i >= 0 && i < 3) ? supports[i] : Point{};
  return RoundToPoint(position.x + f32(offset.x), position.y + f32(offset.y));
}

bool SegmentsIntersect(i32 x1, i32 y1, i32 x2, i32 y2, i32 x3, i32 y3, i32 x4, i32 y4) {
  // Cross product of the two directions. It is near 0 for parallel segments, which return false
  // even when they overlap. For (0,0)-(10,0) and (5,-5)-(5,5), d is 100 and ua and ub are both
  // 0.5.
  const f32 d = f32(y4 - y3) * f32(x2 - x1) - f32(x4 - x3) * f32(y2 - y1);
  if (std::fabs(d) < 0.0001f) return false;
  const f32 ua = (f32(x4 - x3) * f32(y1 - y3) - f32(y4 - y3) * f32(x1 - x3)) / d;
  const f32 ub = (f32(x2 - x1) * f32(y1 - y3) - f32(y2 - y1) * f32(x1 - x3)) / d;
  return ua >= 0.0f && ua <= 1.0f && ub >= 0.0f && ub <= 1.0f;
}

bool SegmentHitsRect(i32 cx, i32 cy, i32 hw, i32 hh, i32 x3, i32 y3, i32 x4, i32 y4) {
  const i32 left = cx - hw;
  const i32 right = cx + hw;
  const i32 top = cy - hh;
  const i32 bottom = cy + hh;
  // Only the edges are tested, so a segment lying wholly inside the rectangle gives false.
  return SegmentsIntersect(left, top, right, top, x3, y3, x4, y4) ||
         SegmentsIntersect(right, top, right, bottom, x3, y3, x4, y4) ||
         SegmentsIntersect(left, bottom, right, bottom, x3, y3, x4, y4) ||
         SegmentsIntersect(left, top, left, bottom, x3, y3, x4, y4);
}

FloatPoint BezierPoint(const FloatPoint& start, const FloatPoint& control, const FloatPoint& end, f32 t) {
  const f32 u = 1.0f - t;
  // The three weights sum to 1; t = 0.5 gives 0.25, 0.5 and 0.25.
  const f32 a = u * u;
  const f32 b = 2.0f * t * u;
  const f32 c = t * t;
  return {start.x * a + control.x * b + end.x * c, start.y * a + control.y * b + end.y * c};
}
