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

// The covered columns of a triangle's rows from its first row down (top-left fill rule, pixel
// centres at integer coordinates), restricted to the scissor.
class TriangleRows {
public:
  // False when the triangle covers no row of the scissor.
  bool start(const FixedPoint* p, const Scissor& sc) {
    std::int64_t area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[1].y - p[0].y) * (p[2].x - p[0].x);
    if (area == 0) return false;
    std::int64_t sign = area > 0 ? 1 : -1;
    std::int64_t minY = std::min({p[0].y, p[1].y, p[2].y}), maxY = std::max({p[0].y, p[1].y, p[2].y});
    y0 = std::max<std::int64_t>(ceilDiv(minY, kSubPixel), sc.y0);
    y1 = std::min<std::int64_t>(floorDiv(maxY, kSubPixel) + 1, sc.y1);
    if (y0 >= y1) return false;
    // Horizontal edges only limit the rows: C(py) = gy (256 py - a.y) must be > 0, or 0 on a top edge.
    for (int i = 0; i < 3; ++i) {
      const FixedPoint& a = p[i];
      const FixedPoint& b = p[(i + 1) % 3];
      if (a.y != b.y) continue;
      if ((b.x - a.x) * sign > 0) y0 = std::max(y0, ceilDiv(a.y, kSubPixel));
      else y1 = std::min(y1, ceilDiv(a.y, kSubPixel));
    }
    if (y0 >= y1) return false;
    x0_ = sc.x0;
    x1_ = sc.x1;
    nLeft_ = nRight_ = 0;
    for (int i = 0; i < 3; ++i) {
      const FixedPoint& a = p[i];
      const FixedPoint& b = p[(i + 1) % 3];
      // E(P) = gx (P.x - a.x) + gy (P.y - a.y), positive inside; at row py E = 256 gx px + C(py).
      std::int64_t gx = -(b.y - a.y) * sign, gy = (b.x - a.x) * sign;
      std::int64_t c0 = gy * (kSubPixel * y0 - a.y) - gx * a.x;
      std::int64_t k = gy * kSubPixel;
      if (gx > 0) left_[nLeft_++].start(-c0, kSubPixel * gx, -k);         // left edge: px >= ceil(-C / 256gx)
      else if (gx < 0) right_[nRight_++].start(c0, -kSubPixel * gx, k);   // px < ceil(C / 256|gx|)
    }
    return true;
  }
  // Columns [*xl, *xr) of the current row (none when *xl >= *xr).
  void columns(std::int64_t* xl, std::int64_t* xr) const {
    std::int64_t l = x0_, r = x1_;
    for (int i = 0; i < nLeft_; ++i) l = std::max(l, left_[i].q);
    for (int i = 0; i < nRight_; ++i) r = std::min(r, right_[i].q);
    *xl = l;
    *xr = r;
  }
  void next() {
    for (int i = 0; i < nLeft_; ++i) left_[i].step();
    for (int i = 0; i < nRight_; ++i) right_[i].step();
  }
  std::int64_t y0 = 0, y1 = 0;  // the rows [y0, y1)

private:
  Bound left_[3], right_[3];
  int nLeft_ = 0, nRight_ = 0;
  std::int64_t x0_ = 0, x1_ = 0;
};

}  // namespace
}  // namespace spans

template <class SpanFn>
void forEachSpan(const FixedPoint* p, const Scissor& sc, SpanFn&& span) {
  spans::TriangleRows rows;
  if (!rows.start(p, sc)) return;
  for (std::int64_t y = rows.y0; y < rows.y1; ++y, rows.next()) {
    std::int64_t xl, xr;
    rows.columns(&xl, &xr);
    if (xl < xr) span(static_cast<int>(y), static_cast<int>(xl), static_cast<int>(xr));
  }
}

// The spans of the two triangles p0 p1 p2 and p1 p2 p3 of a quad, row by row: on a row where
// they touch, one span of both; else each of its own, the first triangle's first.
template <class SpanFn>
void forEachQuadSpan(const FixedPoint* p, const Scissor& sc, SpanFn&& span) {
  spans::TriangleRows first, second;
  if (!first.start(p, sc)) first.y0 = first.y1 = 0;
  if (!second.start(p + 1, sc)) second.y0 = second.y1 = 0;
  std::int64_t y0 = first.y0 < first.y1 ? first.y0 : second.y0;
  std::int64_t y1 = first.y0 < first.y1 ? first.y1 : second.y1;
  if (second.y0 < second.y1) {
    y0 = std::min(y0, second.y0);
    y1 = std::max(y1, second.y1);
  }
  for (std::int64_t y = y0; y < y1; ++y) {
    std::int64_t a0 = 0, a1 = 0, b0 = 0, b1 = 0;
    if (y >= first.y0 && y < first.y1) {
      first.columns(&a0, &a1);
      first.next();
    }
    if (y >= second.y0 && y < second.y1) {
      second.columns(&b0, &b1);
      second.next();
    }
    int row = static_cast<int>(y);
    bool hasA = a0 < a1, hasB = b0 < b1;
    if (hasA && hasB && (a1 == b0 || b1 == a0)) {
      span(row, static_cast<int>(std::min(a0, b0)), static_cast<int>(std::max(a1, b1)));
      continue;
    }
    if (hasA) span(row, static_cast<int>(a0), static_cast<int>(a1));
    if (hasB) span(row, static_cast<int>(b0), static_cast<int>(b1));
  }
}

}  // namespace plat::gr
