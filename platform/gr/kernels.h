#pragma once
// Span kernels: shade a run of pixels on one row. One set per instruction level, all bit-identical.
#include <cstdint>

#include "platform/gr/setup.h"
#include "platform/gr/shade_state.h"

namespace plat::gr {

enum class SimdLevel { kScalar, kSse2, kAvx2 };

// The best level this processor runs.
SimdLevel detectSimd();
// The level in use (the best one unless a test chose another; never above the best).
SimdLevel activeSimd();
void setSimd(SimdLevel level);

struct SpanArgs {
  const ShadeState* st;
  const TriSetup* tri;
  int y, x0, count;
  std::uint32_t* dst;            // first pixel of the span
  const std::uint32_t* texRow;   // aligned kernels: the stage-0 texel under the first pixel
};
using SpanFn = void (*)(const SpanArgs&);

struct Kernels {
  SpanFn general;  // every attribute interpolated per pixel
  SpanFn aligned;  // stage 0 reads consecutive texels of one row, flat colours, no stage 1
};

const Kernels& kernelsScalar();
const Kernels& kernelsSse2();
const Kernels& kernelsAvx2();
const Kernels& kernels(SimdLevel level);

}  // namespace plat::gr
