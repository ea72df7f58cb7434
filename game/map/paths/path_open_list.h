#pragma once
// The open list of the grid search: a binary min-heap on f whose entries know their cell, and
// whose cells know their place in it, so finding and updating a cell's entry costs nothing.
// Ties are kept as the search's results depend on them: an entry moves up only past a strictly
// greater f, and on the way down equal children give way to the right one.
#include <memory>

#include "engine/sys/types.h"

// The search state of one grid cell that the search touched; eight bytes, as the heap's moves
// and the neighbour checks read and write them at random. h is the open entry's f less g.
struct cPathCell {
  i32 g = 0;
  i32 openIndex = -1;  // place in the open list, or kClosed once expanded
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
  // The moves work on local copies of the block and the count: the cells' stores could
  // otherwise alias them and force a reload per step.
  static void Place(cPathOpenEntry* entries, i32 i, const cPathOpenEntry& e, cPathCell* cells) {
    entries[i] = e;
    cells[e.cell].openIndex = i;
  }

  void MoveUp(i32 i, cPathOpenEntry e, cPathCell* cells) {
    cPathOpenEntry* const entries = entries_.get();
    while (i > 0) {
      const i32 parent = (i - 1) / 2;
      const cPathOpenEntry p = entries[parent];
      if (p.f <= e.f) break;
      Place(entries, i, p, cells);
      i = parent;
    }
    Place(entries, i, e, cells);
  }

  // While both children exist the choice between them is a select, not a branch: which of two
  // close f values is smaller is a coin toss the branch predictor loses.
  void MoveDown(cPathOpenEntry e, cPathCell* cells) {
    cPathOpenEntry* const entries = entries_.get();
    const i32 count = count_;
    i32 i = 0;
    for (;;) {
      const i32 right = 2 * i + 2;
      if (right >= count) break;
      const i32 child = right - i32(entries[right - 1].f < entries[right].f);
      const cPathOpenEntry c = entries[child];
      if (!(c.f < e.f)) {
        Place(entries, i, e, cells);
        return;
      }
      Place(entries, i, c, cells);
      i = child;
    }
    const i32 left = 2 * i + 1;
    if (left < count && entries[left].f < e.f) {
      Place(entries, i, entries[left], cells);
      i = left;
    }
    Place(entries, i, e, cells);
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
