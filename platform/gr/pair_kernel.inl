// Fast path for the textured fast programs on a bilinear texture with clamped columns (rotated and
// scaled sprites): the texture's constants live in registers for the whole span, two neighbouring
// texels come per load, and the filtered texel stays in 16-bit lanes through modulation and blend.
// The run of blocks whose texels lie inside the texture is worked out per span and sampled
// without clamping. Applies when PairSampler::applies(stage 0) holds; the same formulas as
// samplePairs and finishFast.
#pragma once

namespace plat::gr {

template <class S>
struct PairSampler {
  using V = typename S::V;
  V lastPair, lastRow, rowMul, full, one, columnMul, pitchMul;
  const std::uint32_t* pixels;
  const std::uint32_t* nextRow;  // pixels one row further
  bool wrapV;
  std::int64_t sEnd, tEnd;  // 0 <= s < sEnd: 0 <= x <= width - 2; 0 <= t < tEnd: 0 <= y <= height - 2

  static bool applies(const StageConfig& st) {
    auto pow2 = [](int n) { return (n & (n - 1)) == 0; };
    return st.hasTexture && st.linear && !st.wrapU && st.tex.width >= 2 && st.tex.pitch < 32768 &&
           st.tex.width < 32768 && st.tex.height < 32768 && (!st.wrapV || pow2(st.tex.height));
  }
  explicit PairSampler(const StageConfig& st)
      : lastPair(S::set1(st.tex.width - 2)), lastRow(S::set1(st.tex.height - 1)),
        rowMul(S::set1((st.tex.pitch << 16) | 1)), full(S::set1(256)), one(S::set1(1)),
        columnMul(S::set1(1 << 16)), pitchMul(S::set1(st.tex.pitch << 16)),
        pixels(st.tex.pixels), nextRow(st.tex.pixels + st.tex.pitch), wrapV(st.wrapV),
        sEnd(static_cast<std::int64_t>(st.tex.width - 1) << 16),
        tEnd(static_cast<std::int64_t>(st.tex.height > 1 ? st.tex.height - 1 : 0) << 16) {}

  static V clampTo(V i, V top) {
    i = S::andnot(S::template srai32<31>(i), i);  // max(i, 0)
    V over = S::cmpgt32(i, top);
    return S::or_(S::and_(over, top), S::andnot(over, i));
  }
  V row(V y) const { return wrapV ? S::and_(y, lastRow) : clampTo(y, lastRow); }
  // ((a << 8) + 128 + (b - a) w) >> 8 on 16-bit lanes: a (256 - w) + b w rounded, exact modulo 2^16.
  static V lerp(V a, V b, V w) {
    V a8 = S::add16(S::template slli16<8>(a), S::set1x16(128));
    return S::template srli16<8>(S::add16(a8, S::mullo16(S::sub16(b, a), w)));
  }
  // The filtered texels of the lanes in 16-bit channel lanes: *lo for the pixels lo8 holds, *hi for hi8.
  // base and next: pixels and nextRow as the caller holds them (in registers across its stores).
  [[gnu::always_inline]] void sample(V s, V t, const std::uint32_t* base, V* lo, V* hi) const {
    // The weights in the low half of each lane (spreadLo and spreadHi read no other bits).
    V fx = S::template srli16<8>(s), fy = S::template srli16<8>(t);
    V x = S::template srai32<16>(s), y = S::template srai32<16>(t);
    V before = S::cmpgt32(S::zero(), x), after = S::cmpgt32(x, lastPair);
    fx = S::andnot(before, fx);
    fx = S::or_(S::and_(after, full), S::andnot(after, fx));
    V col = clampTo(x, lastPair);
    V y0 = row(y), y1 = row(S::add32(y, one));
    V c00, c10, c01, c11;
    S::gatherPairs(base, S::madd16(S::or_(col, S::template slli32<16>(y0)), rowMul), &c00, &c10);
    S::gatherPairs(base, S::madd16(S::or_(col, S::template slli32<16>(y1)), rowMul), &c01, &c11);
    filter(c00, c10, c01, c11, fx, fy, lo, hi);
  }
  // The same for lanes whose footprints lie inside the texture: 0 <= x <= width - 2 and
  // 0 <= y <= height - 2, so neither clamping nor wrapping changes a coordinate. The high halves
  // of s and t are x and y; their low halves meet the zero halves of the multipliers.
  // oneRow: every lane lies on one texture row (t does not change along the span), so a level
  // that can loads the run of texels instead of each pair.
  [[gnu::always_inline]] void sampleInside(V s, V t, const std::uint32_t* base, const std::uint32_t* next, bool oneRow,
                                           V* lo, V* hi) const {
    V idx = S::add32(S::madd16(s, columnMul), S::madd16(t, pitchMul));
    V c00 = S::zero(), c10 = c00, c01 = c00, c11 = c00;  // set on every path; clang cannot tell
    bool loaded = false;
    if constexpr (requires { S::runPairs(base, next, idx, &c00, &c10, &c01, &c11); })
      loaded = oneRow && S::runPairs(base, next, idx, &c00, &c10, &c01, &c11);
    if (!loaded) {
      S::gatherPairs(base, idx, &c00, &c10);
      S::gatherPairs(next, idx, &c01, &c11);
    }
    filter(c00, c10, c01, c11, S::template srli16<8>(s), S::template srli16<8>(t), lo, hi);
  }
  // lerp with a8 = (a << 8) + 128 made by unpacking a's bytes above 0x80 bytes.
  static V lerpFrom(V a8, V a, V b, V w) { return S::template srli16<8>(S::add16(a8, S::mullo16(S::sub16(b, a), w))); }
  [[gnu::always_inline]] static void filter(V c00, V c10, V c01, V c11, V fx, V fy, V* lo, V* hi) {
    V wxl = S::spreadLo(fx), wxh = S::spreadHi(fx), wyl = S::spreadLo(fy), wyh = S::spreadHi(fy);
    const V half = S::set1(static_cast<std::int32_t>(0x80808080u));
    V lo0 = lerpFrom(S::lo8above(c00, half), S::lo8(c00), S::lo8(c10), wxl);
    V lo1 = lerpFrom(S::lo8above(c01, half), S::lo8(c01), S::lo8(c11), wxl);
    V hi0 = lerpFrom(S::hi8above(c00, half), S::hi8(c00), S::hi8(c10), wxh);
    V hi1 = lerpFrom(S::hi8above(c01, half), S::hi8(c01), S::hi8(c11), wxh);
    *lo = lerp(lo0, lo1, wyl);
    *hi = lerp(hi0, hi1, wyh);
  }
};

template <class S>
struct PairKernel {
  using K = SpanKernel<S>;
  using V = typename S::V;
  static constexpr int N = S::N;

