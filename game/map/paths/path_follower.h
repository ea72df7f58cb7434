#pragma once
// Moves a point along a path at a constant speed, one segment after the other. The owner starts
// a walk, calls Advance every update and reads the position.
#include "game/core/util/geometry.h"
#include "game/map/paths/path.h"

struct cPathFollower {
  Path path;
  f32 fraction = 0.0f;  // share of the current segment walked, 0 .. 1
  f32 step = 0.0f;      // fraction gained per ms: speed / segment length
  i32 segment = 0;      // index of the segment's first point
  f32 speed = 0.0f;     // px per ms
  u8 finished = 0;      // the walk has ended, or no segment could start

  void AppendPoint(Point p) { path.Append(p); }
  i32 GetPointCount() const { return path.Count(); }
  // Frees the points' heap part; the path is empty afterwards.
  void Release() { path = Path{}; }

  // Restarts on a copy of the points at the given speed, with segment 0 under way.
  void StartWalk(const Path& points, f32 walkSpeed);
  // Goes on to the next segment; the walk ends when there is none or it has no length.
  void StartNextSegment();
  // Walks dt ms. True when a segment ended: with finished set the walk is over (the position is
  // then the last point), otherwise the next segment has begun. The surplus is dropped.
  bool Advance(i32 dt);
  FloatPoint GetPosition() const;
  // Length in whole px of the current segment.
  i32 SegmentLength() const;
  // Goes on at the new speed from the same place in the segment; a speed of 0.00001 or less
  // stops the walker and keeps the old speed, and a later speed starts it again.
  void SetSpeed(f32 newSpeed);
  // The path as red lines.
  void DrawDebug() const;
};
