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

// The blocks [*first, *end) of [0, blocks) whose lanes all have f = f0 + step * (lanes b + i) in
// [0, limit) for i in [0, lanes): one run, since the conditions are linear in the block number b.
[[gnu::always_inline]] inline void blocksWithin(std::int64_t f0, std::int64_t step, std::int64_t limit, int lanes, int blocks, int* first,
                         int* end) {
  const std::int64_t spread = step * (lanes - 1), perBlock = step * lanes;
  // lo <= f0 + perBlock b < hi for both the first and the last lane
  const std::int64_t lo = spread < 0 ? -spread : 0, hi = spread > 0 ? limit - spread : limit;
  std::int64_t b0 = 0, b1 = blocks;
  const std::int64_t lastBlock = f0 + perBlock * (blocks - 1);
  if (f0 >= lo && f0 < hi && lastBlock >= lo && lastBlock < hi) {
    // all of them: the common case, without dividing
  } else if (lo >= hi) {
    b1 = 0;
  } else if (perBlock > 0) {
    b0 = ceilDiv(lo - f0, perBlock);
    b1 = ceilDiv(hi - f0, perBlock);
  } else if (perBlock < 0) {
    b0 = floorDiv(f0 - hi, -perBlock) + 1;
    b1 = floorDiv(f0 - lo, -perBlock) + 1;
  } else if (f0 < lo || f0 >= hi) {
    b1 = 0;
  }
  *first = static_cast<int>(std::clamp<std::int64_t>(b0, 0, blocks));
  *end = static_cast<int>(std::clamp<std::int64_t>(b1, 0, blocks));
}

// ceil(N(py) / D) for N(py) = n0 + K * py, stepped one row at a time.
struct Bound {
  std::int64_t q, kq, r, kr, d;  // q and r apart, so the steps stay scalar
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
    // A triangle has edges on both sides, so at most two on each; the others never bound.
    int nLeft = 0, nRight = 0;
    left_[1] = {sc.x0, 0, 0, 0, 1};
    right_[1] = {sc.x1, 0, 0, 0, 1};
    for (int i = 0; i < 3; ++i) {
      const FixedPoint& a = p[i];
      const FixedPoint& b = p[(i + 1) % 3];
      // E(P) = gx (P.x - a.x) + gy (P.y - a.y), positive inside; at row py E = 256 gx px + C(py).
      std::int64_t gx = -(b.y - a.y) * sign, gy = (b.x - a.x) * sign;
      std::int64_t c0 = gy * (kSubPixel * y0 - a.y) - gx * a.x;
      std::int64_t k = gy * kSubPixel;
      if (gx > 0) left_[nLeft++].start(-c0, kSubPixel * gx, -k);         // left edge: px >= ceil(-C / 256gx)
      else if (gx < 0) right_[nRight++].start(c0, -kSubPixel * gx, k);   // px < ceil(C / 256|gx|)
    }
    return true;
  }
  // Columns [*xl, *xr) of the current row (none when *xl >= *xr).
  void columns(std::int64_t* xl, std::int64_t* xr) const {
    std::int64_t l = x0_, r = x1_;
    l = std::max(l, std::max(left_[0].q, left_[1].q));
    r = std::min(r, std::min(right_[0].q, right_[1].q));
    *xl = l;
    *xr = r;
  }
  void next() {
    left_[0].step();
    left_[1].step();
    right_[0].step();
    right_[1].step();
  }
  std::int64_t y0 = 0, y1 = 0;  // the rows [y0, y1)

private:
  Bound left_[2], right_[2];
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

// The columns of the two triangles p0 p1 p2 and p1 p2 p3 of a quad, row by row: row(y, a0, a1, b0,
// b1) for every row either covers, [a0, a1) the first's and [b0, b1) the second's (empty when x0 >= x1).
template <class RowFn>
void forEachQuadRow(const FixedPoint* p, const Scissor& sc, RowFn&& row) {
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
    if (a0 >= a1) a0 = a1 = 0;
    if (b0 >= b1) b0 = b1 = 0;
    row(static_cast<int>(y), static_cast<int>(a0), static_cast<int>(a1), static_cast<int>(b0), static_cast<int>(b1));
  }
}

// The spans of the two triangles of a quad, row by row: on a row where they touch, one span of
// both; else each of its own, the first triangle's first.
template <class SpanFn>
void forEachQuadSpan(const FixedPoint* p, const Scissor& sc, SpanFn&& span) {
  forEachQuadRow(p, sc, [&](int row, int a0, int a1, int b0, int b1) {
    bool hasA = a0 < a1, hasB = b0 < b1;
    if (hasA && hasB && (a1 == b0 || b1 == a0)) {
      span(row, std::min(a0, b0), std::max(a1, b1));
      return;
    }
    if (hasA) span(row, a0, a1);
    if (hasB) span(row, b0, b1);
  });
}

}  // namespace plat::gr
