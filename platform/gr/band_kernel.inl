// Fast path for bands of a triangle strip (see BandJob; the fog strips). The rows are taken in
// chunks: each rectangle in turn writes the diffuse colours of its two triangles for the chunk's
// rows into a block of colours, its attribute vectors stepped from row to row; then one pass per
// row blends the colours. Applies to diffuse-only fast programs; the same formulas as
// splitRectLoop, so the same pixels.
#pragma once

namespace plat::gr {

template <class S>
struct BandKernel {
  using K = SpanKernel<S>;
  using V = typename S::V;
  static constexpr int N = S::N;
  // Colours held per chunk (a few rows of the band), so they stay in the first-level cache.
  static constexpr int kChunkPixels = 4096;
  static_assert(2 * N <= kBandRowSlack);  // the pitch of a row: its blocks and one more
  static constexpr int kChunkRows = kChunkPixels / (2 * N);  // a row holds at least 2 N colours

  // (dx * lane) in each lane, mod 2^32: dx doubled once per bit of the lane number.
  static V rampOf(std::uint32_t dx) {
    V lanes = S::ramp(1), out = S::zero(), v = S::set1(static_cast<std::int32_t>(dx));
    for (int bit = 1; bit < N; bit <<= 1) {
      V has = S::cmpeq32(S::and_(lanes, S::set1(bit)), S::set1(bit));
      out = S::add32(out, S::and_(has, v));
      v = S::add32(v, v);
    }
    return out;
  }

  // Packed pixels from b g r a values v (16.16 plus the rounding half): rounded, clamped.
  static V pixels(const V* v) {
    V b = S::template srai32<16>(v[0]), g = S::template srai32<16>(v[1]);
    V r = S::template srai32<16>(v[2]), a = S::template srai32<16>(v[3]);
    V planar = S::pack16(S::packs32(b, r), S::packs32(g, a));  // per 128-bit lane: b r g a quads
    V t = S::interleave8(planar, S::template shiftBytes<8>(planar));
    return S::interleave16(t, S::template shiftBytes<8>(t));
  }
  // The same for an alpha value alone, in the top byte (the same saturating packs).
  static V alphaPixels(V v) {
    V a = S::template srai32<16>(v);
    V bytes = S::pack16(S::packs32(a, a), S::packs32(a, a));  // per 128-bit lane: the lane's alphas, four times
    V z = S::zero();
    return S::interleave16(z, S::interleave8(z, bytes));
  }

  // One triangle's diffuse colours from column x0 on, N pixels a vector, one row after another:
  // one colour, one colour with shaded alpha (the fog), or all four channels shaded.
  enum Kind { kFlat, kAlpha, kShaded };
  struct Colours {
    Kind kind;
    std::uint32_t rgba;         // kFlat: the colour; kAlpha: its colour channels
    V colour;                   // the same in every lane
    V at[4], step[4], down[4];  // b g r a plus the rounding half at x0 + lane; N pixels right; one row down
    std::uint32_t dx[4];

    void start(const TriSetup& tri, int x0, int y) {
      const Plane* p = tri.attr + kAttrDiffB;
      auto still = [](const Plane& q) { return q.dx == 0 && q.dy == 0; };
      bool rgb = still(p[0]) && still(p[1]) && still(p[2]);
      kind = tri.flatDiffuse || (rgb && still(p[3])) ? kFlat : rgb ? kAlpha : kShaded;
      if (tri.flatDiffuse) {
        rgba = tri.diffuse;
        colour = S::set1(static_cast<std::int32_t>(rgba));
        return;
      }
      std::uint32_t still8 = 0;  // the bytes of the channels without steps
      for (int c = 0; c < 4; ++c) {
        if (kind == kFlat || (kind == kAlpha && c < 3)) {  // no steps: the base everywhere
          std::int32_t b = static_cast<std::int32_t>(static_cast<std::uint32_t>(p[c].base) + 0x8000u) >> 16;
          still8 |= static_cast<std::uint32_t>(b < 0 ? 0 : b > 255 ? 255 : b) << (8 * c);  // as pixels()
          continue;
        }
        dx[c] = static_cast<std::uint32_t>(p[c].dx);
        std::uint32_t dy = static_cast<std::uint32_t>(p[c].dy);
        std::uint32_t v = static_cast<std::uint32_t>(p[c].base) + dx[c] * static_cast<std::uint32_t>(x0) +
                          dy * static_cast<std::uint32_t>(y) + 0x8000u;
        at[c] = S::add32(S::set1(static_cast<std::int32_t>(v)), rampOf(dx[c]));
        step[c] = S::set1(static_cast<std::int32_t>(dx[c] * N));
        down[c] = S::set1(static_cast<std::int32_t>(dy));
      }
      rgba = still8;
      colour = S::set1(static_cast<std::int32_t>(rgba));
    }
    V from(int c, int x) const {
      return x == 0 ? at[c] : S::add32(at[c], S::set1(static_cast<std::int32_t>(dx[c] * static_cast<std::uint32_t>(x))));
    }

