/*
 * Walks point paths with cPathFollower in 25 ms updates and checks where the walker stands and
 * when it stops. StartWalk and SetSpeed set step to the speed divided by the current segment's
 * length. Advance adds step times the elapsed time to fraction and returns true once the segment
 * is used up; fraction then restarts at 0 and step is worked out for the next length. The end of
 * the walk also returns true, so finished tells the two apart.
 */
#include <gtest/gtest.h>

#include "game/map/paths/path_follower.h"
#include "tests/game/map/paths/ascii_grid.h"

namespace {

using testsupport::PathOf;

TEST(PathFollower, TenPixelsAtWalkingSpeed) {
  cPathFollower f;
  f.StartWalk(PathOf({{0, 0}, {10, 0}, {10, 20}}), 0.245f);
  EXPECT_EQ(f.segment, 0);
  // 0.245 px/ms over a 10 px segment gives 0.0245 per ms, so one update of 25 ms covers 0.6125 of
  // it.
  EXPECT_FLOAT_EQ(f.step, 0.0245f);
  EXPECT_FALSE(f.Advance(25));
  EXPECT_FLOAT_EQ(f.GetPosition().x, 6.125f);
  EXPECT_TRUE(f.Advance(25));  // fraction 1.225: the surplus is dropped
  EXPECT_EQ(f.finished, 0);
  EXPECT_EQ(f.segment, 1);
  EXPECT_EQ(f.fraction, 0.0f);
  EXPECT_EQ(f.GetPosition(), (FloatPoint{10.0f, 0.0f}));
  EXPECT_FLOAT_EQ(f.step, 0.01225f);
  EXPECT_EQ(f.SegmentLength(), 20);
  i32 updates = 0;
  while (!f.Advance(25)) ++updates;
  EXPECT_EQ(updates, 3);  // 20 px take four updates
  EXPECT_EQ(f.finished, 1);
  EXPECT_EQ(f.GetPosition(), (FloatPoint{10.0f, 20.0f}));  // on the last point, not past it
  EXPECT_TRUE(f.Advance(25));
}

struct EndCase {
  const char* name;
  Path path;
  i32 segmentsWalked;  // segment changes before the end
  FloatPoint end;
};

TEST(PathFollower, WalkEndTable) {
  const EndCase cases[] = {
      {"two equal points end at once", PathOf({{15, 15}, {15, 15}}), 0, {15.0f, 15.0f}},
      {"a zero-length segment ends the walk there", PathOf({{0, 0}, {20, 0}, {20, 0}, {40, 0}}), 0, {20.0f, 0.0f}},
      {"one point", PathOf({{7, 8}}), 0, {7.0f, 8.0f}},
      {"a short last segment", PathOf({{0, 0}, {30, 40}, {31, 40}}), 1, {31.0f, 40.0f}},
  };
  for (const EndCase& c : cases) {
    cPathFollower f;
    f.StartWalk(c.path, 0.245f);
    i32 changes = 0;
    for (i32 i = 0; i < 100 && f.finished == 0; ++i) {
      // The call that ends the walk returns true as well and must not count as a segment change.
      if (f.Advance(25) && f.finished == 0) ++changes;
    }
    EXPECT_EQ(f.finished, 1) << c.name;
    EXPECT_EQ(changes, c.segmentsWalked) << c.name;
    EXPECT_EQ(f.GetPosition(), c.end) << c.name;
  }
}

TEST(PathFollower, WalksOnAcrossTheHeapMove) {
  cPathFollower f;
  // The first 299 points need no heap block; the 300th moves the path there and the 601st doubles
  // the capacity.
  for (i32 i = 0; i < 299; ++i) f.AppendPoint({i * 10, 0});
  EXPECT_FALSE(f.path.OnHeap());
  f.AppendPoint({2990, 0});
  EXPECT_TRUE(f.path.OnHeap());
  EXPECT_EQ(f.path.HeapCapacity(), 600);
  EXPECT_EQ(f.GetPointCount(), 300);
  for (i32 i = 300; i < 601; ++i) f.AppendPoint({i * 10, 0});
  EXPECT_EQ(f.path.HeapCapacity(), 1200);
  Path copy;
  CopyFrom(copy, f.path);
  cPathFollower walker;
  walker.StartWalk(copy, 0.4f);  // 10 px in one update
  i32 updates = 0;
  while (!walker.Advance(25) || walker.finished == 0) {
    ++updates;
    // These two indices lie on either side of the move to the heap. With fraction at 0 the
    // position is the segment's first point.
    if (walker.segment == 298 || walker.segment == 299) {
      EXPECT_FLOAT_EQ(walker.GetPosition().x, walker.segment * 10.0f);
    }
  }
  EXPECT_EQ(updates, 599);
  EXPECT_EQ(walker.GetPosition(), (FloatPoint{6000.0f, 0.0f}));
  EXPECT_EQ(walker.path.At(600), (Point{6000, 0}));
  EXPECT_EQ(walker.path.At(601), (Point{0, 0}));  // a bad index reads the default point
  walker.Release();
  EXPECT_EQ(walker.GetPointCount(), 0);
}

TEST(PathFollower, SetSpeedKeepsThePlace) {
  cPathFollower f;
  f.StartWalk(PathOf({{0, 0}, {100, 0}, {100, 10}}), 0.245f);
  f.fraction = 0.5f;
  f.SetSpeed(0.11f);
  EXPECT_EQ(f.fraction, 0.5f);
  EXPECT_FLOAT_EQ(f.step, 0.0011f);
  EXPECT_EQ(f.speed, 0.11f);
  // Counting from 1 includes the call that ends the segment: at 2.75 px per update the remaining
  // 50 px need 19 updates.
  i32 updates = 1;
  while (!f.Advance(25)) ++updates;
  EXPECT_EQ(updates, 19);  // 50 px at 0.11 px/ms: 454.5 ms
  f.SetSpeed(0.0f);  // stops, and keeps the speed
  EXPECT_EQ(f.step, 0.0f);
  EXPECT_EQ(f.speed, 0.11f);
  EXPECT_FALSE(f.Advance(25));
  f.SetSpeed(0.2f);  // walks again
  EXPECT_FLOAT_EQ(f.step, 0.02f);
}

TEST(PathFollower, StartWalkFromAStandstill) {
  cPathFollower f;
  f.StartWalk(PathOf({{0, 0}, {50, 0}}), 0.0f);
  EXPECT_EQ(f.step, 0.0f);
  f.SetSpeed(0.5f);
  EXPECT_FLOAT_EQ(f.step, 0.01f);
}

}  // namespace
