/*
 * Turns a viewport into a pixel rectangle within the target, and cuts polygons and line segments
 * to a rectangle in double precision. A polygon goes through four half-plane cuts, each working on
 * the points the one before left. A segment gets no new points, only a narrowed parameter range.
 */
#include "platform/gr/clipper.h"

#include <algorithm>
#include <cmath>

namespace plat::gr {

Scissor scissorFor(const Viewport& vp, int width, int height) {
  Scissor s;
  s.x0 = static_cast<int>(std::min<std::uint32_t>(vp.x, static_cast<std::uint32_t>(width)));
  s.y0 = static_cast<int>(std::min<std::uint32_t>(vp.y, static_cast<std::uint32_t>(height)));
  // Summed in 64 bits so that x + width cannot wrap: x = 10 with width = 0xFFFFFFFF on a 640-wide
  // target gives x1 = 640.
  s.x1 = static_cast<int>(std::min<std::uint64_t>(static_cast<std::uint64_t>(vp.x) + vp.width, width));
  s.y1 = static_cast<int>(std::min<std::uint64_t>(static_cast<std::uint64_t>(vp.y) + vp.height, height));
  return s;
}

ClipRect guardRect(const Scissor& sc) { return {sc.x0 - 1.0, sc.y0 - 1.0, sc.x1 + 1.0, sc.y1 + 1.0}; }

bool beyondGuardBand(double x, double y) {
  // The negated <= makes a NaN coordinate count as beyond the band.
  return !(std::fabs(x) <= kGuardBand && std::fabs(y) <= kGuardBand);
}

namespace {

// Keeps the part of the polygon where side(p) >= 0; side is linear along edges.
template <class Side>
int clipAgainst(const Point2* in, int n, Point2* out, Side side) {
  int m = 0;
  for (int i = 0; i < n; ++i) {
    const Point2& a = in[i];
    const Point2& b = in[(i + 1) % n];
    double sa = side(a), sb = side(b);
    if (sa >= 0) out[m++] = a;
    if ((sa >= 0) != (sb >= 0)) {
      // The sides differ here, so sa - sb is not zero; sa = 3, sb = -1 gives t = 0.75.
      double t = sa / (sa - sb);
      out[m++] = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
  }
  return m;
}

}  // namespace

int clipPolygon(const Point2* in, int n, const ClipRect& r, Point2* out) {
  // Each cut adds at most one point to a convex polygon, so 16 slots serve n up to 12.
  Point2 a[16], b[16];
  std::copy(in, in + n, a);
  n = clipAgainst(a, n, b, [&](const Point2& p) { return p.x - r.x0; });
  n = clipAgainst(b, n, a, [&](const Point2& p) { return r.x1 - p.x; });
  n = clipAgainst(a, n, b, [&](const Point2& p) { return p.y - r.y0; });
  n = clipAgainst(b, n, a, [&](const Point2& p) { return r.y1 - p.y; });
  std::copy(a, a + n, out);
  return n;
}

bool clipSegment(Point2 a, Point2 b, const ClipRect& r, double* t0, double* t1) {
  double lo = 0, hi = 1;
  double dx = b.x - a.x, dy = b.y - a.y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - r.x0, r.x1 - a.x, a.y - r.y0, r.y1 - a.y};
  for (int i = 0; i < 4; ++i) {
    // The segment runs parallel to this side, so no t exists and q alone tells whether it lies
    // outside.
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    double t = q[i] / p[i];
    // Negative p means entering: from x = -10 to 30 with x0 = 0, t = -10 / -40 raises lo to 0.25.
    if (p[i] < 0) lo = std::max(lo, t);
    else hi = std::min(hi, t);
  }
  if (lo > hi) return false;
  *t0 = lo;
  *t1 = hi;
  return true;
}

}  // namespace plat::gr
