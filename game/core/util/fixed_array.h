#pragma once
// A fixed array of N elements; a bad index yields the reset scratch element (bad_index.h).
#include "engine/sys/types.h"
#include "game/core/util/bad_index.h"

template <class T, u32 N>
class cFixedArray {
public:
  T& At(u32 i) {
    if (i >= N) return BadIndexElement<T>();
    return items_[i];
  }
  const T& At(u32 i) const { return const_cast<cFixedArray*>(this)->At(i); }
  T& operator[](u32 i) { return At(i); }
  const T& operator[](u32 i) const { return At(i); }
  static constexpr u32 Size() { return N; }

private:
  T items_[N]{};
};
