#pragma once
// The rasteriser: triangles as spans, axis-aligned quads as one span loop, lines.
#include <cstdint>

#include "platform/gr/kernels.h"
#include "platform/gr/setup.h"
#include "platform/gr/shade_state.h"

namespace plat::gr {

struct RenderTarget {
  std::uint32_t* pixels;
  int width, height, pitch;  // pitch in pixels
};

class Rasterizer {
public:
  Rasterizer(const ShadeState& st, const Scissor& sc, const RenderTarget& rt, SimdLevel level);
  void triangle(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c);
  // A strip of two triangles (v0 v1 v2, v1 v2 v3); an axis-aligned rectangle with one attribute
  // plane for both halves is drawn as one rectangle of spans, with the same pixels.
  void quadStrip(const RasterVertex* v);
  // Pixels from a to b; the last one only when drawLast.
  void line(const RasterVertex& a, const RasterVertex& b, bool drawLast);

private:
  void spans(const FixedPoint* p, const TriSetup& tri);
  void span(const TriSetup& tri, int fast, int y, int x0, int x1);
  // An axis-aligned quad p0..p3 whose two triangles have their own planes.
  void splitRect(const FixedPoint* p, const TriSetup& first, const TriSetup& second);
  // Pixels [x0, x1) x [y0, y1) of one attribute plane set.
  void rect(const TriSetup& tri, int x0, int x1, int y0, int y1);
  bool alignedRow(const TriSetup& tri, int y, int x0, int count, const std::uint32_t** texRow) const;
  bool plainCopy(const TriSetup& tri) const;

  const ShadeState& st_;
  Scissor sc_;
  RenderTarget rt_;
  const Kernels& k_;
};

}  // namespace plat::gr
