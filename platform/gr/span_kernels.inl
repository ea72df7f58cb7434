// The span kernels written once over a lane type S (Sse2 or Avx2). Same integer formulas as
// pixel_ref.cpp and sampler.cpp, so every level gives the same pixels.
#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#include "platform/gr/fast_program.h"
#include "platform/gr/kernels.h"
#include "platform/gr/sampler.h"

namespace plat::gr {

template <class S>
struct PairKernel;
template <class S>
struct PairSampler;

template <class S>
struct SpanKernel {
  using V = typename S::V;
  static constexpr int N = S::N;

  // round(v / 255) on 16-bit lanes, v <= 65025.
  static V div255(V v) { return S::mulhi16u(S::add16(v, S::set1x16(128)), S::set1x16(257)); }
  // round(a * b / 255) on 16-bit lanes holding bytes.
  static V mul255(V a, V b) { return div255(S::mullo16(a, b)); }
  static V modulate(V a, V b) {
    return S::pack16(mul255(S::lo8(a), S::lo8(b)), mul255(S::hi8(a), S::hi8(b)));
  }
  static V op(std::uint32_t o, V a1, V a2) {
    switch (o) {
      case 2: return a1;
      case 3: return a2;
      case 7: return S::adds8(a1, a2);
      default: return modulate(a1, a2);
    }
  }
  static V arg(std::uint32_t which, V tex, V dif, V cur) {
    switch (which & 0xF) {
      case 0: return dif;
      case 2: return tex;
      default: return cur;
    }
  }
  static V stage(const StageConfig& st, V tex, V dif, V cur) {
    V col = op(st.colorOp, arg(st.colorArg1, tex, dif, cur), arg(st.colorArg2, tex, dif, cur));
    V alpha;
    if (st.alphaOp == 1) alpha = cur;
    else if (st.alphaOp == st.colorOp && st.alphaArg1 == st.colorArg1 && st.alphaArg2 == st.colorArg2) alpha = col;
    else alpha = op(st.alphaOp, arg(st.alphaArg1, tex, dif, cur), arg(st.alphaArg2, tex, dif, cur));
    V mask = S::set1(static_cast<std::int32_t>(0xFF000000u));
    return S::or_(S::andnot(mask, col), S::and_(mask, alpha));
  }
  // Lanes (all ones) where the alpha test passes.
  static V alphaPasses(std::uint32_t func, V a, std::int32_t ref) {
    V r = S::set1(ref);
    V ones = S::set1(-1);
    switch (func) {
      case 1: return S::zero();
      case 2: return S::cmpgt32(r, a);
      case 3: return S::cmpeq32(a, r);
      case 4: return S::andnot(S::cmpgt32(a, r), ones);
      case 5: return S::cmpgt32(a, r);
      case 6: return S::andnot(S::cmpeq32(a, r), ones);
      case 7: return S::andnot(S::cmpgt32(r, a), ones);
      default: return ones;
    }
  }
  static V factor(std::uint32_t blend, V x, V alpha) {
    switch (blend) {
      case 1: return S::zero();
      case 5: return mul255(x, alpha);
      case 6: return mul255(x, S::sub16(S::set1x16(255), alpha));
      default: return x;
    }
  }
  static V blendHalf(const ShadeState& st, V src, V dst) {
    V a = S::alpha16(src);
    if (st.srcBlend == 5 && st.destBlend == 6) return interpolate(src, dst, a);
    return S::add16(factor(st.srcBlend, src, a), factor(st.destBlend, dst, a));
  }
  // src * a + dst * (255 - a) with one rounding.
  static V interpolate(V src, V dst, V a) {
    V ia = S::sub16(S::set1x16(255), a);
    return div255(S::add16(S::mullo16(src, a), S::mullo16(dst, ia)));
  }