    // Row i at out + i * pitch: pixels [0, cut[i]) for the left triangle, [cut[i], width) for the
    // right one, in whole vectors (up to N - 1 more).
    template <Kind K, bool Left>
    void rows(const int* cut, int count, int width, std::uint32_t* out, int pitch) {
      for (int i = 0; i < count; ++i, out += pitch) {
        const int x0 = Left ? 0 : cut[i], x1 = Left ? cut[i] : width;
        if constexpr (K == kFlat) {
          for (int x = x0; x < x1; x += N) S::store(out + x, colour);
        } else if constexpr (K == kAlpha) {
          V a = from(3, x0);
          for (int x = x0; x < x1; x += N, a = S::add32(a, step[3])) S::store(out + x, S::or_(colour, alphaPixels(a)));
          at[3] = S::add32(at[3], down[3]);
        } else {
          V v[4];
          for (int c = 0; c < 4; ++c) v[c] = from(c, x0);
          for (int x = x0; x < x1; x += N) {
            S::store(out + x, pixels(v));
            for (int c = 0; c < 4; ++c) v[c] = S::add32(v[c], step[c]);
          }
          for (int c = 0; c < 4; ++c) at[c] = S::add32(at[c], down[c]);
        }
      }
    }
    template <bool Left>
    void rows(const int* cut, int count, int width, std::uint32_t* out, int pitch) {
      switch (kind) {
        case kFlat: return rows<kFlat, Left>(cut, count, width, out, pitch);
        case kAlpha: return rows<kAlpha, Left>(cut, count, width, out, pitch);
        case kShaded: return rows<kShaded, Left>(cut, count, width, out, pitch);
      }
    }
  };

  // The colours of rectangle r for rows [y0, y0 + rows), row y at out + (y - y0) * pitch (its
  // column x0 first); up to N - 1 colours past its column x1 are written too, so the rectangles go
  // from left to right. Steps split on.
  static void fillRect(const SplitRectJob& r, spans::Bound& split, int y0, int rows, std::uint32_t* out, int pitch) {
    Colours left, right;
    left.start(*r.left, r.x0, y0);
    right.start(*r.right, r.x0, y0);
    if (left.kind == kAlpha && right.kind == kAlpha && left.rgba == right.rgba)  // as always in a strip
      return alphaPair(left, right, r, split, rows, out, pitch);
    int cut[kChunkRows];
    for (int i = 0; i < rows; ++i, split.step()) cut[i] = cutOf(r, split);
    // Each row's left triangle first, then the right one from the split on.
    left.template rows<true>(cut, rows, r.x1 - r.x0, out, pitch);
    right.template rows<false>(cut, rows, r.x1 - r.x0, out, pitch);
  }
  // Pixels [0, cut) of the current row take the left triangle.
  static int cutOf(const SplitRectJob& r, const spans::Bound& split) {
    return static_cast<int>((split.q < r.x0 ? r.x0 : split.q > r.x1 ? r.x1 : split.q) - r.x0);
  }
  // Both triangles with shaded alpha alone and one colour (the fog): each vector takes its pixels'
  // alpha values from either triangle, then packs them once.
  static void alphaPair(Colours& left, Colours& right, const SplitRectJob& r, spans::Bound& bound, int rows,
                        std::uint32_t* out, int pitch) {
    const V lanes = S::ramp(1);
    const int width = r.x1 - r.x0;
    spans::Bound split = bound;  // in registers, not through the reference
    for (int i = 0; i < rows; ++i, out += pitch, split.step()) {
      const V cut = S::set1(cutOf(r, split));
      V a = left.at[3], b = right.at[3], column = lanes;
      for (int k = 0; k < width; k += N) {
        V takeLeft = S::cmpgt32(cut, column);
        V alpha = S::or_(S::and_(takeLeft, a), S::andnot(takeLeft, b));
        S::store(out + k, S::or_(left.colour, alphaPixels(alpha)));
        a = S::add32(a, left.step[3]);
        b = S::add32(b, right.step[3]);
        column = S::add32(column, S::set1(N));
      }
      left.at[3] = S::add32(left.at[3], left.down[3]);
      right.at[3] = S::add32(right.at[3], right.down[3]);
    }
    bound = split;
  }

