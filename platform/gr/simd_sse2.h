#pragma once
// SSE2 lanes for the span kernels: four pixels per vector.
#include <emmintrin.h>

#include <cstdint>
#include <cstring>

namespace plat::gr {

struct Sse2 {
  using V = __m128i;
  static constexpr int N = 4;
  static V load(const std::uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const V*>(p)); }
  static void store(std::uint32_t* p, V v) { _mm_storeu_si128(reinterpret_cast<V*>(p), v); }
  static V zero() { return _mm_setzero_si128(); }
  static V set1(std::int32_t x) { return _mm_set1_epi32(x); }
  static V set1x16(std::int16_t x) { return _mm_set1_epi16(x); }
  static V ramp(std::int32_t step) { return _mm_setr_epi32(0, step, 2 * step, 3 * step); }
  static V add32(V a, V b) { return _mm_add_epi32(a, b); }
  static V sub32(V a, V b) { return _mm_sub_epi32(a, b); }
  template <int n> static V srai32(V a) { return _mm_srai_epi32(a, n); }
  template <int n> static V srli32(V a) { return _mm_srli_epi32(a, n); }
  template <int n> static V slli32(V a) { return _mm_slli_epi32(a, n); }
  static V and_(V a, V b) { return _mm_and_si128(a, b); }
  static V or_(V a, V b) { return _mm_or_si128(a, b); }
  static V andnot(V a, V b) { return _mm_andnot_si128(a, b); }  // ~a & b
  static V xor_(V a, V b) { return _mm_xor_si128(a, b); }
  // Per bit: mask ? a : b.
  static V select(V mask, V a, V b) { return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b)); }
  // No lane of a 32-bit lane mask is set.
  static bool none(V mask) { return _mm_movemask_epi8(mask) == 0; }
  static V cmpgt32(V a, V b) { return _mm_cmpgt_epi32(a, b); }
  // Some lane of a is greater than its lane of b (signed 32-bit).
  static bool anyGreater32(V a, V b) { return !none(cmpgt32(a, b)); }
  static V cmpeq32(V a, V b) { return _mm_cmpeq_epi32(a, b); }
  static V lo8(V a) { return _mm_unpacklo_epi8(a, _mm_setzero_si128()); }
  static V hi8(V a) { return _mm_unpackhi_epi8(a, _mm_setzero_si128()); }
  // The bytes lo8 and hi8 take, each shifted up 8 bits with the byte of low below it.
  static V lo8above(V a, V low) { return _mm_unpacklo_epi8(low, a); }
  static V hi8above(V a, V low) { return _mm_unpackhi_epi8(low, a); }
  static V pack16(V lo, V hi) { return _mm_packus_epi16(lo, hi); }
  static V packs32(V a, V b) { return _mm_packs_epi32(a, b); }
  static V mulhi16u(V a, V b) { return _mm_mulhi_epu16(a, b); }
  static V cmpgt16(V a, V b) { return _mm_cmpgt_epi16(a, b); }
  static V packs16(V a, V b) { return _mm_packs_epi16(a, b); }
  static V mullo16(V a, V b) { return _mm_mullo_epi16(a, b); }
  static V add16(V a, V b) { return _mm_add_epi16(a, b); }
  static V sub16(V a, V b) { return _mm_sub_epi16(a, b); }
  template <int n> static V srli16(V a) { return _mm_srli_epi16(a, n); }
  template <int n> static V slli16(V a) { return _mm_slli_epi16(a, n); }
  static V alpha16(V a) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(a, 0xFF), 0xFF); }
  static V adds8(V a, V b) { return _mm_adds_epu8(a, b); }
  template <int n> static V shiftBytes(V a) { return _mm_srli_si128(a, n); }
  static V interleave8(V a, V b) { return _mm_unpacklo_epi8(a, b); }
  static V interleave16(V a, V b) { return _mm_unpacklo_epi16(a, b); }
  static V madd16(V a, V b) { return _mm_madd_epi16(a, b); }
  // All ones in the first n lanes.
  static V maskN(int n) { return _mm_cmpgt_epi32(_mm_set1_epi32(n), _mm_setr_epi32(0, 1, 2, 3)); }
  // The first n < 4 pixels, the rest zero; and storing only the first n.
  static V loadN(const std::uint32_t* p, int n) {
    return _mm_setr_epi32(static_cast<int>(p[0]), n > 1 ? static_cast<int>(p[1]) : 0,
                          n > 2 ? static_cast<int>(p[2]) : 0, 0);
  }
  static void storeN(std::uint32_t* p, V v, int n) {
    p[0] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(v));
    if (n > 1) p[1] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(v, 4)));
    if (n > 2) p[2] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(v, 8)));
  }
  // 16-bit weights (low half of each 32-bit lane) to the four channel lanes of their pixel,
  // for the low and the high pixels as lo8 and hi8 lay them out.
  static V spreadLo(V w) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(_mm_unpacklo_epi32(w, w), 0), 0); }
  static V spreadHi(V w) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(_mm_unpackhi_epi32(w, w), 0), 0); }
  // Two neighbouring texels per pixel: first = base[idx], second = base[idx + 1].
  [[gnu::always_inline]] static void gatherPairs(const std::uint32_t* base, V idx, V* first, V* second) {
    alignas(16) std::int32_t i[4];
    _mm_store_si128(reinterpret_cast<V*>(i), idx);
    long long p[4];
    for (int k = 0; k < 4; ++k) std::memcpy(&p[k], base + i[k], 8);
    __m128 a = _mm_castsi128_ps(_mm_set_epi64x(p[1], p[0])), b = _mm_castsi128_ps(_mm_set_epi64x(p[3], p[2]));
    *first = _mm_castps_si128(_mm_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0)));
    *second = _mm_castps_si128(_mm_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1)));
  }
  static V gather(const std::uint32_t* base, V idx) {
    alignas(16) std::int32_t i[4];
    _mm_store_si128(reinterpret_cast<V*>(i), idx);
    return _mm_setr_epi32(static_cast<int>(base[i[0]]), static_cast<int>(base[i[1]]),
                          static_cast<int>(base[i[2]]), static_cast<int>(base[i[3]]));
  }
};

}  // namespace plat::gr
