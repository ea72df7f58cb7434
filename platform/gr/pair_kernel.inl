// Fast path for the textured fast programs on a bilinear texture with clamped columns (rotated and
// scaled sprites): the texture's constants live in registers for the whole span, two neighbouring
// texels come per load, and the filtered texel stays in 16-bit lanes through modulation and blend.
// Applies when PairSampler::applies(stage 0) holds; the same formulas as samplePairs and finishFast.
#pragma once

namespace plat::gr {

template <class S>
struct PairSampler {
  using V = typename S::V;
  V lastPair, lastRow, rowMul, full, one, highHalf, pitch;
  const std::uint32_t* pixels;
  bool wrapV;
  std::uint64_t sEnd, tEnd;  // s < sEnd: x <= width - 2; t < tEnd: y <= height - 2

  static bool applies(const StageConfig& st) {
    auto pow2 = [](int n) { return (n & (n - 1)) == 0; };
    return st.hasTexture && st.linear && !st.wrapU && st.tex.width >= 2 && st.tex.pitch < 32768 &&
           st.tex.width < 32768 && st.tex.height < 32768 && (!st.wrapV || pow2(st.tex.height));
  }
  explicit PairSampler(const StageConfig& st)
      : lastPair(S::set1(st.tex.width - 2)), lastRow(S::set1(st.tex.height - 1)),
        rowMul(S::set1((st.tex.pitch << 16) | 1)), full(S::set1(256)), one(S::set1(1)),
        highHalf(S::set1(static_cast<std::int32_t>(0xFFFF0000u))), pitch(S::set1(st.tex.pitch)),
        pixels(st.tex.pixels), wrapV(st.wrapV),
        sEnd(static_cast<std::uint64_t>(st.tex.width - 1) << 16),
        tEnd(static_cast<std::uint64_t>(st.tex.height > 1 ? st.tex.height - 1 : 0) << 16) {}

  static V clampTo(V i, V top) {
    i = S::andnot(S::template srai32<31>(i), i);  // max(i, 0)
    V over = S::cmpgt32(i, top);
    return S::or_(S::and_(over, top), S::andnot(over, i));
  }
  V row(V y) const { return wrapV ? S::and_(y, lastRow) : clampTo(y, lastRow); }
  // ((a << 8) + 128 + (b - a) w) >> 8 on 16-bit lanes: a (256 - w) + b w rounded, exact modulo 2^16.
  static V lerp(V a, V b, V w) {
    V a8 = S::or_(S::template slli16<8>(a), S::set1x16(128));
    return S::template srli16<8>(S::add16(a8, S::mullo16(S::sub16(b, a), w)));
  }
  // The filtered texels of the lanes in 16-bit channel lanes: *lo for the pixels lo8 holds, *hi for hi8.
  [[gnu::always_inline]] void sample(V s, V t, V* lo, V* hi) const {
    // The weights in the low half of each lane (spreadLo and spreadHi read no other bits).
    V fx = S::template srli16<8>(s), fy = S::template srli16<8>(t);
    V x = S::template srai32<16>(s), y = S::template srai32<16>(t);
    V before = S::cmpgt32(S::zero(), x), after = S::cmpgt32(x, lastPair);
    fx = S::andnot(before, fx);
    fx = S::or_(S::and_(after, full), S::andnot(after, fx));
    V col = clampTo(x, lastPair);
    V y0 = row(y), y1 = row(S::add32(y, one));
    V c00, c10, c01, c11;
    S::gatherPairs(pixels, S::madd16(S::or_(col, S::template slli32<16>(y0)), rowMul), &c00, &c10);
    S::gatherPairs(pixels, S::madd16(S::or_(col, S::template slli32<16>(y1)), rowMul), &c01, &c11);
    filter(c00, c10, c01, c11, fx, fy, lo, hi);
  }
  // The same for lanes whose footprints lie inside the texture: 0 <= x <= width - 2 and
  // 0 <= y <= height - 2, so neither clamping nor wrapping changes a coordinate.
  [[gnu::always_inline]] void sampleInside(V s, V t, V* lo, V* hi) const {
    V idx = S::madd16(S::or_(S::template srli32<16>(s), S::and_(t, highHalf)), rowMul);
    V c00, c10, c01, c11;
    S::gatherPairs(pixels, idx, &c00, &c10);
    S::gatherPairs(pixels, S::add32(idx, pitch), &c01, &c11);
    filter(c00, c10, c01, c11, S::template srli16<8>(s), S::template srli16<8>(t), lo, hi);
  }
  [[gnu::always_inline]] static void filter(V c00, V c10, V c01, V c11, V fx, V fy, V* lo, V* hi) {
    V wxl = S::spreadLo(fx), wxh = S::spreadHi(fx), wyl = S::spreadLo(fy), wyh = S::spreadHi(fy);
    *lo = lerp(lerp(S::lo8(c00), S::lo8(c10), wxl), lerp(S::lo8(c01), S::lo8(c11), wxl), wyl);
    *hi = lerp(lerp(S::hi8(c00), S::hi8(c10), wxh), lerp(S::hi8(c01), S::hi8(c11), wxh), wyh);
  }
  // Whether the texels of the lanes with exact (not wrapped) s in [s0, s0 + ds] and t in
  // [t0, t0 + dt] lie inside the texture, as sampleInside needs.
  bool inside(std::int64_t s0, std::int64_t ds, std::int64_t t0, std::int64_t dt) const {
    return static_cast<std::uint64_t>(s0) < sEnd && static_cast<std::uint64_t>(s0 + ds) < sEnd &&
           static_cast<std::uint64_t>(t0) < tEnd && static_cast<std::uint64_t>(t0 + dt) < tEnd;
  }
};

template <class S>
struct PairKernel {
  using K = SpanKernel<S>;
  using V = typename S::V;
  static constexpr int N = S::N;

