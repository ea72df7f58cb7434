// Rectangles of the textured fast programs whose texture coordinates step by whole texels: one or
// two texels per pixel along the rows, a whole number of texel rows from one pixel row to the
// next (sprites drawn unturned at full or half size off the texel centres). Every pixel then has
// the same bilinear weights, and a block's texel pairs are runs of two texture rows, loaded as
// such instead of pair by pair; only blocks reaching past the texture's sides take the sampler's
// clamping. Same formulas as PairKernel.
#pragma once

namespace plat::gr {

template <class S>
struct SteppedRect {
  using V = typename S::V;
  using K = SpanKernel<S>;
  using Pair = PairKernel<S>;
  static constexpr int N = S::N;

  // Texels per pixel along the rows (1 or 2); 0 when the planes do not step by whole texels.
  static int stepOf(const Plane& s, const Plane& t) {
    if (s.dy != 0 || t.dx != 0 || (t.dy & 0xFFFF) != 0) return 0;
    return s.dx == 65536 ? 1 : s.dx == 131072 ? 2 : 0;
  }

  // The texel pairs of n pixels from the texel r on: first[i] = r[step i], second[i] = r[step i + 1],
  // reading no texel past the last pair.
  template <int Step>
  [[gnu::always_inline]] static void pairs(const std::uint32_t* r, int n, V* first, V* second) {
    if constexpr (Step == 1) {
      *first = n == N ? S::load(r) : S::loadN(r, n);
      *second = n == N ? S::load(r + 1) : S::loadN(r + 1, n);
    } else {
      const int lo = 2 * n < N ? 2 * n : N, hi = 2 * n - lo;
      V a = lo == N ? S::load(r) : S::loadN(r, lo);
      V b = hi == N ? S::load(r + N) : hi > 0 ? S::loadN(r + N, hi) : S::zero();
      S::evensOdds(a, b, first, second);
    }
  }

  // Draws j when its planes step by whole texels; false otherwise.
  template <int P>
  static bool draw(const RectJob& j) {
    const Plane& ps = j.tri->attr[kAttrS0];
    const Plane& pt = j.tri->attr[kAttrT0];
    const int step = stepOf(ps, pt);
    if (step == 0) return false;
    // s grows along the rows only and t changes down the columns only: their extremes are at the
    // first and the last pixel of the rectangle. Within 32 bits they are the pixels' own values.
    const std::int64_t s0 = ps.base + static_cast<std::int64_t>(ps.dx) * j.x0;
    const std::int64_t s1 = s0 + static_cast<std::int64_t>(ps.dx) * (j.x1 - 1 - j.x0);
    const std::int64_t t0 = pt.base + static_cast<std::int64_t>(pt.dy) * j.y0;
    const std::int64_t t1 = pt.base + static_cast<std::int64_t>(pt.dy) * (j.y1 - 1);
    constexpr std::int64_t kLow = INT32_MIN, kHigh = INT32_MAX;
    if (s0 < kLow || s1 > kHigh || std::min(t0, t1) < kLow || std::max(t0, t1) > kHigh) return false;
    int least = 0;
    if constexpr (((P >> 4) & 1) != 0) {
      least = K::template leastPassing<P>(*j.st, *j.tri);
      if (least == 0) return draw<P & ~16>(j);
      if (least > 255) return true;
    }
    if (step == 1) rows<P, 1>(j, s0, least);
    else rows<P, 2>(j, s0, least);
    return true;
  }

  // The rows of j: the texture rows of each clamped or wrapped as the sampler does, so only the
  // blocks whose columns reach past the texture's sides take the sampler's clamping.
  template <int P, int Step>
  static void rows(const RectJob& j, std::int64_t s0, int least) {
    const Plane& pt = j.tri->attr[kAttrT0];
    const StageConfig& stage = j.st->stage[0];
    const TexView& tex = stage.tex;
    const PairSampler<S> sampler(stage);
    const typename Pair::template Finish<P> finish(*j.tri, least);
    // The weights of every pixel, in each channel lane.
    const V wx = S::set1x16(static_cast<std::int16_t>((s0 >> 8) & 0xFF));
    const V wy = S::set1x16(static_cast<std::int16_t>(((pt.base + static_cast<std::int64_t>(pt.dy) * j.y0) >> 8) & 0xFF));
    const int count = j.x1 - j.x0;
    // The blocks [in0, in1) whose pairs all lie inside the texture's columns.
    int in0, in1;
    spans::blocksWithin(s0, Step << 16, sampler.sEnd, 1, count, &in0, &in1);
    in0 = (in0 + N - 1) / N;
    in1 = in1 == count ? (count + N - 1) / N : in1 / N;
    in1 = std::max(in0, in1);
    const V rampS = S::load(reinterpret_cast<const std::uint32_t*>(j.tri->ramp[kAttrS0]));
    const std::int64_t tx = s0 >> 16;
    for (int y = j.y0; y < j.y1; ++y) {
      const std::int64_t t = pt.base + static_cast<std::int64_t>(pt.dy) * y;
      const int ty = static_cast<int>(t >> 16);
      // The pairs of the first pixel (reached only from the blocks inside).
      const std::ptrdiff_t top = static_cast<std::ptrdiff_t>(rowOf(stage, ty)) * tex.pitch + tx;
      const std::ptrdiff_t bottom = static_cast<std::ptrdiff_t>(rowOf(stage, ty + 1)) * tex.pitch + tx;
      std::uint32_t* out = j.pixels + static_cast<std::ptrdiff_t>(y) * j.pitch + j.x0;
      for (int b = 0, x = 0; x < count; ++b, x += N, out += N) {
        const int n = count - x < N ? count - x : N;
        V tl, th, px;
        if (b >= in0 && b < in1) {
          V c00, c10, c01, c11;
          pairs<Step>(tex.pixels + (top + Step * x), n, &c00, &c10);
          pairs<Step>(tex.pixels + (bottom + Step * x), n, &c01, &c11);
          PairSampler<S>::filterWeighted(c00, c10, c01, c11, wx, wx, wy, wy, &tl, &th);
        } else {
          const V s = S::add32(S::set1(static_cast<std::int32_t>(s0 + (static_cast<std::int64_t>(x) << (16 + Step - 1)))), rampS);
          sampler.sample(s, S::set1(static_cast<std::int32_t>(t)), tex.pixels, &tl, &th, n);
        }
        const V dst = n == N ? S::load(out) : S::loadN(out, n);
        if (!finish(tl, th, dst, &px)) continue;
        if (n == N) S::store(out, px);
        else S::storeN(out, px, n);
      }
    }
  }

  // Texture row y as the sampler addresses it: wrapped or clamped.
  static int rowOf(const StageConfig& st, int y) {
    if (st.wrapV) return y & (st.tex.height - 1);
    return y < 0 ? 0 : y >= st.tex.height ? st.tex.height - 1 : y;
  }
};

}  // namespace plat::gr