  // The fast programs (see kernels.h): texture times a flat modulation, then blend and test.
  template <int Blend>
  static V blendFast(V src, V dst) {
    if constexpr (Blend == 0) return src;
    V a = S::alpha16(src);
    if constexpr (Blend == 1) return interpolate(src, dst, a);
    if constexpr (Blend == 2) return S::add16(mul255(src, a), dst);
    return S::add16(src, dst);
  }
  template <bool Mod, int Blend, bool Test>
  static V finishFast(V tex, V mod, V dst, V ref) {
    V tl = S::lo8(tex), th = S::hi8(tex);
    if constexpr (Mod) {
      tl = mul255(tl, S::lo8(mod));
      th = mul255(th, S::hi8(mod));
    }
    V out = S::pack16(blendFast<Blend>(tl, S::lo8(dst)), blendFast<Blend>(th, S::hi8(dst)));
    out = S::or_(out, S::set1(static_cast<std::int32_t>(0xFF000000u)));
    if constexpr (Test) {
      V pass = S::packs16(S::cmpgt16(S::alpha16(tl), ref), S::cmpgt16(S::alpha16(th), ref));
      out = S::select(pass, out, dst);
    }
    return out;
  }
  static V blendAny(int blend, V src, V dst) {
    switch (blend) {
      case 0: return blendFast<0>(src, dst);
      case 1: return blendFast<1>(src, dst);
      case 2: return blendFast<2>(src, dst);
      default: return blendFast<3>(src, dst);
    }
  }
  // finishFast with the choices read at run time.
  static V finishAny(bool mod, int blend, bool test, V tex, V m, V dst, V ref) {
    V tl = S::lo8(tex), th = S::hi8(tex);
    if (mod) {
      tl = mul255(tl, S::lo8(m));
      th = mul255(th, S::hi8(m));
    }
    V out = S::pack16(blendAny(blend, tl, S::lo8(dst)), blendAny(blend, th, S::hi8(dst)));
    out = S::or_(out, S::set1(static_cast<std::int32_t>(0xFF000000u)));
    if (test) {
      V pass = S::packs16(S::cmpgt16(S::alpha16(tl), ref), S::cmpgt16(S::alpha16(th), ref));
      out = S::select(pass, out, dst);
    }
    return out;
  }
  // finishFast for a program type (fast_program.h).
  template <class Pg>
  [[gnu::always_inline]] static V finishBy(const Pg& pg, V tex, V mod, V dst, V ref) {
    if constexpr (Pg::kFixed) return finishFast<Pg::mod(), Pg::blend(), Pg::test()>(tex, mod, dst, ref);
    else return finishAny(pg.mod(), pg.blend(), pg.test(), tex, mod, dst, ref);
  }
  // The modulation of a fast program: the flat diffuse where it modulates, else 255.
  static V fastMod(int program, std::uint32_t diffuse) {
    std::uint32_t m = ((program & 1) ? diffuse & 0x00FFFFFFu : 0x00FFFFFFu) |
                      ((program & 2) ? diffuse & 0xFF000000u : 0xFF000000u);
    return S::set1(static_cast<std::int32_t>(m));
  }

  // Combiner, specular, alpha test and blend for one vector of pixels.
  static V finish(const ShadeState& st, V tex0, V tex1, V dif, V spec, V dst) {
    V cur = dif;
    if (st.stage[0].colorOp != 1) {
      cur = stage(st.stage[0], tex0, dif, dif);
      if (st.stage1) cur = stage(st.stage[1], tex1, dif, cur);
    }
    if (st.specular) cur = S::adds8(cur, S::and_(spec, S::set1(0x00FFFFFF)));
    V out = cur;
    if (st.blend) out = S::pack16(blendHalf(st, S::lo8(cur), S::lo8(dst)), blendHalf(st, S::hi8(cur), S::hi8(dst)));
    out = S::or_(out, S::set1(static_cast<std::int32_t>(0xFF000000u)));
    if (st.alphaTest) {
      V pass = alphaPasses(st.alphaFunc, S::template srli32<24>(cur), static_cast<std::int32_t>(st.alphaRef));
      out = S::select(pass, out, dst);
    }
    return out;
  }

  // Four 16.16 channel attributes (b, g, r, a) to packed pixels, rounded and clamped.
  static V color(V b, V g, V r, V a) {
    V half = S::set1(0x8000);
    b = S::template srai32<16>(S::add32(b, half));
    g = S::template srai32<16>(S::add32(g, half));
    r = S::template srai32<16>(S::add32(r, half));
    a = S::template srai32<16>(S::add32(a, half));
    V planar = S::pack16(S::packs32(b, r), S::packs32(g, a));  // per 128-bit lane: b r g a quads
    V t = S::interleave8(planar, S::template shiftBytes<8>(planar));
    return S::interleave16(t, S::template shiftBytes<8>(t));
  }

