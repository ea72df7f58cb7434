#pragma once
// An array with inline slots (N - 1 used) that moves to a heap array, for good, when the N-th
// element is added. A bad index yields the reset scratch element (bad_index.h).
#include "engine/sys/types.h"
#include "game/core/util/bad_index.h"
#include "game/core/util/grow_array.h"
#include "game/core/util/random_lcg.h"

template <class T, i32 N>
class cSmallVector {
  static_assert(N >= 2, "a small vector needs at least one inline slot");

public:
  void Append(const T& value) {
    if (onHeap_ != 0) {
      heap_.Append(value);
      return;
    }
    if (inlineCount_ == N - 1) {
      heap_.Reserve(2 * N);
      AssignPointerArray(heap_, inline_, inlineCount_);
      heap_.Append(value);
      onHeap_ = 1;
      return;
    }
    inline_[inlineCount_] = value;
    inlineCount_ += 1;
  }

  i32 Count() const { return onHeap_ != 0 ? heap_.Count() : inlineCount_; }

  T& At(i32 i) {
    if (onHeap_ != 0) return heap_.At(i);
    if (i < 0 || i >= inlineCount_) return BadIndexElement<T>();
    return inline_[i];
  }
  const T& At(i32 i) const { return const_cast<cSmallVector*>(this)->At(i); }
  T& operator[](i32 i) { return At(i); }
  const T& operator[](i32 i) const { return At(i); }

  // Removes element i keeping the order; returns i, or -1 for a bad index.
  i32 RemoveAt(i32 i) {
    if (onHeap_ != 0) return heap_.RemoveAt(i);
    if (i < 0 || i >= inlineCount_) return -1;
    for (i32 k = i; k + 1 < inlineCount_; ++k) inline_[k] = inline_[k + 1];
    inlineCount_ -= 1;
    inline_[inlineCount_] = T{};
    return i;
  }

  i32 IndexOf(const T& value) const {
    for (i32 i = 0; i < Count(); ++i) {
      if (At(i) == value) return i;
    }
    return -1;
  }

  // Count = 0; a heap vector stays on the heap.
  void Clear() {
    if (onHeap_ != 0) {
      heap_.Clear();
      return;
    }
    for (i32 i = 0; i < inlineCount_; ++i) inline_[i] = T{};
    inlineCount_ = 0;
  }

  // Each of the first n elements, in order, swapped with element RandInt (n) of the game's
  // generator, or of the one given.
  void Shuffle(i32 n) { Shuffle(n, RandomLcg()); }
  void Shuffle(i32 n, cRandomLcg& random) {
    if (n > Count()) n = Count();
    for (i32 i = 0; i < n; ++i) {
      const i32 j = random.RandInt(n);
      T held = At(i);
      At(i) = At(j);
      At(j) = held;
    }
  }

  bool OnHeap() const { return onHeap_ != 0; }
  i32 HeapCapacity() const { return heap_.Capacity(); }

private:
  T inline_[N]{};
  i32 inlineCount_ = 0;
  u32 onHeap_ = 0;
  cGrowArray<T> heap_;
};