  // Modulation and blend of finishFast on texels already in 16-bit lanes.
  template <bool Mod, int Blend>
  [[gnu::always_inline]] static V finish(V tl, V th, V modLo, V modHi, V dst, V opaque) {
    if constexpr (Mod) {
      tl = K::mul255(tl, modLo);
      th = K::mul255(th, modHi);
    }
    V out = S::pack16(K::template blendFast<Blend>(tl, S::lo8(dst)), K::template blendFast<Blend>(th, S::hi8(dst)));
    return S::or_(out, opaque);
  }
  template <class Pg>
  [[gnu::always_inline]] static V finishBy(const Pg& pg, V tl, V th, V modLo, V modHi, V dst, V opaque) {
    if constexpr (Pg::kFixed) {
      return finish<Pg::mod(), Pg::blend()>(tl, th, modLo, modHi, dst, opaque);
    } else {
      if (pg.mod()) {
        tl = K::mul255(tl, modLo);
        th = K::mul255(th, modHi);
      }
      return S::or_(S::pack16(K::blendAny(pg.blend(), tl, S::lo8(dst)), K::blendAny(pg.blend(), th, S::hi8(dst))),
                    opaque);
    }
  }

  // The rows of one draw: everything but the row's start values worked out once. With the alpha
  // test the filtered texel alpha is compared with the least passing one (modulation is monotonic),
  // so a block where every lane fails is left as it is without modulating or blending.
  template <class Pg>
  class Rows {
  public:
    // `least`: the least passing texel alpha (see leastPassingAlpha), 1..255 with the test.
    Rows(const Pg& pg, const StageConfig& st, const TriSetup& tri, int least)
        : pg_(pg), sampler_(st), ps_(tri.attr[kAttrS0]), pt_(tri.attr[kAttrT0]),
          rampS_(S::load(reinterpret_cast<const std::uint32_t*>(tri.ramp[kAttrS0]))),
          rampT_(S::load(reinterpret_cast<const std::uint32_t*>(tri.ramp[kAttrT0]))),
          ds_(S::set1(static_cast<std::int32_t>(static_cast<std::uint32_t>(ps_.dx) * N))),
          dt_(S::set1(static_cast<std::int32_t>(static_cast<std::uint32_t>(pt_.dx) * N))),
          below_(S::set1x16(static_cast<std::int16_t>(least - 1))),
          opaque_(S::set1(static_cast<std::int32_t>(0xFF000000u))), oneRow_(pt_.dx == 0) {
      V mod = K::fastMod(pg.number, tri.diffuse);
      modLo_ = S::lo8(mod);
      modHi_ = S::hi8(mod);
    }