  template <int P>
  static void bandLoop(const BandJob& b) {
    const SplitRectJob& head = b.rects[0];
    const int x0 = head.x0, x1 = b.rects[b.count - 1].x1, width = head.width;
    const int first = x0 & ~(N - 1);
    const int pitch = ((x1 - first + N - 1) & ~(N - 1)) + N;  // room for the last rectangle's overrun
    const int rows = kChunkPixels / pitch > 0 ? kChunkPixels / pitch : 1;  // at most kChunkRows
    // A row too wide for the chunk goes alone into the job's row (its room is the target's width
    // plus the slack, at least the pitch).
    alignas(64) static thread_local std::uint32_t chunkColours[kChunkPixels];
    std::uint32_t* chunk = rows > 1 ? chunkColours : b.row;
    spans::Bound split[kBandMax];
    for (int i = 0; i < b.count; ++i) split[i].start(b.rects[i].n0, b.rects[i].d, b.rects[i].k);
    const V ref = S::set1x16(static_cast<std::int16_t>(head.st->alphaRef));
    for (int ya = head.y0; ya < head.y1; ya += rows) {
      const int yb = head.y1 - ya < rows ? head.y1 : ya + rows;
      for (int i = 0; i < b.count; ++i)
        fillRect(b.rects[i], split[i], ya, yb - ya, chunk + (b.rects[i].x0 - first), pitch);
      const std::uint32_t* colours = chunk;
      for (int y = ya; y < yb; ++y, colours += pitch)
        blendRow<P>(colours, head.pixels + static_cast<std::ptrdiff_t>(y) * head.pitch, first, x0, x1, width, ref);
    }
  }

  // Pixels [x0, x1) of a target row `width` pixels wide blended with the colours from column first
  // (x0 rounded down) on, in blocks of N.
  template <int P>
  static void blendRow(const std::uint32_t* colours, std::uint32_t* row, int first, int x0, int x1, int width, V ref) {
    row += first;  // columns counted from first on, as the colours
    x0 -= first;
    x1 -= first;
    width -= first;
    int bx = 0;
    if (x0 > bx) {
      blendBlock<P, true>(colours, row, bx, x0, x1, width, ref);
      bx += N;
    }
    for (const int whole = (x1 < width ? x1 : width) - N; bx <= whole; bx += N)
      blendBlock<P, false>(colours, row, bx, x0, x1, width, ref);
    for (; bx < x1; bx += N) blendBlock<P, true>(colours, row, bx, x0, x1, width, ref);
  }
  // One block; only an edge block may reach outside [x0, x1) or past the row's end.
  template <int P, bool Edge>
  static void blendBlock(const std::uint32_t* colours, std::uint32_t* row, int bx, int x0, int x1, int width, V ref) {
    const bool inRow = !Edge || bx + N <= width;
    V dst = inRow ? S::load(row + bx) : S::loadN(row + bx, width - bx);
    V out = K::template finishFast<false, (P >> 2) & 3, ((P >> 4) & 1) != 0>(S::load(colours + bx), S::zero(), dst, ref);
    if constexpr (Edge) {
      int lo = x0 > bx ? x0 - bx : 0;
      int hi = x1 - bx < N ? x1 - bx : N;
      if (lo != 0 || hi != N) {
        V keep = S::andnot(S::maskN(lo), S::maskN(hi));
        out = S::or_(S::and_(keep, out), S::andnot(keep, dst));
      }
    }
    if (inRow) S::store(row + bx, out);
    else S::storeN(row + bx, out, width - bx);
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