  static bool simdAddressable(const StageConfig& st) {
    auto pow2 = [](int n) { return (n & (n - 1)) == 0; };
    return st.tex.pitch < 32768 && st.tex.width < 32768 && st.tex.height < 32768 &&
           (!st.wrapU || pow2(st.tex.width)) && (!st.wrapV || pow2(st.tex.height));
  }
  static V address(V i, int n, bool wrap) {
    if (wrap) return S::and_(i, S::set1(n - 1));
    i = S::andnot(S::template srai32<31>(i), i);  // max(i, 0)
    V top = S::set1(n - 1);
    V over = S::cmpgt32(i, top);
    return S::select(over, top, i);
  }
  static V lerp(V a, V b, V w) {
    V iw = S::sub16(S::set1x16(256), w);
    return S::template srli16<8>(S::add16(S::add16(S::mullo16(a, iw), S::mullo16(b, w)), S::set1x16(128)));
  }
  static V bilinearHalf(V c00, V c10, V c01, V c11, V fx, V fy) {
    return lerp(lerp(c00, c10, fx), lerp(c01, c11, fx), fy);
  }

  // Bilinear with clamped columns from texel pairs: the pair starts at clamp(x, 0, w - 2) and
  // the weight becomes 0 left of the texture and 256 right of it, which gives the clamped texel.
  [[gnu::always_inline]] static V samplePairs(const StageConfig& st, V s, V t) {
    V m = S::set1(0xFF);
    V fx = S::and_(S::template srli32<8>(s), m), fy = S::and_(S::template srli32<8>(t), m);
    V x = S::template srai32<16>(s), y = S::template srai32<16>(t);
    V right = S::set1(st.tex.width - 2);
    V before = S::cmpgt32(S::zero(), x), after = S::cmpgt32(x, right);
    fx = S::andnot(before, fx);
    fx = S::or_(S::and_(after, S::set1(256)), S::andnot(after, fx));
    V col = address(x, st.tex.width - 1, false);
    V one = S::set1(1);
    V y0 = address(y, st.tex.height, st.wrapV), y1 = address(S::add32(y, one), st.tex.height, st.wrapV);
    V rowMul = S::set1((st.tex.pitch << 16) | 1);
    V c00, c10, c01, c11;
    S::gatherPairs(st.tex.pixels, S::madd16(S::or_(col, S::template slli32<16>(y0)), rowMul), &c00, &c10);
    S::gatherPairs(st.tex.pixels, S::madd16(S::or_(col, S::template slli32<16>(y1)), rowMul), &c01, &c11);
    return S::pack16(
        bilinearHalf(S::lo8(c00), S::lo8(c10), S::lo8(c01), S::lo8(c11), S::spreadLo(fx), S::spreadLo(fy)),
        bilinearHalf(S::hi8(c00), S::hi8(c10), S::hi8(c01), S::hi8(c11), S::spreadHi(fx), S::spreadHi(fy)));
  }

  [[gnu::always_inline]] static V sample(const StageConfig& st, V s, V t) {
    if (!st.hasTexture) return S::set1(-1);
    V c00, c10, c01, c11, fx, fy;
    if (st.linear && !st.wrapU && st.tex.width >= 2 && simdAddressable(st)) return samplePairs(st, s, t);
    if (simdAddressable(st)) {
      V x, y;
      if (st.linear) {
        V m = S::set1(0xFF);
        fx = S::and_(S::template srli32<8>(s), m);
        fy = S::and_(S::template srli32<8>(t), m);
        x = S::template srai32<16>(s);
        y = S::template srai32<16>(t);
      } else {
        fx = fy = S::zero();
        x = S::template srai32<16>(S::add32(s, S::set1(0x8000)));
        y = S::template srai32<16>(S::add32(t, S::set1(0x8000)));
      }
      V one = S::set1(1);
      V x0 = address(x, st.tex.width, st.wrapU), x1 = address(S::add32(x, one), st.tex.width, st.wrapU);
      V y0 = address(y, st.tex.height, st.wrapV), y1 = address(S::add32(y, one), st.tex.height, st.wrapV);
      V rowMul = S::set1((st.tex.pitch << 16) | 1);
      V r0 = S::template slli32<16>(y0), r1 = S::template slli32<16>(y1);
      c00 = S::gather(st.tex.pixels, S::madd16(S::or_(x0, r0), rowMul));
      if (!st.linear) return c00;
      c10 = S::gather(st.tex.pixels, S::madd16(S::or_(x1, r0), rowMul));
      c01 = S::gather(st.tex.pixels, S::madd16(S::or_(x0, r1), rowMul));
      c11 = S::gather(st.tex.pixels, S::madd16(S::or_(x1, r1), rowMul));
    } else {
      alignas(32) std::int32_t ss[N], ts[N];
      alignas(32) std::uint32_t t00[N], t10[N], t01[N], t11[N], wx[N], wy[N];
      S::store(reinterpret_cast<std::uint32_t*>(ss), s);
      S::store(reinterpret_cast<std::uint32_t*>(ts), t);
      for (int i = 0; i < N; ++i) {
        Footprint f = footprint(st, ss[i], ts[i]);
        const std::uint32_t* p0 = st.tex.pixels + static_cast<std::ptrdiff_t>(f.y0) * st.tex.pitch;
        const std::uint32_t* p1 = st.tex.pixels + static_cast<std::ptrdiff_t>(f.y1) * st.tex.pitch;
        t00[i] = p0[f.x0];
        t10[i] = p0[f.x1];
        t01[i] = p1[f.x0];
        t11[i] = p1[f.x1];
        wx[i] = f.fx;
        wy[i] = f.fy;
      }
      c00 = S::load(t00);
      c10 = S::load(t10);
      c01 = S::load(t01);
      c11 = S::load(t11);
      fx = S::load(wx);
      fy = S::load(wy);
    }
    // Weights to every byte of their pixel, then to 16-bit lanes.
    fx = S::or_(fx, S::template slli32<8>(fx));
    fx = S::or_(fx, S::template slli32<16>(fx));
    fy = S::or_(fy, S::template slli32<8>(fy));
    fy = S::or_(fy, S::template slli32<16>(fy));
    return S::pack16(bilinearHalf(S::lo8(c00), S::lo8(c10), S::lo8(c01), S::lo8(c11), S::lo8(fx), S::lo8(fy)),
                     bilinearHalf(S::hi8(c00), S::hi8(c10), S::hi8(c01), S::hi8(c11), S::hi8(fx), S::hi8(fy)));
  }

