#pragma once
// The rasteriser: triangles as spans, axis-aligned quads as one span loop, lines.
#include <cstdint>
#include <vector>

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
  // A strip of two triangles (v0 v1 v2, v1 v2 v3). With one attribute plane for both halves an
  // axis-aligned rectangle is drawn as one rectangle of spans, any other quad with one span per
  // row where the halves meet; the same pixels either way.
  void quadStrip(const RasterVertex* v);
  // A triangle strip of n vertices: runs of its quads forming one band (see raster_band.cpp)
  // together, the others by quadStrip and triangle.
  void strip(const RasterVertex* v, std::uint32_t n);
  // Pixels from a to b; the last one only when drawLast.
  void line(const RasterVertex& a, const RasterVertex& b, bool drawLast);

private:
  void spans(const FixedPoint* p, const TriSetup& tri);
  // Both triangles p0 p1 p2 and p1 p2 p3 of a quad with the planes tri, in one pass over the rows.
  void quadSpans(const FixedPoint* p, const TriSetup& tri);
  // Both triangles of a quad whose planes differ in the stage-0 texture coordinates alone, in one
  // pass (a textured fast program); false, drawing nothing, for any other pair.
  bool splitQuad(const FixedPoint* p, const TriSetup& first, const TriSetup& second);
  // Rows of tri may take the aligned kernels (the row test is in alignedRow).
  bool mayAlign(const TriSetup& tri) const;
  void span(const TriSetup& tri, int fast, int y, int x0, int x1);
  // An axis-aligned quad p0..p3 whose two triangles have their own planes.
  void splitRect(const FixedPoint* p, const TriSetup& first, const TriSetup& second);
  // The job of such a quad; false when no pixel is covered.
  bool splitJob(const FixedPoint* p, const TriSetup& first, const TriSetup& second, SplitRectJob* out) const;
  // Quads v, v + 2, ... (at most maxQuads) drawn as one band; how many, 0 when fewer than two fit.
  std::uint32_t band(const RasterVertex* v, std::uint32_t maxQuads);
  // The pixels of the rectangle p0..p3 (see rectangular) inside the scissor.
  Scissor rectPixels(const FixedPoint* p) const;
  // Pixels [x0, x1) x [y0, y1) of one attribute plane set.
  void rect(const TriSetup& tri, int x0, int x1, int y0, int y1);
  bool alignedRow(const TriSetup& tri, int y, int x0, int count, const std::uint32_t** texRow) const;
  bool plainCopy(const TriSetup& tri) const;
  // fastProgram(st_, tri), from the programs of this state worked out once.
  int fast(const TriSetup& tri) const;
  // untested_ for tri when its flat alpha passes the test, else -1.
  [[gnu::noinline]] int untestedFast(const TriSetup& tri) const;
  // The snapped corners of strip quad v0 v1 v2 v3 when it is an axis-aligned rectangle with the
  // diagonal v1 v2 inside the guard band. The first `known` corners are already in p (snapped
  // corners of the quad before in a strip).
  static bool alignedQuad(const RasterVertex* v, FixedPoint* p, int known = 0);
  // Snaps the corners from `known` on; false when one lies beyond the guard band.
  static bool snapQuad(const RasterVertex* v, FixedPoint* p, int known = 0);
  // Snapped corners p0..p3 of an axis-aligned rectangle with the diagonal p1 p2.
  static bool rectangular(const FixedPoint* p);

  const ShadeState& st_;
  Scissor sc_;
  RenderTarget rt_;
  const Kernels& k_;
  int fast_[2];  // the fast program of shaded (0) and flat (1) diffuse colours without specular
  int untested_;  // untestedProgram(st_) where flat colours take no fast program
};

}  // namespace plat::gr
