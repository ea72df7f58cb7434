#pragma once
// The vector kernels of one instruction level, each entry compiled in a file of its own (made
// from kernel_unit.cpp.in by platform/CMakeLists.txt) so that a build compiles them side by side.
// The entries are defined in span_kernels.inl; kernelsSse2() and the others gather them.
#include "platform/gr/kernels.h"

namespace plat::gr {

struct Sse2;
struct Avx2;
struct Avx512;

template <class S>
struct VectorKernels {
  static SpanFn general();
  static SpanFn aligned();
  static TriangleFn triangle();
  static TriangleFn quad();
  static RectFn rect();
  static SplitRectFn splitRect();
  static BandFn band();

  static const Kernels& all() {
    static const Kernels k{general(), aligned(), triangle(), quad(), rect(), splitRect(), band()};
    return k;
  }
};

}  // namespace plat::gr
