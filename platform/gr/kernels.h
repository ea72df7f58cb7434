#pragma once
// Span kernels: shade a run of pixels on one row. One set per instruction level, all bit-identical.
#include <cstdint>

#include "platform/gr/setup.h"
#include "platform/gr/shade_state.h"

namespace plat::gr {

enum class SimdLevel { kScalar, kSse2, kAvx2, kAvx512 };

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
  int room = 0;                  // pixels from dst to the end of its row (at least count)
};

// The common pipelines with their own kernels: stage 0 = texture, optionally modulated by a flat
// diffuse colour (colour and alpha separately), no stage 1, no specular, blending off or one of
// the three factor pairs, alpha test off or GREATER. Number: modColour | modAlpha << 1 |
// blend << 2 (0 off, 1 SRCALPHA/INVSRCALPHA, 2 SRCALPHA/ONE, 3 ONE/ONE) | test << 4.
// With kFastDiffuse set the stages give the (possibly Gouraud) diffuse colour alone, no texture.
constexpr int kFastDiffuse = 32;
int fastProgram(const ShadeState& st, const TriSetup& tri);
// The same for triangles without a specular term, with flat or shaded diffuse colours.
int fastProgramOf(const ShadeState& st, bool flatDiffuse);
// Stage 0 gives the texture's colour (perhaps modulated) and the diffuse alpha (alpha op
// DISABLE), and the blend reads no source alpha (off or ONE/ONE): where one flat diffuse alpha
// passes the test, the pixels are those of this textured program without the test; -1 otherwise.
int untestedProgram(const ShadeState& st);
using SpanFn = void (*)(const SpanArgs&);

// A whole triangle whose spans all take the general kernel.
struct TriangleJob {
  const ShadeState* st;
  const TriSetup* tri;
  int fast;
  const FixedPoint* p;
  Scissor sc;
  std::uint32_t* pixels;
  int pitch, width;
  // quad: the planes of the second triangle p1 p2 p3 when they differ from tri's (then only in
  // the stage-0 texture coordinates, with the same fast program); null when tri holds for both.
  const TriSetup* second = nullptr;
};
using TriangleFn = void (*)(const TriangleJob&);

// The pixel rectangle [x0, x1) x [y0, y1) of one plane set, every row a span of the general kernel.
struct RectJob {
  const ShadeState* st;
  const TriSetup* tri;
  int fast;
  int x0, x1, y0, y1;
  std::uint32_t* pixels;
  int pitch, width;
};
using RectFn = void (*)(const RectJob&);

// An axis-aligned rectangle cut by its diagonal into two triangles with their own planes: on
// each row the pixels left of split(y) take `left`, the others `right`; split(y) = ceil(N(y) / d)
// with N(y0) = n0 and N growing by k per row (the diagonal's edge function, top-left rule).
struct SplitRectJob {
  const ShadeState* st;
  const TriSetup* left;
  const TriSetup* right;
  int fastLeft, fastRight;
  int x0, x1, y0, y1;
  std::int64_t n0, d, k;
  std::uint32_t* pixels;
  int pitch, width;
};
using SplitRectFn = void (*)(const SplitRectJob&);

// Split rectangles on the same rows, each starting at the column where the one before ends (a
// band of a strip: fog, gradients), all with one diffuse-only fast program; drawn row by row.
struct BandJob {
  const SplitRectJob* rects;
  int count;             // 1..kBandMax
  std::uint32_t* row;    // room for the target's width + kBandRowSlack colours
};
constexpr int kBandRowSlack = 32;  // two vectors of the widest level
constexpr int kBandMax = 32;
using BandFn = void (*)(const BandJob&);

struct Kernels {
  SpanFn general;  // every attribute interpolated per pixel
  SpanFn aligned;  // stage 0 reads consecutive texels of one row, flat colours, no stage 1
  TriangleFn triangle;
  TriangleFn quad;  // both triangles p0 p1 p2 and p1 p2 p3 of a quad, row by row
  RectFn rect;      // the rows of a rectangle, each as general would shade it
  SplitRectFn splitRect;
  BandFn band;
};

// The rows of a split rectangle as spans of the general kernel (every level's fallback).
void splitRectBySpans(const SplitRectJob& j, SpanFn general);

const Kernels& kernelsScalar();
const Kernels& kernelsSse2();
const Kernels& kernelsAvx2();
const Kernels& kernelsAvx512();
const Kernels& kernels(SimdLevel level);

}  // namespace plat::gr