  // Loads n < N pixels into a full vector (the rest zero), and stores n back.
  static V loadPart(const std::uint32_t* p, int n) { return S::loadN(p, n); }
  static void storePart(std::uint32_t* p, V v, int n) { S::storeN(p, v, n); }

  // Pg: a program type of fast_program.h.
  // The specialised textured programs have their own code only for pair sampling (the engine's
  // filtered, clamped sprites); other samplers take the run-time program.
  template <class Pg>
  static void generalLoop(const SpanArgs& a, const Pg& pg) {
    if constexpr (!Pg::kFull && !Pg::kDiffuse) {
      if (PairSampler<S>::applies(a.st->stage[0])) return PairKernel<S>::span(a, pg);
      if constexpr (Pg::kFixed) return blocks(a, AnyProgram<false>(pg.number));
      else return blocks(a, pg);
    } else {
      blocks(a, pg);
    }
  }
  // The span in blocks of N pixels, sampling each lane on its own.
  template <class Pg>
  static void blocks(const SpanArgs& a, const Pg& pg) {
    const ShadeState& st = *a.st;
    const TriSetup& tri = *a.tri;
    // Pixels go in blocks of N aligned to the row, so the blocks of neighbouring spans coincide
    // (a block stored by one span is loaded whole by the next).
    const int first = a.x0 & ~(N - 1), end = a.x0 + a.count, width = a.x0 + a.room;
    std::uint32_t* row = a.dst - a.x0;
    std::int32_t start[kAttrCount];
    liveAttrsAt(tri, first, a.y, start);
    V at[kAttrCount], step[kAttrCount];
    for (int i = 0; i < tri.liveCount; ++i) {
      int k = tri.live[i];
      at[k] = S::add32(S::set1(start[k]), S::load(reinterpret_cast<const std::uint32_t*>(tri.ramp[k])));
      step[k] = S::set1(static_cast<std::int32_t>(static_cast<std::uint32_t>(tri.attr[k].dx) * N));
    }
    bool sample0 = st.stage[0].colorOp != 1 && st.stage[0].hasTexture;
    bool sample1 = st.stage[0].colorOp != 1 && st.stage1 && st.stage[1].hasTexture;
    V white = S::set1(-1);
    V mod = fastMod(pg.number, tri.diffuse);
    V ref = S::set1x16(static_cast<std::int16_t>(st.alphaRef));
    for (int bx = first; bx < end; bx += N) {
      int lo = a.x0 > bx ? a.x0 - bx : 0;
      int hi = end - bx < N ? end - bx : N;
      bool inRow = bx + N <= width;
      V dst = inRow ? S::load(row + bx) : loadPart(row + bx, width - bx);
      V out;
      if constexpr (Pg::kDiffuse) {
        V dif = tri.flatDiffuse ? S::set1(static_cast<std::int32_t>(tri.diffuse))
                                : color(at[kAttrDiffB], at[kAttrDiffG], at[kAttrDiffR], at[kAttrDiffA]);
        out = finishBy(pg, dif, mod, dst, ref);
      } else if constexpr (!Pg::kFull) {
        out = finishBy(pg, sample(st.stage[0], at[kAttrS0], at[kAttrT0]), mod, dst, ref);
      } else {
        V dif = tri.flatDiffuse ? S::set1(static_cast<std::int32_t>(tri.diffuse))
                                : color(at[kAttrDiffB], at[kAttrDiffG], at[kAttrDiffR], at[kAttrDiffA]);
        V spec = S::zero();
        if (st.specular)
          spec = tri.flatSpecular ? S::set1(static_cast<std::int32_t>(tri.specular))
                                  : color(at[kAttrSpecB], at[kAttrSpecG], at[kAttrSpecR], S::zero());
        V tex0 = sample0 ? sample(st.stage[0], at[kAttrS0], at[kAttrT0]) : white;
        V tex1 = sample1 ? sample(st.stage[1], at[kAttrS1], at[kAttrT1]) : white;
        out = finish(st, tex0, tex1, dif, spec, dst);
      }
      if (lo != 0 || hi != N) {  // keep the pixels of the block outside the span
        V keep = S::andnot(S::maskN(lo), S::maskN(hi));
        out = S::select(keep, out, dst);
      }
      if (inRow) S::store(row + bx, out);
      else storePart(row + bx, out, width - bx);
      for (int j = 0; j < tri.liveCount; ++j) at[tri.live[j]] = S::add32(at[tri.live[j]], step[tri.live[j]]);
    }
  }

