/*
 * Walks a point along a private copy of a path by adding to a fraction of the current segment. The
 * step per ms depends on the segment's length, so it is worked out anew at each segment start to
 * keep the speed even. StartWalk must come before Advance, and the position is blended from the
 * two end points of the segment.
 */
#include "game/map/paths/path_follower.h"

#include <cmath>

#include "engine/gr/grprim.h"

namespace {

i32 DistanceBetween(Point a, Point b) {
  const i64 dx = i64(b.x) - a.x;
  const i64 dy = i64(b.y) - a.y;
  // Truncated to whole px: (0, 0) to (3, 3) gives 4.
  return i32(std::sqrt(f64(dx * dx + dy * dy)));
}

}  // namespace

void cPathFollower::StartWalk(const Path& points, f32 walkSpeed) {
  finished = 0;
  CopyFrom(path, points);
  speed = walkSpeed;
  // StartNextSegment counts up first, so the walk begins at segment 0.
  segment = -1;
  StartNextSegment();
}

void cPathFollower::StartNextSegment() {
  segment += 1;
  if (segment + 1 >= path.Count()) {
    finished = 1;
    return;
  }
  fraction = 0.0f;
  const i32 length = SegmentLength();
  if (f32(length) > 0.001f) {
    // 50 px at 0.1 px per ms gives a step of 0.002, which is 500 ms for the segment.
    step = (1.0f / f32(length)) * speed;
  } else {
    finished = 1;
  }
}

bool cPathFollower::Advance(i32 dt) {
  if (finished != 0) return true;
  fraction += step * f32(dt);
  if (fraction < 1.0f) return false;
  // Four points make segments 0 to 2, so a next one exists only while segment is below 2.
  if (segment < path.Count() - 2) {
    StartNextSegment();
    return true;
  }
  finished = 1;
  fraction = 1.0f;  // the walk ends on the last point, not beyond it
  return true;
}

FloatPoint cPathFollower::GetPosition() const {
  const Point a = path.At(segment);
  const Point b = path.At(segment + 1);
  const f32 rest = 1.0f - fraction;
  return {rest * f32(a.x) + fraction * f32(b.x), rest * f32(a.y) + fraction * f32(b.y)};
}

i32 cPathFollower::SegmentLength() const { return DistanceBetween(path.At(segment), path.At(segment + 1)); }

void cPathFollower::SetSpeed(f32 newSpeed) {
  if (newSpeed <= 0.00001f) {
    // speed stays as it was; the zero step is what marks the walker as stopped.
    step = 0.0f;
    return;
  }
  if (speed > 0.00001f && step > 0.0f) {
    // The step scales with the speed and fraction is untouched, so the point does not jump: 0.002
    // at 0.1 becomes 0.004 at 0.2.
    step = step * newSpeed / speed;
  } else {
    // A walker that was stopped: the step follows from the segment's length.
    const i32 length = SegmentLength();
    step = f32(length) > 0.001f ? (1.0f / f32(length)) * newSpeed : 0.0f;
  }
  speed = newSpeed;
}

void cPathFollower::DrawDebug() const {
  const u32 red = MakeColor(255, 0, 0, 255);
  for (i32 i = 0; i + 1 < path.Count(); ++i) {
    const Point a = path.At(i);
    const Point b = path.At(i + 1);
    grDrawLine(a.x, a.y, b.x, b.y, red);
  }
}