    // Marks every block of the draw as sampling inside the texture when every lane of the rows
    // [y0, y1] whose spans lie in the columns [x0, x1] does: a plane's extremes over that box lie at
    // its corners, and a block reaches at most N - 1 lanes past its span. Rows then skip the test.
    void assumeInsideWhen(std::int64_t x0, std::int64_t x1, std::int64_t y0, std::int64_t y1) {
      x1 += N - 1;
      auto within = [&](const Plane& p, std::int64_t end) {
        for (std::int64_t x : {x0, x1})
          for (std::int64_t y : {y0, y1}) {
            const std::int64_t f = p.base + static_cast<std::int64_t>(p.dx) * x + static_cast<std::int64_t>(p.dy) * y;
            if (f < 0 || f >= end) return false;
          }
        return true;
      };
      allInside_ = x0 <= x1 && y0 <= y1 && within(ps_, sampler_.sEnd) && within(pt_, sampler_.tEnd);
    }

    // Pixels [x0, x0 + count) of row y from dst on, room pixels to the end of the row.
    [[gnu::always_inline]] void row(int y, int x0, int count, std::uint32_t* out, int room) const {
      rowOf<false>(*this, 0, y, x0, count, out, room);
    }
    // The same with the pixels at or right of column split on right's planes (the same program,
    // sampler and colours as these), the others on these.
    [[gnu::always_inline]] void splitRow(const Rows& right, int split, int y, int x0, int count, std::uint32_t* out,
                                         int room) const {
      rowOf<true>(right, split, y, x0, count, out, room);
    }

  private:
    // The row's start values on one plane set.
    struct Start {
      std::int64_t s0, t0;
      V s, t;
    };
    [[gnu::always_inline]] Start startAt(int y, int x0) const {
      Start r;
      r.s0 = ps_.base + static_cast<std::int64_t>(ps_.dx) * x0 + static_cast<std::int64_t>(ps_.dy) * y;
      r.t0 = pt_.base + static_cast<std::int64_t>(pt_.dx) * x0 + static_cast<std::int64_t>(pt_.dy) * y;
      r.s = S::add32(S::set1(static_cast<std::int32_t>(static_cast<std::uint32_t>(r.s0))), rampS_);
      r.t = S::add32(S::set1(static_cast<std::int32_t>(static_cast<std::uint32_t>(r.t0))), rampT_);
      return r;
    }
    // The blocks [*first, *end) of [0, blocks) from st on whose texels all lie inside the texture.
    [[gnu::always_inline]] void within(const Start& st, int blocks, int* first, int* end) const {
      *first = 0;
      *end = blocks;
      if (allInside_) return;
      int tFirst, tEnd;
      spans::blocksWithin(st.s0, ps_.dx, sampler_.sEnd, N, blocks, first, end);
      spans::blocksWithin(st.t0, pt_.dx, sampler_.tEnd, N, blocks, &tFirst, &tEnd);
      *first = std::max(*first, tFirst);
      *end = std::min(*end, tEnd);
    }