  // The span of a triangle job's row y over the columns [x0, x1).
  static SpanArgs rowOf(const TriangleJob& j, int y, int x0, int x1) {
    SpanArgs a{j.st, j.tri, y, x0, x1 - x0, j.pixels + static_cast<std::ptrdiff_t>(y) * j.pitch + x0, nullptr, j.fast};
    a.room = j.width - x0;
    return a;
  }

  template <class Pg>
  [[gnu::noinline]] static void quadLoop(const TriangleJob& j, const Pg& pg) {
    if constexpr (!Pg::kFull && !Pg::kDiffuse) {
      if (PairSampler<S>::applies(j.st->stage[0]))
        return j.second ? PairKernel<S>::splitQuad(j, pg) : PairKernel<S>::quad(j, pg);
    }
    if (j.second) {  // each triangle on its own planes
      TriangleJob b = j;
      b.tri = j.second;
      forEachSpan(j.p, j.sc, [&](int y, int x0, int x1) { generalLoop(rowOf(j, y, x0, x1), pg); });
      forEachSpan(j.p + 1, j.sc, [&](int y, int x0, int x1) { generalLoop(rowOf(b, y, x0, x1), pg); });
      return;
    }
    forEachQuadSpan(j.p, j.sc, [&](int y, int x0, int x1) { generalLoop(rowOf(j, y, x0, x1), pg); });
  }
  static void quad(const TriangleJob& j) {
    withProgram<false>(j.fast, [&](const auto& pg) { quadLoop(j, pg); });
  }

  template <class Pg>
  [[gnu::noinline]] static void triangleLoop(const TriangleJob& j, const Pg& pg) {
    if constexpr (!Pg::kFull && !Pg::kDiffuse) {
      if (PairSampler<S>::applies(j.st->stage[0])) return PairKernel<S>::triangle(j, pg);
    }
    forEachSpan(j.p, j.sc, [&](int y, int x0, int x1) { generalLoop(rowOf(j, y, x0, x1), pg); });
  }
  static void triangle(const TriangleJob& j) {
    withProgram<false>(j.fast, [&](const auto& pg) { triangleLoop(j, pg); });
  }

