// The scalar kernels: the reference pipeline pixel by pixel.
#include "platform/gr/kernels.h"

#include <algorithm>

namespace plat::gr {
namespace {

// Evaluates the planes once at the first pixel and then adds dx per pixel. Neither a.fast nor
// a.room is consulted, because every pixel takes the full pipeline.
void generalSpan(const SpanArgs& a) {
  std::int32_t at[kAttrCount];
  attrsAt(*a.tri, a.x0, a.y, at);
  for (int i = 0; i < a.count; ++i) {
    std::uint32_t out;
    if (shadePixel(*a.st, at, a.dst[i], &out)) a.dst[i] = out;
    // Steps even after a rejected pixel, or later ones would shift. The unsigned addition wraps;
    // signed overflow would be undefined.
    for (int k = 0; k < kAttrCount; ++k)
      at[k] = static_cast<std::int32_t>(static_cast<std::uint32_t>(at[k]) +
                                        static_cast<std::uint32_t>(a.tri->attr[k].dx));
  }
}

// Row after row: each pixel row is a span of its own.
void alignedSpan(const SpanArgs& a) {
  // Ignores texRow and texPitch: advancing y makes the planes yield the next texture row.
  for (int r = 0; r < a.rows; ++r) {
    SpanArgs row = a;
    row.y = a.y + r;
    row.dst = a.dst + static_cast<std::ptrdiff_t>(r) * a.dstPitch;
    row.rows = 1;
    generalSpan(row);
  }
}

void triangleSpans(const TriangleJob& j) {
  forEachSpan(j.p, j.sc, [&](int y, int x0, int x1) {
    SpanArgs a{j.st, j.tri, y, x0, x1 - x0, j.pixels + static_cast<std::ptrdiff_t>(y) * j.pitch + x0, nullptr, j.fast};
    generalSpan(a);
  });
}

void quadSpans(const TriangleJob& j) {
  // Halves with their own planes are drawn one after the other; p + 1 selects the corners p1 p2
  // p3.
  if (j.second) {
    triangleSpans(j);
    TriangleJob b = j;
    b.tri = j.second;
    b.p = j.p + 1;
    triangleSpans(b);
    return;
  }
  forEachQuadSpan(j.p, j.sc, [&](int y, int x0, int x1) {
    SpanArgs a{j.st, j.tri, y, x0, x1 - x0, j.pixels + static_cast<std::ptrdiff_t>(y) * j.pitch + x0, nullptr, j.fast};
    generalSpan(a);
  });
}

void rectRows(const RectJob& j) {
  for (int y = j.y0; y < j.y1; ++y) {
    SpanArgs a{j.st, j.tri, y, j.x0, j.x1 - j.x0, j.pixels + static_cast<std::ptrdiff_t>(y) * j.pitch + j.x0, nullptr,
               j.fast};
    generalSpan(a);
  }
}

void splitRect(const SplitRectJob& j) { splitRectBySpans(j, generalSpan); }

void band(const BandJob& b) {
  // Rectangles of a band do not overlap, so finishing each before the next gives the same pixels
  // as going row by row.
  for (int i = 0; i < b.count; ++i) splitRectBySpans(b.rects[i], generalSpan);
}

}  // namespace

void splitRectBySpans(const SplitRectJob& j, SpanFn general) {
  spans::Bound split;
  split.start(j.n0, j.d, j.k);
  for (int y = j.y0; y < j.y1; ++y, split.step()) {
    // Clamped while still 64-bit, since the diagonal may cross far outside the rectangle. With x0
    // = 10, x1 = 20 and a split at -5, s is 10 and the whole row goes to the right half.
    int s = static_cast<int>(std::clamp<std::int64_t>(split.q, j.x0, j.x1));
    std::uint32_t* row = j.pixels + static_cast<std::ptrdiff_t>(y) * j.pitch;
    if (j.x0 < s) {
      SpanArgs a{j.st, j.left, y, j.x0, s - j.x0, row + j.x0, nullptr, j.fastLeft};
      // Tells the kernel how many pixels remain to the end of the target row, beyond the span's
      // own count.
      a.room = j.width - j.x0;
      general(a);
    }
    if (s < j.x1) {
      SpanArgs a{j.st, j.right, y, s, j.x1 - s, row + s, nullptr, j.fastRight};
      a.room = j.width - s;
      general(a);
    }
  }
}

const Kernels& kernelsScalar() {
  static const Kernels k{generalSpan, alignedSpan, triangleSpans, quadSpans, rectRows, splitRect, band};
  return k;
}

}  // namespace plat::gr
