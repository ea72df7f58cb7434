#pragma once
// Point and segment helpers shared by map objects.
#include "engine/sys/types.h"

struct Point {
  i32 x = 0;
  i32 y = 0;
  bool operator==(const Point&) const = default;
};

struct FloatPoint {
  f32 x = 0.0f;
  f32 y = 0.0f;
  bool operator==(const FloatPoint&) const = default;
};

// Each coordinate rounded to the nearest integer, ties to even.
Point RoundToPoint(f32 x, f32 y);
// A map object's float position, rounded.
Point GetRoundedPosition(const FloatPoint& position);
// The position plus support offset i, rounded; an i outside 0..2 adds nothing.
Point GetSupportPointPosition(const FloatPoint& position, const Point (&supports)[3], i32 i);
// True when the segments (x1,y1)-(x2,y2) and (x3,y3)-(x4,y4) meet, end points included.
bool SegmentsIntersect(i32 x1, i32 y1, i32 x2, i32 y2, i32 x3, i32 y3, i32 x4, i32 y4);
// True when the segment crosses an edge of the rectangle of centre (cx, cy), half sizes hw, hh.
bool SegmentHitsRect(i32 cx, i32 cy, i32 hw, i32 hh, i32 x3, i32 y3, i32 x4, i32 y4);
FloatPoint BezierPoint(const FloatPoint& start, const FloatPoint& control, const FloatPoint& end, f32 t);
