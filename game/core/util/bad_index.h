#pragma once
// What a bad index yields: one static element per element type, reset to its default value on
// every bad access, so that writing through one bad index never shows in a later bad read.
#include <memory>

template <class T>
T& BadIndexElement() {
  static thread_local T scratch{};
  std::destroy_at(&scratch);
  std::construct_at(&scratch);
  return scratch;
}
