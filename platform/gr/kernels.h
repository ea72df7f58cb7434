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
  int fast = -1;                 // a fastProgram number, or -1
  int rows = 1;                  // aligned kernels: this many rows, each one texture row further
  int dstPitch = 0, texPitch = 0;  // pixels
};

// The common pipelines with their own kernels: stage 0 = texture, optionally modulated by a flat
// diffuse colour (colour and alpha separately), no stage 1, no specular, blending off or one of
// the three factor pairs, alpha test off or GREATER. Number: modColour | modAlpha << 1 |
// blend << 2 (0 off, 1 SRCALPHA/INVSRCALPHA, 2 SRCALPHA/ONE, 3 ONE/ONE) | test << 4.
constexpr int kFastPrograms = 32;
int fastProgram(const ShadeState& st, const TriSetup& tri);
using SpanFn = void (*)(const SpanArgs&);

// A whole triangle whose spans all take the general kernel.
struct TriangleJob {
  const ShadeState* st;
  const TriSetup* tri;
  int fast;
  const FixedPoint* p;
  Scissor sc;
  std::uint32_t* pixels;
  int pitch;
};
using TriangleFn = void (*)(const TriangleJob&);

struct Kernels {
  SpanFn general;  // every attribute interpolated per pixel
  SpanFn aligned;  // stage 0 reads consecutive texels of one row, flat colours, no stage 1
  TriangleFn triangle;
};

const Kernels& kernelsScalar();
const Kernels& kernelsSse2();
const Kernels& kernelsAvx2();
const Kernels& kernels(SimdLevel level);

}  // namespace plat::gr
