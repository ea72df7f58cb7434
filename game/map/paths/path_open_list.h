#pragma once
// The open list of the grid search: a binary min-heap on f whose entries know their cell, and
// whose cells know their place in it, so finding and updating a cell's entry costs nothing.
// Ties are kept as the search's results depend on them: an entry moves up only past a strictly
// greater f, and on the way down equal children give way to the right one.
#include <memory>

#include "engine/sys/types.h"

// The search state of one grid cell, valid while stamp equals the current search's.
struct cPathCell {
  u32 stamp = 0;
  i32 g = 0;
  i32 h = 0;
  i32 parent = -1;     // cell index; -1 none
  i32 openIndex = -1;  // place in the open list, or kClosed once expanded
  i16 x = 0;
  i16 y = 0;
  static constexpr i32 kClosed = -1;
};

struct cPathOpenEntry {
  i32 f;
  i32 cell;
};

class cPathOpenList {
public:
  static constexpr i32 kInitialCapacity = 100;

  cPathOpenList() { Grow(kInitialCapacity); }

  // Empties the list; its storage is kept.
  void Clear() { count_ = 0; }
  bool Empty() const { return count_ == 0; }
  i32 Count() const { return count_; }
  i32 Capacity() const { return capacity_; }
  const cPathOpenEntry& At(i32 i) const { return entries_[i]; }

  // Appends the cell's entry and moves it up.
  void Push(i32 f, i32 cell, cPathCell* cells) {
    if (count_ == capacity_) Grow(capacity_ == 0 ? 1 : capacity_ * 2);
    count_ += 1;
    MoveUp(count_ - 1, {f, cell}, cells);
  }

  // Gives the entry at i the smaller f and moves it up.
  void Decrease(i32 i, i32 f, cPathCell* cells) { MoveUp(i, {f, entries_[i].cell}, cells); }

  // Takes the root; the last entry goes to the root and moves down. The list must not be empty.
  cPathOpenEntry Pop(cPathCell* cells) {
    const cPathOpenEntry root = entries_[0];
    count_ -= 1;
    if (count_ > 0) MoveDown(entries_[count_], cells);
    return root;
  }

private:
  // A heap of at most 2^22 cells is 22 levels deep, so a move never needs a step limit.
  void Place(i32 i, const cPathOpenEntry& e, cPathCell* cells) {
    entries_[i] = e;
    cells[e.cell].openIndex = i;
  }

  void MoveUp(i32 i, cPathOpenEntry e, cPathCell* cells) {
    while (i > 0) {
      const i32 parent = (i - 1) / 2;
      if (entries_[parent].f <= e.f) break;
      Place(i, entries_[parent], cells);
      i = parent;
    }
    Place(i, e, cells);
  }

  void MoveDown(cPathOpenEntry e, cPathCell* cells) {
    i32 i = 0;
    for (;;) {
      const i32 left = 2 * i + 1;
      if (left >= count_) break;
      const i32 right = left + 1;
      i32 child = left;
      if (right < count_ && !(entries_[left].f < entries_[right].f)) child = right;
      if (!(entries_[child].f < e.f)) break;
      Place(i, entries_[child], cells);
      i = child;
    }
    Place(i, e, cells);
  }

  void Grow(i32 capacity) {
    std::unique_ptr<cPathOpenEntry[]> block(new cPathOpenEntry[size_t(capacity)]);
    for (i32 i = 0; i < count_; ++i) block[i] = entries_[i];
    entries_ = std::move(block);
    capacity_ = capacity;
  }

  std::unique_ptr<cPathOpenEntry[]> entries_;
  i32 capacity_ = 0;
  i32 count_ = 0;
};