    template <bool Split>
    [[gnu::always_inline]] void rowOf(const Rows& right, int split, int y, int x0, int count, std::uint32_t* out,
                                      int room) const {
      // Blocks from the span's first pixel, so all but the last lie wholly in the span (fewer than
      // blocks aligned to the row; a neighbouring span's block then may overlap one stored here,
      // which costs a stall and no pixel).
      const int last = (count - 1) / N;  // the last block
      const Start left = startAt(y, x0);
      // The blocks whose texels all lie inside the texture.
      int inFirst, inEnd;
      within(left, last + 1, &inFirst, &inEnd);
      V s = left.s, t = left.t;
      // With a split: both plane sets stepped, each lane taking its side's; x the lanes' columns.
      V sr = s, tr = t, x = s, splitAt = s;
      bool oneRow = oneRow_;
      if constexpr (Split) {
        const Start r = right.startAt(y, x0);
        if (&right != this) {
          int rFirst, rEnd;
          right.within(r, last + 1, &rFirst, &rEnd);
          inFirst = std::max(inFirst, rFirst);
          inEnd = std::min(inEnd, rEnd);
        }
        sr = r.s;
        tr = r.t;
        x = S::add32(S::set1(x0), S::ramp(1));
        splitAt = S::set1(split - 1);
        oneRow = false;  // the lanes' rows come from two planes
      }
      // Local copies: the stores through out could alias the sampler's pointers.
      const std::uint32_t* const base = sampler_.pixels;
      const std::uint32_t* const nextRow = sampler_.nextRow;
      // One block: its texels sampled with or without clamping; false when every lane fails the test.
      auto shade = [&](auto inside, V dst, V* px) __attribute__((always_inline)) {
        V bs = s, bt = t;
        if constexpr (Split) {
          const V onRight = S::cmpgt32(x, splitAt);
          bs = S::select(onRight, sr, s);
          bt = S::select(onRight, tr, t);
        }
        V tl, th;
        if constexpr (decltype(inside)::value) sampler_.sampleInside(bs, bt, base, nextRow, oneRow, &tl, &th);
        else sampler_.sample(bs, bt, base, &tl, &th);
        V pass = S::zero();
        if (pg_.test()) {
          pass = S::packs16(S::cmpgt16(S::alpha16(tl), below_), S::cmpgt16(S::alpha16(th), below_));
          if (S::none(pass)) return false;
        }
        *px = finishBy(pg_, tl, th, modLo_, modHi_, dst, opaque_);
        if (pg_.test()) *px = S::select(pass, *px, dst);
        return true;
      };
      auto next = [&] {
        out += N;
        s = S::add32(s, ds_);
        t = S::add32(t, dt_);
        if constexpr (Split) {
          sr = S::add32(sr, right.ds_);
          tr = S::add32(tr, right.dt_);
          x = S::add32(x, S::set1(N));
        }
      };
      // Blocks [from, to) lie wholly in the span and in the row.
      auto whole = [&](int from, int to, auto inside) __attribute__((always_inline)) {
        for (int b = from; b < to; ++b, next()) {
          V px;
          if (shade(inside, S::load(out), &px)) S::store(out, px);
        }
      };
      const int inside0 = std::min(inFirst, last), inside1 = std::clamp(inEnd, inside0, last);
      whole(0, inside0, std::false_type());
      whole(inside0, inside1, std::true_type());
      whole(inside1, last, std::false_type());
      // The last block keeps the pixels past the span and may end the row.
      const int lastRoom = room - last * N;
      const bool partial = lastRoom < N;
      V dst = partial ? S::loadN(out, lastRoom) : S::load(out);
      V px;
      bool any = last >= inFirst && last < inEnd ? shade(std::true_type(), dst, &px) : shade(std::false_type(), dst, &px);
      if (!any) return;
      V keep = S::maskN(count - last * N);
      px = S::select(keep, px, dst);
      if (partial) S::storeN(out, px, lastRoom);
      else S::store(out, px);
    }

    const Pg pg_;
    const PairSampler<S> sampler_;
    const Plane ps_, pt_;
    const V rampS_, rampT_, ds_, dt_, below_, opaque_;
    V modLo_, modHi_;
    const bool oneRow_;
    bool allInside_ = false;
  };

  template <class Pg>
  static void span(const SpanArgs& a, const Pg& pg) {
    int least = 0;
    if (pg.test()) {
      least = K::leastPassing(pg.number, *a.st, *a.tri);
      if (least == 0) return span(a, AnyProgram<false>(pg.number, false));
      if (least > 255) return;
    }
    const Rows<Pg> rows(pg, a.st->stage[0], *a.tri, least);
    rows.row(a.y, a.x0, a.count, a.dst, a.room);
  }

  // The rows of one draw through one Rows: run(rows) walks them, unless no pixel can pass.
  // box: the columns and rows [x0, x1] x [y0, y1] that hold every span of the draw.
  // A program with the test whose every texel passes goes to untested(the program without it).
  template <class Pg, class Untested, class Run>
  [[gnu::always_inline]] static void withRows(const Pg& pg, const ShadeState& st, const TriSetup& tri, const Scissor& box,
                                              Untested&& untested, Run&& run) {
    int least = 0;
    if (pg.test()) {
      least = K::leastPassing(pg.number, st, tri);
      if (least == 0) return untested(AnyProgram<false>(pg.number, false));
      if (least > 255) return;
    }
    Rows<Pg> rows(pg, st.stage[0], tri, least);
    rows.assumeInsideWhen(box.x0, box.x1, box.y0, box.y1);
    run(static_cast<const Rows<Pg>&>(rows));
  }