  // A diffuse-only program with one colour over a rectangle (the fills): the source is the same
  // in every lane, so the test's outcome and the blend's source term are worked out once, and a
  // block costs the target's part of the blend alone. The formulas of finishFast.
  template <int Blend>
  static void flatRectBy(const RectJob& j, V src) {
    const V opaque = S::set1(static_cast<std::int32_t>(0xFF000000u));
    const V s16 = S::lo8(src), a = S::alpha16(s16);
    V term = s16, weight = S::zero();
    if constexpr (Blend == 1) {
      term = S::mullo16(s16, a);
      weight = S::sub16(S::set1x16(255), a);
    }
    if constexpr (Blend == 2) term = mul255(s16, a);
    auto px = [&](V d) __attribute__((always_inline)) {
      if constexpr (Blend == 0) return S::or_(src, opaque);
      V lo = S::add16(term, Blend == 1 ? S::mullo16(S::lo8(d), weight) : S::lo8(d));
      V hi = S::add16(term, Blend == 1 ? S::mullo16(S::hi8(d), weight) : S::hi8(d));
      if constexpr (Blend == 1) {
        lo = div255(lo);
        hi = div255(hi);
      }
      return S::or_(S::pack16(lo, hi), opaque);
    };
    const int count = j.x1 - j.x0;
    std::uint32_t* row = j.pixels + static_cast<std::ptrdiff_t>(j.y0) * j.pitch + j.x0;
    for (int y = j.y0; y < j.y1; ++y, row += j.pitch) {
      int i = 0;
      for (; i + N <= count; i += N) S::store(row + i, px(S::load(row + i)));
      if (i < count) storePart(row + i, px(loadPart(row + i, count - i)), count - i);
    }
  }
  template <class Pg>
  static void flatRect(const RectJob& j, const Pg& pg) {
    const V src = S::set1(static_cast<std::int32_t>(j.tri->diffuse));
    if (pg.test()) {
      const V ref = S::set1x16(static_cast<std::int16_t>(j.st->alphaRef));
      const V a = S::alpha16(S::lo8(src));
      if (S::none(S::packs16(S::cmpgt16(a, ref), S::cmpgt16(a, ref)))) return;  // the same in every lane
    }
    switch (pg.blend()) {
      case 0: return flatRectBy<0>(j, src);
      case 1: return flatRectBy<1>(j, src);
      case 2: return flatRectBy<2>(j, src);
      default: return flatRectBy<3>(j, src);
    }
  }

  template <class Pg>
  [[gnu::noinline]] static void rectLoop(const RectJob& j, const Pg& pg) {
    if constexpr (!Pg::kFull && !Pg::kDiffuse) {
      if (PairSampler<S>::applies(j.st->stage[0])) return PairKernel<S>::rect(j, pg);
    }
    if constexpr (Pg::kDiffuse) {
      if (j.tri->flatDiffuse) return flatRect(j, pg);
    }
    for (int y = j.y0; y < j.y1; ++y) {
      SpanArgs a{j.st, j.tri, y, j.x0, j.x1 - j.x0, j.pixels + static_cast<std::ptrdiff_t>(y) * j.pitch + j.x0, nullptr,
                 j.fast};
      a.room = j.width - j.x0;
      generalLoop(a, pg);
    }
  }
  static void rect(const RectJob& j) {
    withProgram(j.fast, [&](const auto& pg) { rectLoop(j, pg); });
  }

  // Diffuse-only programs: both planes per block, each lane taking its triangle's colour.
  template <class Pg>
  [[gnu::noinline]] static void splitRectLoop(const SplitRectJob& j, const Pg& pg) {
    const TriSetup& l = *j.left;
    const TriSetup& r = *j.right;
    V ref = S::set1x16(static_cast<std::int16_t>(j.st->alphaRef));
    V mod = S::zero();
    V lanes = S::ramp(1);
    spans::Bound split;
    split.start(j.n0, j.d, j.k);
    const int first = j.x0 & ~(N - 1);
    for (int y = j.y0; y < j.y1; ++y, split.step()) {
      std::int64_t sq = split.q < j.x0 ? j.x0 : split.q > j.x1 ? j.x1 : split.q;
      V splitAt = S::set1(static_cast<std::int32_t>(sq) - 1);
      std::int32_t ls[kAttrCount], rs[kAttrCount];
      liveAttrsAt(l, first, y, ls);
      liveAttrsAt(r, first, y, rs);
      V la[4], ra[4], lstep[4], rstep[4];
      for (int c = 0; c < 4; ++c) {
        int k = kAttrDiffB + c;
        la[c] = l.flatDiffuse ? S::zero() : S::add32(S::set1(ls[k]), S::load(reinterpret_cast<const std::uint32_t*>(l.ramp[k])));
        ra[c] = r.flatDiffuse ? S::zero() : S::add32(S::set1(rs[k]), S::load(reinterpret_cast<const std::uint32_t*>(r.ramp[k])));
        lstep[c] = S::set1(static_cast<std::int32_t>(static_cast<std::uint32_t>(l.attr[k].dx) * N));
        rstep[c] = S::set1(static_cast<std::int32_t>(static_cast<std::uint32_t>(r.attr[k].dx) * N));
      }
      std::uint32_t* row = j.pixels + static_cast<std::ptrdiff_t>(y) * j.pitch;
      for (int bx = first; bx < j.x1; bx += N) {
        bool inRow = bx + N <= j.width;
        V dst = inRow ? S::load(row + bx) : loadPart(row + bx, j.width - bx);
        V dl = l.flatDiffuse ? S::set1(static_cast<std::int32_t>(l.diffuse)) : color(la[0], la[1], la[2], la[3]);
        V dr = r.flatDiffuse ? S::set1(static_cast<std::int32_t>(r.diffuse)) : color(ra[0], ra[1], ra[2], ra[3]);
        V x = S::add32(S::set1(bx), lanes);
        V takeRight = S::cmpgt32(x, splitAt);
        V dif = S::select(takeRight, dr, dl);
        V out = finishBy(pg, dif, mod, dst, ref);
        int lo = j.x0 > bx ? j.x0 - bx : 0;
        int hi = j.x1 - bx < N ? j.x1 - bx : N;
        if (lo != 0 || hi != N) {
          V keep = S::andnot(S::maskN(lo), S::maskN(hi));
          out = S::select(keep, out, dst);
        }
        if (inRow) S::store(row + bx, out);
        else storePart(row + bx, out, j.width - bx);
        for (int c = 0; c < 4; ++c) {
          la[c] = S::add32(la[c], lstep[c]);
          ra[c] = S::add32(ra[c], rstep[c]);
        }
      }
    }
  }
  static void splitRect(const SplitRectJob& j) {
    if (j.fastLeft >= 0 && j.fastLeft == j.fastRight && (j.fastLeft & kFastDiffuse) && (j.fastLeft & 3) == 0)
      withDiffuseProgram(j.fastLeft, [&](const auto& pg) { splitRectLoop(j, pg); });
    else
      splitRectBySpans(j, VectorKernels<S>::general());  // compiled with the general entry
  }

