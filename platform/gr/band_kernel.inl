// Fast path for bands of a triangle strip (see BandJob; the fog strips): per pixel row, every
// triangle's diffuse colours go into a row of colours, then one pass blends the whole row. Applies
// to diffuse-only fast programs; the same formulas as splitRectLoop, so the same pixels.
#pragma once

namespace plat::gr {

template <class S>
struct BandKernel {
  using K = SpanKernel<S>;
  using V = typename S::V;
  static constexpr int N = S::N;

  // The colours of tri for pixels [x0, x1) of row y into colours[x0..]; up to N - 1 more are written.
  static void fill(const TriSetup& tri, int y, int x0, int x1, std::uint32_t* colours) {
    if (x0 >= x1) return;
    if (tri.flatDiffuse) {
      V c = S::set1(static_cast<std::int32_t>(tri.diffuse));
      for (int x = x0; x < x1; x += N) S::store(colours + x, c);
      return;
    }
    V at[4], step[4];
    for (int c = 0; c < 4; ++c) {
      const Plane& p = tri.attr[kAttrDiffB + c];
      if (p.dx == 0 && p.dy == 0) {  // a channel equal at the three corners (the fog's colour)
        at[c] = S::set1(static_cast<std::int32_t>(static_cast<std::uint32_t>(p.base)));
        step[c] = S::zero();
        continue;
      }
      std::uint32_t v = static_cast<std::uint32_t>(p.base) + static_cast<std::uint32_t>(p.dx) * static_cast<std::uint32_t>(x0) +
                        static_cast<std::uint32_t>(p.dy) * static_cast<std::uint32_t>(y);
      at[c] = S::add32(S::set1(static_cast<std::int32_t>(v)),
                       S::load(reinterpret_cast<const std::uint32_t*>(tri.ramp[kAttrDiffB + c])));
      step[c] = S::set1(static_cast<std::int32_t>(static_cast<std::uint32_t>(p.dx) * N));
    }
    S::store(colours + x0, K::color(at[0], at[1], at[2], at[3]));
    for (int x = x0 + N; x < x1; x += N) {
      for (int c = 0; c < 4; ++c) at[c] = S::add32(at[c], step[c]);
      S::store(colours + x, K::color(at[0], at[1], at[2], at[3]));
    }
  }

  template <int P>
  static void bandLoop(const BandJob& b) {
    const SplitRectJob& head = b.rects[0];
    const int x0 = head.x0, x1 = b.rects[b.count - 1].x1, width = head.width;
    static_assert(2 * N <= kBandRowSlack);
    std::uint32_t* colours = b.row;
    spans::Bound split[kBandMax];
    for (int i = 0; i < b.count; ++i) split[i].start(b.rects[i].n0, b.rects[i].d, b.rects[i].k);
    V ref = S::set1x16(static_cast<std::int16_t>(head.st->alphaRef));
    V mod = S::zero();
    const int first = x0 & ~(N - 1);
    for (int y = head.y0; y < head.y1; ++y) {
      for (int i = 0; i < b.count; ++i) {
        const SplitRectJob& r = b.rects[i];
        int s = static_cast<int>(split[i].q < r.x0 ? r.x0 : split[i].q > r.x1 ? r.x1 : split[i].q);
        split[i].step();
        fill(*r.left, y, r.x0, s, colours);
        fill(*r.right, y, s, r.x1, colours);
      }
      std::uint32_t* dstRow = head.pixels + static_cast<std::ptrdiff_t>(y) * head.pitch;
      for (int bx = first; bx < x1; bx += N) {
        bool inRow = bx + N <= width;
        V dst = inRow ? S::load(dstRow + bx) : S::loadN(dstRow + bx, width - bx);
        V out = K::template finishFast<false, (P >> 2) & 3, ((P >> 4) & 1) != 0>(S::load(colours + bx), mod,
                                                                                   dst, ref);
        int lo = x0 > bx ? x0 - bx : 0;
        int hi = x1 - bx < N ? x1 - bx : N;
        if (lo != 0 || hi != N) {
          V keep = S::andnot(S::maskN(lo), S::maskN(hi));
          out = S::or_(S::and_(keep, out), S::andnot(keep, dst));
        }
        if (inRow) S::store(dstRow + bx, out);
        else S::storeN(dstRow + bx, out, width - bx);
      }
    }
  }

  template <std::size_t... I>
  static constexpr std::array<BandFn, 16> table(std::index_sequence<I...>) {
    return {&bandLoop<kFastDiffuse | static_cast<int>(I) << 2>...};
  }
  // Every rectangle takes the same diffuse-only program (the caller checks).
  static void band(const BandJob& b) {
    static constexpr std::array<BandFn, 16> loops = table(std::make_index_sequence<16>());
    loops[static_cast<std::size_t>(b.rects[0].fastLeft >> 2) & 15](b);
  }
};

}  // namespace plat::gr
