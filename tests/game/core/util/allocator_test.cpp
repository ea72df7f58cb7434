/*
 * Pins down the arena and heap allocators and the geometry helpers with fixed numbers. The arena
 * tests read the distance between pointers, Used and BlockCount to show how requests are rounded
 * and when a new block begins. The geometry tests cover halves in rounding, segments that touch or
 * run parallel, and the ends and middle of a curve.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "game/core/util/allocator.h"
#include "game/core/util/geometry.h"

namespace {

// 10 bytes round up to 12, so b starts 12 after a. The single byte rounds up to 4, which makes 16
// used.
TEST(ArenaAllocator, RoundsToTheAlignment) {
  cArenaAllocator arena(50000, 4);
  u8* a = static_cast<u8*>(arena.Alloc(10));
  u8* b = static_cast<u8*>(arena.Alloc(1));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(b - a, 12);
  EXPECT_EQ(arena.Used(), 16u);
  EXPECT_EQ(arena.BlockCount(), 1);
}

TEST(ArenaAllocator, BlockRollover) {
  cArenaAllocator arena(50000, 4);
  // A request as large as the block is refused and adds no block, as the count of 1 below shows,
  // while 49996 still fits.
  EXPECT_EQ(arena.Alloc(50000), nullptr);
  u8* first = static_cast<u8*>(arena.Alloc(49996));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(arena.BlockCount(), 1);
  // 49996 + 4 would fill the block to exactly 50000, yet it opens a second one. Used then counts
  // the current block only, so it reads 4.
  u8* next = static_cast<u8*>(arena.Alloc(4));
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(arena.BlockCount(), 2);
  EXPECT_EQ(arena.Used(), 4u);
  EXPECT_FALSE(next >= first && next < first + 50000);
  // Freeing a piece of the arena gives no room back: Used stays at 4.
  arena.Free(next);
  EXPECT_EQ(arena.Used(), 4u);
}

TEST(ArenaAllocator, HeapAllocatorRoundTrip) {
  cAllocator heap;
  void* p = heap.Alloc(64);
  ASSERT_NE(p, nullptr);
  heap.Free(p);
}

TEST(Geometry, Rounding) {
  // Halves go to the even neighbour: 2.5 becomes 2, 3.5 becomes 4 and -1.5 becomes -2.
  EXPECT_EQ(RoundToPoint(2.5f, 3.5f), (Point{2, 4}));
  EXPECT_EQ(RoundToPoint(-1.5f, 0.49f), (Point{-2, 0}));
  const Point supports[3] = {{10, 0}, {0, -5}, {3, 3}};
  const FloatPoint position{100.4f, 50.6f};
  EXPECT_EQ(GetRoundedPosition(position), (Point{100, 51}));
  // The position rounds to (100, 51) and support 1 adds (0, -5), giving (100, 46). Index 3 is past
  // the three supports and adds nothing.
  EXPECT_EQ(GetSupportPointPosition(position, supports, 1), (Point{100, 46}));
  EXPECT_EQ(GetSupportPointPosition(position, supports, 3), (Point{100, 51}));
}

struct SegmentCase {
  // Two segments as x and y of each end: the first four numbers are one segment, the last four the
  // other.
  i32 s[8];
  bool hit;
};

TEST(Geometry, SegmentsIntersectTable) {
  const SegmentCase cases[] = {
      {{0, 0, 10, 10, 0, 10, 10, 0}, true},   // crossing
      {{0, 0, 10, 0, 10, 0, 20, 5}, true},    // touching at an end point
      {{0, 0, 10, 0, 0, 5, 10, 5}, false},    // parallel
      {{0, 0, 10, 0, 0, 0, 10, 0}, false},    // collinear counts as parallel
      {{0, 0, 4, 4, 5, 0, 10, -5}, false},    // lines meet outside the segments
      {{0, 0, 0, 0, 0, 0, 5, 5}, false},      // degenerate
  };
  for (const SegmentCase& c : cases) {
    const i32* s = c.s;
    EXPECT_EQ(SegmentsIntersect(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7]), c.hit)
        << s[0] << "," << s[1] << "-" << s[2] << "," << s[3] << " / " << s[4] << "," << s[5] << "-" << s[6]
        << "," << s[7];
  }
}

// A hit means crossing a side of the rectangle around the centre (50, 50), so a segment that stays
// within it does not count.
TEST(Geometry, SegmentHitsRect) {
  EXPECT_FALSE(SegmentHitsRect(50, 50, 10, 10, 45, 45, 55, 55));  // wholly inside
  EXPECT_TRUE(SegmentHitsRect(50, 50, 10, 10, 50, 50, 50, 100));  // leaves through the bottom
  EXPECT_TRUE(SegmentHitsRect(50, 50, 10, 10, 0, 50, 100, 50));   // passes through
  EXPECT_FALSE(SegmentHitsRect(50, 50, 10, 10, 0, 0, 100, 0));    // misses above
}

TEST(Geometry, BezierPoint) {
  const FloatPoint a{0.0f, 0.0f}, c{10.0f, 20.0f}, b{20.0f, 0.0f};
  EXPECT_EQ(BezierPoint(a, c, b, 0.0f), a);
  EXPECT_EQ(BezierPoint(a, c, b, 1.0f), b);
  // The middle argument only pulls the curve. At 0.5 the weights are 1/4, 1/2 and 1/4, so y is 20
  // / 2 = 10 and the curve stays below c.
  EXPECT_EQ(BezierPoint(a, c, b, 0.5f), (FloatPoint{10.0f, 10.0f}));
}

}  // namespace
