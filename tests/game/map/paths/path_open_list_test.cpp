/*
 * Checks the binary heap that hands the path search its cell with the smallest f. The order among
 * equal entries is pinned because it decides which of several equally cheap routes is found. Each
 * push, pop or decrease must also write an entry's heap place to its cell's openIndex, since
 * Decrease is called with that index.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/map/paths/path_open_list.h"

namespace {

struct HeapCase {
  const char* name;
  std::vector<i32> pushes;    // f of cell i
  std::vector<i32> heap;      // cells in heap order after the pushes
  std::vector<i32> popOrder;  // cells as popped
};

// In the third case the pop of cell 0 moves cell 3, with f 9, to the top; both children have 4,
// and the right one, cell 2, rises. In the last case the moved entry equals its child and stays on
// top, so cell 3 comes out before cell 1.
const HeapCase kHeapCases[] = {
    {"equal entry stays below its parent", {5, 5}, {0, 1}, {0, 1}},
    {"smaller entry moves up past a greater one", {5, 5, 3}, {2, 1, 0}, {2, 0, 1}},
    {"equal children give way to the right one", {1, 4, 4, 9}, {0, 1, 2, 3}, {0, 2, 1, 3}},
    {"smaller left child is taken", {1, 3, 4, 9}, {0, 1, 2, 3}, {0, 1, 2, 3}},
    {"moved entry equal to a child stops", {1, 6, 7, 6}, {0, 1, 2, 3}, {0, 3, 1, 2}},
};

TEST(PathOpenList, TieTable) {
  for (const HeapCase& c : kHeapCases) {
    std::vector<cPathCell> cells(c.pushes.size());
    cPathOpenList open;
    for (size_t i = 0; i < c.pushes.size(); ++i) open.Push(c.pushes[i], i32(i), cells.data());
    std::vector<i32> heap;
    for (i32 i = 0; i < open.Count(); ++i) {
      heap.push_back(open.At(i).cell);
      EXPECT_EQ(cells[size_t(open.At(i).cell)].openIndex, i) << c.name;
    }
    EXPECT_EQ(heap, c.heap) << c.name;
    std::vector<i32> popped;
    while (!open.Empty()) popped.push_back(open.Pop(cells.data()).cell);
    EXPECT_EQ(popped, c.popOrder) << c.name;
  }
}

TEST(PathOpenList, DecreaseMovesUpAndKeepsPlaces) {
  std::vector<cPathCell> cells(5);
  cPathOpenList open;
  for (i32 i = 0; i < 5; ++i) open.Push(10 + i, i, cells.data());
  // Cell 4 rises from place 4 past cell 1, whose f is 11.
  open.Decrease(cells[4].openIndex, 10, cells.data());  // equal to the root: stops below it
  EXPECT_EQ(open.At(0).cell, 0);
  EXPECT_EQ(open.At(1).cell, 4);
  open.Decrease(cells[3].openIndex, 2, cells.data());
  EXPECT_EQ(open.At(0).cell, 3);
  for (i32 i = 0; i < open.Count(); ++i) EXPECT_EQ(cells[size_t(open.At(i).cell)].openIndex, i);
}

TEST(PathOpenList, GrowsByDoublingFromAHundred) {
  std::vector<cPathCell> cells(250);
  cPathOpenList open;
  EXPECT_EQ(open.Capacity(), 100);
  // Each push is smaller than all before it and climbs to the top, while the capacity grows from
  // 100 to 200 to 400.
  for (i32 i = 0; i < 250; ++i) open.Push(250 - i, i, cells.data());
  EXPECT_EQ(open.Capacity(), 400);
  for (i32 f = 1; f <= 250; ++f) EXPECT_EQ(open.Pop(cells.data()).f, f);
  open.Clear();
  EXPECT_EQ(open.Capacity(), 400);
}

}  // namespace
