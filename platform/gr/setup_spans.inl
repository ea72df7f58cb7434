// Exact row coverage of a triangle, stepped per row without division.
#pragma once
#include <algorithm>
#include <cmath>

namespace plat::gr {

namespace spans {
namespace {  // local to each file: the AVX2 kernels compile this for their own target

inline std::int64_t ceilDiv(std::int64_t n, std::int64_t d) {  // d > 0
  std::int64_t q = n / d;
  return (n % d != 0 && n > 0) ? q + 1 : q;
}
inline std::int64_t floorDiv(std::int64_t n, std::int64_t d) {  // d > 0
  std::int64_t q = n / d;
  return (n % d != 0 && n < 0) ? q - 1 : q;
}

// ceil(n / d) for d > 0 through a floating-point estimate and exact integer correction.
inline std::int64_t ceilDivFast(std::int64_t n, std::int64_t d) {
  double e = std::ceil(static_cast<double>(n) / static_cast<double>(d));
  if (!(e > -4.0e15 && e < 4.0e15)) return ceilDiv(n, d);
  std::int64_t q = static_cast<std::int64_t>(e);
  while (q * d < n) ++q;            // q must satisfy (q - 1) d < n <= q d
  while ((q - 1) * d >= n) --q;
  return q;
}

// ceil(N(py) / D) for N(py) = n0 + K * py, stepped one row at a time.
struct Bound {
  std::int64_t q, r, d, kq, kr;
  void start(std::int64_t n, std::int64_t den, std::int64_t k) {
    d = den;
    q = ceilDivFast(n, d);
    r = q * d - n;
    kq = ceilDivFast(k, d);
    kr = kq * d - k;
  }
  void step() {
    q += kq;
    r += kr;
    if (r >= d) {
      q -= 1;
      r -= d;
    }
  }
};

}  // namespace
}  // namespace spans

template <class SpanFn>
void forEachSpan(const FixedPoint* p, const Scissor& sc, SpanFn&& span) {
  std::int64_t area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[1].y - p[0].y) * (p[2].x - p[0].x);
  if (area == 0) return;
  std::int64_t sign = area > 0 ? 1 : -1;
  std::int64_t minY = std::min({p[0].y, p[1].y, p[2].y}), maxY = std::max({p[0].y, p[1].y, p[2].y});
  std::int64_t y0 = std::max<std::int64_t>(spans::ceilDiv(minY, kSubPixel), sc.y0);
  std::int64_t y1 = std::min<std::int64_t>(spans::floorDiv(maxY, kSubPixel) + 1, sc.y1);
  if (y0 >= y1) return;

  // Horizontal edges only limit the rows: C(py) = gy (256 py - a.y) must be > 0, or 0 on a top edge.
  for (int i = 0; i < 3; ++i) {
    const FixedPoint& a = p[i];
    const FixedPoint& b = p[(i + 1) % 3];
    if (a.y != b.y) continue;
    if ((b.x - a.x) * sign > 0) y0 = std::max(y0, spans::ceilDiv(a.y, kSubPixel));
    else y1 = std::min(y1, spans::ceilDiv(a.y, kSubPixel));
  }
  if (y0 >= y1) return;
  spans::Bound left[3], right[3];
  int nLeft = 0, nRight = 0;
  for (int i = 0; i < 3; ++i) {
    const FixedPoint& a = p[i];
    const FixedPoint& b = p[(i + 1) % 3];
    // E(P) = gx (P.x - a.x) + gy (P.y - a.y), positive inside; at row py E = 256 gx px + C(py).
    std::int64_t gx = -(b.y - a.y) * sign, gy = (b.x - a.x) * sign;
    std::int64_t c0 = gy * (kSubPixel * y0 - a.y) - gx * a.x;
    std::int64_t k = gy * kSubPixel;
    if (gx > 0) left[nLeft++].start(-c0, kSubPixel * gx, -k);         // left edge: px >= ceil(-C / 256gx)
    else if (gx < 0) right[nRight++].start(c0, -kSubPixel * gx, k);   // px < ceil(C / 256|gx|)
  }
  for (std::int64_t y = y0; y < y1; ++y) {
    std::int64_t xl = sc.x0, xr = sc.x1;
    for (int i = 0; i < nLeft; ++i) xl = std::max(xl, left[i].q);
    for (int i = 0; i < nRight; ++i) xr = std::min(xr, right[i].q);
    if (xl < xr) span(static_cast<int>(y), static_cast<int>(xl), static_cast<int>(xr));
    for (int i = 0; i < nLeft; ++i) left[i].step();
    for (int i = 0; i < nRight; ++i) right[i].step();
  }
}

}  // namespace plat::gr