  // The pixel columns and rows a triangle job's corners (the first `corners` of p) can cover.
  static Scissor boxOf(const TriangleJob& j, int corners) {
    std::int64_t x0 = j.p[0].x, x1 = x0, y0 = j.p[0].y, y1 = y0;
    for (int i = 1; i < corners; ++i) {
      x0 = std::min(x0, j.p[i].x);
      x1 = std::max(x1, j.p[i].x);
      y0 = std::min(y0, j.p[i].y);
      y1 = std::max(y1, j.p[i].y);
    }
    auto clampTo = [](std::int64_t v, int lo, int hi) { return static_cast<int>(std::clamp<std::int64_t>(v, lo, hi)); };
    return {clampTo(spans::floorDiv(x0, kSubPixel), j.sc.x0, j.sc.x1 - 1),
            clampTo(spans::floorDiv(y0, kSubPixel), j.sc.y0, j.sc.y1 - 1),
            clampTo(spans::ceilDiv(x1, kSubPixel), j.sc.x0, j.sc.x1 - 1),
            clampTo(spans::ceilDiv(y1, kSubPixel), j.sc.y0, j.sc.y1 - 1)};
  }

  // Both triangles of a quad with one plane set, in one pass over the rows.
  template <class Pg>
  static void quad(const TriangleJob& j, const Pg& pg) {
    withRows(pg, *j.st, *j.tri, boxOf(j, 4), [&](const auto& any) { quad(j, any); }, [&](const auto& rows) {
      forEachQuadSpan(j.p, j.sc, [&](int y, int x0, int x1) {
        rows.row(y, x0, x1 - x0, j.pixels + static_cast<std::ptrdiff_t>(y) * j.pitch + x0, j.width - x0);
      });
    });
  }

  // Both triangles of a quad whose planes differ in the texture coordinates alone: a row where
  // their spans touch in one pass, each lane on its triangle's planes.
  template <class Pg>
  static void splitQuad(const TriangleJob& j, const Pg& pg) {
    const Scissor box = boxOf(j, 4);
    withRows(pg, *j.st, *j.tri, box, [&](const auto& any) { splitQuad(j, any); }, [&](const auto& a) {
      // The second's rows: the same program and colours, so the same least passing alpha.
      using R = std::remove_cvref_t<decltype(a)>;
      int least = 0;
      if (pg.test()) least = K::leastPassing(pg.number, *j.st, *j.tri);
      R b(pg, j.st->stage[0], *j.second, least);
      b.assumeInsideWhen(box.x0, box.x1, box.y0, box.y1);
      auto at = [&](int y, int x0) { return j.pixels + static_cast<std::ptrdiff_t>(y) * j.pitch + x0; };
      forEachQuadRow(j.p, j.sc, [&](int y, int a0, int a1, int b0, int b1) {
        // Up to two spans, each split between two plane sets (one set on both sides where the
        // halves do not touch): one call site, so the row's code is compiled once.
        struct Part {
          const R* left;
          const R* right;
          int x0, x1, split;
        } parts[2];
        int n = 0;
        const bool hasA = a0 < a1, hasB = b0 < b1;
        if (hasA && hasB && a1 == b0) {
          parts[n++] = {&a, &b, a0, b1, b0};
        } else if (hasA && hasB && b1 == a0) {
          parts[n++] = {&b, &a, b0, a1, a0};
        } else {
          if (hasA) parts[n++] = {&a, &a, a0, a1, a1};
          if (hasB) parts[n++] = {&b, &b, b0, b1, b1};
        }
        for (int i = 0; i < n; ++i) {
          const Part& q = parts[i];
          q.left->splitRow(*q.right, q.split, y, q.x0, q.x1 - q.x0, at(y, q.x0), j.width - q.x0);
        }
      });
    });
  }

  // One triangle's spans.
  template <class Pg>
  static void triangle(const TriangleJob& j, const Pg& pg) {
    withRows(pg, *j.st, *j.tri, boxOf(j, 3), [&](const auto& any) { triangle(j, any); }, [&](const auto& rows) {
      forEachSpan(j.p, j.sc, [&](int y, int x0, int x1) {
        rows.row(y, x0, x1 - x0, j.pixels + static_cast<std::ptrdiff_t>(y) * j.pitch + x0, j.width - x0);
      });
    });
  }

  // A rectangle's rows.
  template <class Pg>
  static void rect(const RectJob& j, const Pg& pg) {
    withRows(pg, *j.st, *j.tri, {j.x0, j.y0, j.x1 - 1, j.y1 - 1}, [&](const auto& any) { rect(j, any); }, [&](const auto& rows) {
      for (int y = j.y0; y < j.y1; ++y)
        rows.row(y, j.x0, j.x1 - j.x0, j.pixels + static_cast<std::ptrdiff_t>(y) * j.pitch + j.x0, j.width - j.x0);
    });
  }
};

}  // namespace plat::gr
