#pragma once
// Triangle setup: attribute planes in fixed point and the exact coverage of pixel rows.
#include <cmath>
#include <cstdint>

#include "platform/gr/shade_state.h"

namespace plat::gr {

// A vertex as the rasteriser sees it: screen position, colours, texture coordinates per set.
struct RasterVertex {
  float x, y;
  std::uint32_t diffuse, specular;
  float tc[2][2];
};

// value(px, py) = base + dx * px + dy * py, 16.16 fixed point, exact in 64 bits.
struct Plane {
  std::int64_t base = 0;
  std::int32_t dx = 0, dy = 0;
  bool operator==(const Plane&) const = default;
};

struct TriSetup {
  Plane attr[kAttrCount];
  bool flatDiffuse = true, flatSpecular = true;
  std::uint32_t diffuse = 0, specular = 0;  // the values when flat
  // The attributes the pipeline reads per pixel, and for each its steps over 0..kRampLanes-1 pixels
  // (one vector of the widest span kernels); not filled by bandPlanes.
  static constexpr int kRampLanes = 16;
  int live[kAttrCount] = {};
  int liveCount = 0;
  std::int32_t ramp[kAttrCount][kRampLanes];  // only for the live attributes
  // Same pixels: the same planes and flat colours.
  bool samePlanes(const TriSetup& o) const;
  // The same but perhaps for the stage-0 texture coordinate planes.
  bool sameButTexture0(const TriSetup& o) const;
};

// Pixel rectangle [x0, x1) x [y0, y1).
struct Scissor {
  int x0, y0, x1, y1;
};

// Positions in 1/256 pixel.
constexpr int kSubPixel = 256;
struct FixedPoint {
  std::int64_t x, y;
};
// Only finite positions below this (pixels) may be snapped.
constexpr double kSnapLimit = 1 << 30;
FixedPoint snap(float x, float y);

void setupPlanes(const ShadeState& st, const RasterVertex& a, const RasterVertex& b, const RasterVertex& c,
                 TriSetup* out);
// The same with the vertices' snapped positions already known (all within kSnapLimit).
void setupPlanes(const ShadeState& st, const RasterVertex& a, const RasterVertex& b, const RasterVertex& c,
                 const FixedPoint* snapped, TriSetup* out);
// The same for the triangles of strip quads (a band): quad i has the vertices v + 2i .. v + 2i + 3,
// snapped at p[i] (all within kSnapLimit; a vertex of two quads snapped alike in both); its
// triangles' planes go to out[2i] and out[2i + 1].
// The planes and flat colours only, no live attributes and ramps (the band kernels step their own).
void bandPlanes(const ShadeState& st, const RasterVertex* v, const FixedPoint (*p)[4], int quads, TriSetup* out);
// Attribute values at one pixel (all of them, or only the live ones).
void attrsAt(const TriSetup& tri, int px, int py, std::int32_t* out);
static inline void liveAttrsAt(const TriSetup& tri, int px, int py, std::int32_t* out) {
  for (int i = 0; i < tri.liveCount; ++i) {
    int k = tri.live[i];
    const Plane& p = tri.attr[k];
    std::int64_t v = p.base + static_cast<std::int64_t>(p.dx) * px + static_cast<std::int64_t>(p.dy) * py;
    out[k] = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
  }
}
// Rounds half away from zero (as llround) for |v| < 2^52: v - 0.5 below zero, v + 0.5 else, without
// a branch on the sign (for -0 both give 0).
inline std::int64_t roundToInt(double v) {
  return static_cast<std::int64_t>(v + std::copysign(0.5, v));
}

// Calls span(y, x0, x1) for every row of the triangle with covered pixels (top-left fill rule,
// pixel centres at integer coordinates), restricted to the scissor.
template <class SpanFn>
void forEachSpan(const FixedPoint* p, const Scissor& sc, SpanFn&& span);

}  // namespace plat::gr

#include "platform/gr/setup_spans.inl"