  static void general(const SpanArgs& a) {
    withProgram(a.fast, [&](const auto& pg) { generalLoop(a, pg); });
  }

  static void alignedGeneric(const SpanArgs& a) {
    const ShadeState& st = *a.st;
    const TriSetup& tri = *a.tri;
    V dif = S::set1(static_cast<std::int32_t>(tri.diffuse));
    V spec = S::set1(static_cast<std::int32_t>(tri.specular));
    V white = S::set1(-1);
    for (int row = 0; row < a.rows; ++row) {
      const std::uint32_t* tex = a.texRow + static_cast<std::ptrdiff_t>(row) * a.texPitch;
      std::uint32_t* dst = a.dst + static_cast<std::ptrdiff_t>(row) * a.dstPitch;
      int i = 0;
      for (; i + N <= a.count; i += N) S::store(dst + i, finish(st, S::load(tex + i), white, dif, spec, S::load(dst + i)));
      if (i < a.count) {
        int n = a.count - i;
        storePart(dst + i, finish(st, loadPart(tex + i, n), white, dif, spec, loadPart(dst + i, n)), n);
      }
    }
  }

  // A fast program's source pixels: the texels, or the flat diffuse colour.
  template <bool Diffuse>
  static V source(const std::uint32_t* t, int n, V flat) {
    if constexpr (Diffuse) return flat;
    return n == N ? S::load(t) : loadPart(t, n);
  }

  // Rows this far below the one being drawn are fetched into the cache ahead of time: a
  // target is larger than the caches, and the rows of a sprite are a pitch apart.
  static constexpr int kAhead = 2;
  static void prefetchRow(const SpanArgs& a, int row) {
    if (row + kAhead >= a.rows) return;
    const char* c = reinterpret_cast<const char*>(a.dst + static_cast<std::ptrdiff_t>(row + kAhead) * a.dstPitch);
    for (int b = 0; b < a.count * 4 + 63; b += 64) __builtin_prefetch(c + b, 1);
  }

  // The least texel alpha whose modulated alpha, round(t * m / 255), passes the GREATER test
  // against ref; 256 if none does. Modulation is monotonic in t, so the test becomes t >= least.
  static int leastPassingAlpha(std::uint32_t m, std::int16_t ref) {
    int lo = 0, hi = 256;
    while (lo < hi) {
      int t = (lo + hi) / 2;
      int alpha = static_cast<int>(((static_cast<std::uint32_t>(t) * m + 128) * 257) >> 16);
      if (alpha > ref) hi = t;
      else lo = t + 1;
    }
    return lo;
  }

  // The least passing texel alpha of a textured fast program with the test (0: all pass, 256:
  // none does): the tint's alpha modulates the texels' where the program says so.
  static int leastPassing(int program, const ShadeState& st, const TriSetup& tri) {
    std::uint32_t modAlpha = (program & 2) ? tri.diffuse >> 24 : 255;
    return leastPassingAlpha(modAlpha, static_cast<std::int16_t>(st.alphaRef));
  }