  // Modulation, blend and alpha test of finishFast on texels already in 16-bit lanes.
  template <bool Mod, int Blend, bool Test>
  [[gnu::always_inline]] static V finish(V tl, V th, V modLo, V modHi, V dst, V ref, V opaque) {
    if constexpr (Mod) {
      tl = K::mul255(tl, modLo);
      th = K::mul255(th, modHi);
    }
    V out = S::pack16(K::template blendFast<Blend>(tl, S::lo8(dst)), K::template blendFast<Blend>(th, S::hi8(dst)));
    out = S::or_(out, opaque);
    if constexpr (Test) {
      V pass = S::packs16(S::cmpgt16(S::alpha16(tl), ref), S::cmpgt16(S::alpha16(th), ref));
      out = S::or_(S::and_(pass, out), S::andnot(pass, dst));
    }
    return out;
  }

  template <int P>
  static void span(const SpanArgs& a) {
    constexpr bool kMod = (P & 3) != 0;
    constexpr int kBlend = (P >> 2) & 3;
    constexpr bool kTest = ((P >> 4) & 1) != 0;
    const TriSetup& tri = *a.tri;
    const PairSampler<S> sampler(a.st->stage[0]);
    const int first = a.x0 & ~(N - 1), end = a.x0 + a.count, width = a.x0 + a.room;
    std::uint32_t* row = a.dst - a.x0;
    const Plane& ps = tri.attr[kAttrS0];
    const Plane& pt = tri.attr[kAttrT0];
    // Exact s and t at the first lane of the block, and from there to its last lane.
    std::int64_t s0 = ps.base + static_cast<std::int64_t>(ps.dx) * first + static_cast<std::int64_t>(ps.dy) * a.y;
    std::int64_t t0 = pt.base + static_cast<std::int64_t>(pt.dx) * first + static_cast<std::int64_t>(pt.dy) * a.y;
    const std::int64_t sLast = static_cast<std::int64_t>(ps.dx) * (N - 1), tLast = static_cast<std::int64_t>(pt.dx) * (N - 1);
    const std::int64_t sStep = static_cast<std::int64_t>(ps.dx) * N, tStep = static_cast<std::int64_t>(pt.dx) * N;
    V s = S::add32(S::set1(static_cast<std::int32_t>(static_cast<std::uint32_t>(s0))),
                   S::load(reinterpret_cast<const std::uint32_t*>(tri.ramp[kAttrS0])));
    V t = S::add32(S::set1(static_cast<std::int32_t>(static_cast<std::uint32_t>(t0))),
                   S::load(reinterpret_cast<const std::uint32_t*>(tri.ramp[kAttrT0])));
    V ds = S::set1(static_cast<std::int32_t>(static_cast<std::uint32_t>(ps.dx) * N));
    V dt = S::set1(static_cast<std::int32_t>(static_cast<std::uint32_t>(pt.dx) * N));
    V mod = K::fastMod(P, tri.diffuse);
    V modLo = S::lo8(mod), modHi = S::hi8(mod);
    V ref = S::set1x16(static_cast<std::int16_t>(a.st->alphaRef));
    V opaque = S::set1(static_cast<std::int32_t>(0xFF000000u));
    for (int bx = first; bx < end; bx += N, s = S::add32(s, ds), t = S::add32(t, dt), s0 += sStep, t0 += tStep) {
      int lo = a.x0 > bx ? a.x0 - bx : 0;
      int hi = end - bx < N ? end - bx : N;
      bool inRow = bx + N <= width;
      V dst = inRow ? S::load(row + bx) : S::loadN(row + bx, width - bx);
      V tl, th;
      if (sampler.inside(s0, sLast, t0, tLast)) sampler.sampleInside(s, t, &tl, &th);
      else sampler.sample(s, t, &tl, &th);
      V out = finish<kMod, kBlend, kTest>(tl, th, modLo, modHi, dst, ref, opaque);
      if (lo != 0 || hi != N) {  // keep the pixels of the block outside the span
        V keep = S::andnot(S::maskN(lo), S::maskN(hi));
        out = S::or_(S::and_(keep, out), S::andnot(keep, dst));
      }
      if (inRow) S::store(row + bx, out);
      else S::storeN(row + bx, out, width - bx);
    }
  }
};

}  // namespace plat::gr
