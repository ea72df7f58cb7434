// Strips whose quads line up as one band of axis-aligned rectangles on the same rows, each
// starting where the one before ends (the fog strips), drawn together by the band kernel. The
// rectangles cover disjoint pixels, so drawing them row by row gives the pixels of drawing them
// one after another. Applies when both triangles of every quad take one diffuse-only fast program.
#include <algorithm>
#include <vector>

#include "platform/gr/raster.h"

namespace plat::gr {
namespace {

struct Span64 {
  std::int64_t left, right, top, bottom;
};

Span64 extent(const FixedPoint* p) {
  return {std::min(p[1].x, p[2].x), std::max(p[1].x, p[2].x), std::min(p[1].y, p[2].y), std::max(p[1].y, p[2].y)};
}

// Quad q of a strip starts with the last two corners of quad q - 1.
FixedPoint* sharedCorners(FixedPoint (*p)[4], std::uint32_t q) {
  p[q][0] = p[q - 1][2];
  p[q][1] = p[q - 1][3];
  return p[q];
}

}  // namespace

void Rasterizer::strip(const RasterVertex* v, std::uint32_t n) {
  std::uint32_t i = 0;
  while (i + 3 < n) {
    std::uint32_t quads = band(v + i, (n - i - 2) / 2);
    if (quads == 0) {
      quadStrip(v + i);
      quads = 1;
    }
    i += 2 * quads;
  }
  if (i + 2 < n) triangle(v[i], v[i + 1], v[i + 2]);
}

std::uint32_t Rasterizer::band(const RasterVertex* v, std::uint32_t maxQuads) {
  maxQuads = std::min<std::uint32_t>(maxQuads, kBandMax);
  if (maxQuads < 2 || sc_.x0 >= sc_.x1 || sc_.y0 >= sc_.y1) return 0;
  FixedPoint p[kBandMax][4];
  Span64 e[kBandMax];
  // The shape of the first two quads before any setup, so other strips pay little.
  if (!alignedQuad(v, p[0]) || !alignedQuad(v + 2, sharedCorners(p, 1), 2)) return 0;
  e[0] = extent(p[0]);
  e[1] = extent(p[1]);
  if (e[1].top != e[0].top || e[1].bottom != e[0].bottom || e[1].left != e[0].right) return 0;
  std::uint32_t quads = 2;
  for (; quads < maxQuads; ++quads) {
    if (!alignedQuad(v + 2 * quads, sharedCorners(p, quads), 2)) break;
    e[quads] = extent(p[quads]);
    if (e[quads].top != e[0].top || e[quads].bottom != e[0].bottom || e[quads].left != e[quads - 1].right) break;
  }
  static thread_local TriSetup planes[2 * kBandMax];  // kept: every draw fills what it reads
  bandPlanes(st_, v, p, static_cast<int>(quads), planes);
  SplitRectJob jobs[kBandMax];
  int count = 0, program = -1;
  std::uint32_t q = 0;
  for (; q < quads; ++q) {
    const TriSetup& first = planes[2 * q];
    const TriSetup& second = planes[2 * q + 1];
    SplitRectJob& j = jobs[count];  // filled in place: a copy would wait for splitJob's stores
    if (!splitJob(p[q], first, second, &j)) continue;  // no pixels either way
    if (program < 0) program = j.fastLeft;
    if (j.fastLeft != program || j.fastRight != program || program < 0 || !(program & kFastDiffuse)) break;
    ++count;
  }
  if (q < 2) return 0;
  static thread_local std::vector<std::uint32_t> row;
  row.resize(static_cast<std::size_t>(rt_.width) + kBandRowSlack);
  if (count > 0) k_.band({jobs, count, row.data()});
  return q;
}

}  // namespace plat::gr