  // A textured fast program with the alpha test, tested on the texels themselves: blocks where
  // every texel fails are left alone, the others blend and keep the failing pixels' colour.
  template <class Pg>
  static void alignedTested(const SpanArgs& a, const Pg& pg) {
    int least = leastPassing(pg.number, *a.st, *a.tri);
    if (least == 0) return alignedFast(a, AnyProgram<false>(pg.number, false));
    if (least > 255) return;
    const V below = S::set1(least - 1);
    V mod = fastMod(pg.number, a.tri->diffuse);
    V ref = S::zero();
    const int count = a.count;
    for (int row = 0; row < a.rows; ++row) {
      const std::uint32_t* tex = a.texRow + static_cast<std::ptrdiff_t>(row) * a.texPitch;
      std::uint32_t* dst = a.dst + static_cast<std::ptrdiff_t>(row) * a.dstPitch;
      prefetchRow(a, row);
      int i = 0;
      for (; i + N <= count; i += N) {
        V t = S::load(tex + i);
        V alpha = S::template srli32<24>(t);
        if (!S::anyGreater32(alpha, below)) [[unlikely]] continue;
        V pass = S::cmpgt32(alpha, below);
        V d = S::load(dst + i);
        S::store(dst + i, S::select(pass, finishUntested(pg, t, mod, d, ref), d));
      }
      if (i < count) {
        int n = count - i;
        V t = loadPart(tex + i, n), d = loadPart(dst + i, n);
        V pass = S::cmpgt32(S::template srli32<24>(t), below);
        storePart(dst + i, S::select(pass, finishUntested(pg, t, mod, d, ref), d), n);
      }
    }
  }

  // finishFast without the test (the caller tests the texels).
  template <class Pg>
  [[gnu::always_inline]] static V finishUntested(const Pg& pg, V tex, V mod, V dst, V ref) {
    if constexpr (Pg::kFixed) return finishFast<Pg::mod(), Pg::blend(), false>(tex, mod, dst, ref);
    else return finishAny(pg.mod(), pg.blend(), false, tex, mod, dst, ref);
  }

  template <class Pg>
  static void alignedFast(const SpanArgs& a, const Pg& pg) {
    if constexpr (!Pg::kDiffuse) {
      if (pg.test()) return alignedTested(a, pg);
    }
    V mod = fastMod(pg.number, a.tri->diffuse);
    V flat = S::set1(static_cast<std::int32_t>(a.tri->diffuse));
    V ref = S::set1x16(static_cast<std::int16_t>(a.st->alphaRef));
    for (int row = 0; row < a.rows; ++row) {
      const std::uint32_t* tex = a.texRow + static_cast<std::ptrdiff_t>(row) * a.texPitch;
      std::uint32_t* dst = a.dst + static_cast<std::ptrdiff_t>(row) * a.dstPitch;
      prefetchRow(a, row);
      int i = 0;
      for (; i + N <= a.count; i += N)
        S::store(dst + i, finishBy(pg, source<Pg::kDiffuse>(tex + i, N, flat), mod, S::load(dst + i), ref));
      if (i < a.count) {
        int n = a.count - i;
        storePart(dst + i, finishBy(pg, source<Pg::kDiffuse>(tex + i, n, flat), mod, loadPart(dst + i, n), ref), n);
      }
    }
  }

  static void aligned(const SpanArgs& a) {
    withProgram<false>(a.fast, [&](const auto& pg) {
      if constexpr (std::remove_cvref_t<decltype(pg)>::kFull) alignedGeneric(a);
      else alignedFast(a, pg);
    });
  }
};

}  // namespace plat::gr

#include "platform/gr/pair_kernel.inl"
#include "platform/gr/band_kernel.inl"

#include "platform/gr/kernel_units.h"

namespace plat::gr {

template <class S>
SpanFn VectorKernels<S>::general() { return SpanKernel<S>::general; }
template <class S>
SpanFn VectorKernels<S>::aligned() { return SpanKernel<S>::aligned; }
template <class S>
TriangleFn VectorKernels<S>::triangle() { return SpanKernel<S>::triangle; }
template <class S>
TriangleFn VectorKernels<S>::quad() { return SpanKernel<S>::quad; }
template <class S>
RectFn VectorKernels<S>::rect() { return SpanKernel<S>::rect; }
template <class S>
SplitRectFn VectorKernels<S>::splitRect() { return SpanKernel<S>::splitRect; }
template <class S>
BandFn VectorKernels<S>::band() { return BandKernel<S>::band; }

}  // namespace plat::gr
