#pragma once
// AVX2 lanes for the span kernels: eight pixels per vector (lane-wise packs keep pixel order).
#include <immintrin.h>

#include <cstdint>
#include <cstring>

namespace plat::gr {

struct Avx2 {
  using V = __m256i;
  static constexpr int N = 8;
  static V load(const std::uint32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const V*>(p)); }
  static void store(std::uint32_t* p, V v) { _mm256_storeu_si256(reinterpret_cast<V*>(p), v); }
  static V zero() { return _mm256_setzero_si256(); }
  static V set1(std::int32_t x) { return _mm256_set1_epi32(x); }
  static V set1x16(std::int16_t x) { return _mm256_set1_epi16(x); }
  static V ramp(std::int32_t step) {
    return _mm256_setr_epi32(0, step, 2 * step, 3 * step, 4 * step, 5 * step, 6 * step, 7 * step);
  }
  static V add32(V a, V b) { return _mm256_add_epi32(a, b); }
  static V sub32(V a, V b) { return _mm256_sub_epi32(a, b); }
  template <int n> static V srai32(V a) { return _mm256_srai_epi32(a, n); }
  template <int n> static V srli32(V a) { return _mm256_srli_epi32(a, n); }
  template <int n> static V slli32(V a) { return _mm256_slli_epi32(a, n); }
  static V and_(V a, V b) { return _mm256_and_si256(a, b); }
  static V or_(V a, V b) { return _mm256_or_si256(a, b); }
  static V andnot(V a, V b) { return _mm256_andnot_si256(a, b); }  // ~a & b
  static V xor_(V a, V b) { return _mm256_xor_si256(a, b); }
  // Per byte of a mask whose bytes are all ones or all zeros: mask ? a : b.
  static V select(V mask, V a, V b) { return _mm256_blendv_epi8(b, a, mask); }
  static bool none(V mask) { return _mm256_testz_si256(mask, mask) != 0; }
  static V cmpgt32(V a, V b) { return _mm256_cmpgt_epi32(a, b); }
  // Some lane of a is greater than its lane of b (signed 32-bit).
  static bool anyGreater32(V a, V b) { return !none(cmpgt32(a, b)); }
  static V cmpeq32(V a, V b) { return _mm256_cmpeq_epi32(a, b); }
  static V lo8(V a) { return _mm256_unpacklo_epi8(a, _mm256_setzero_si256()); }
  static V hi8(V a) { return _mm256_unpackhi_epi8(a, _mm256_setzero_si256()); }
  // The bytes lo8 and hi8 take, each shifted up 8 bits with the byte of low below it.
  static V lo8above(V a, V low) { return _mm256_unpacklo_epi8(low, a); }
  static V hi8above(V a, V low) { return _mm256_unpackhi_epi8(low, a); }
  static V pack16(V lo, V hi) { return _mm256_packus_epi16(lo, hi); }
  static V packs32(V a, V b) { return _mm256_packs_epi32(a, b); }
  static V mulhi16u(V a, V b) { return _mm256_mulhi_epu16(a, b); }
  static V cmpgt16(V a, V b) { return _mm256_cmpgt_epi16(a, b); }
  static V packs16(V a, V b) { return _mm256_packs_epi16(a, b); }
  static V mullo16(V a, V b) { return _mm256_mullo_epi16(a, b); }
  static V add16(V a, V b) { return _mm256_add_epi16(a, b); }
  static V sub16(V a, V b) { return _mm256_sub_epi16(a, b); }
  template <int n> static V srli16(V a) { return _mm256_srli_epi16(a, n); }
  template <int n> static V slli16(V a) { return _mm256_slli_epi16(a, n); }
  static V alpha16(V a) {
    return _mm256_shuffle_epi8(a, _mm256_setr_epi8(6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15, 6, 7, 6, 7, 6,
                                                   7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15));
  }
  static V adds8(V a, V b) { return _mm256_adds_epu8(a, b); }
  template <int n> static V shiftBytes(V a) { return _mm256_srli_si256(a, n); }
  static V interleave8(V a, V b) { return _mm256_unpacklo_epi8(a, b); }
  static V interleave16(V a, V b) { return _mm256_unpacklo_epi16(a, b); }
  static V madd16(V a, V b) { return _mm256_madd_epi16(a, b); }
  // The first n < 8 pixels, the rest zero; and storing only the first n.
  static V maskN(int n) { return _mm256_cmpgt_epi32(_mm256_set1_epi32(n), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7)); }
  static V loadN(const std::uint32_t* p, int n) {
    return _mm256_maskload_epi32(reinterpret_cast<const int*>(p), maskN(n));
  }
  static void storeN(std::uint32_t* p, V v, int n) { _mm256_maskstore_epi32(reinterpret_cast<int*>(p), maskN(n), v); }
  // 16-bit weights (low half of each 32-bit lane) to the four channel lanes of their pixel,
  // for the low and the high pixels as lo8 and hi8 lay them out.
  static V spreadLo(V w) {
    return _mm256_shuffle_epi8(w, _mm256_setr_epi8(0, 1, 0, 1, 0, 1, 0, 1, 4, 5, 4, 5, 4, 5, 4, 5, 0, 1, 0, 1, 0, 1, 0, 1,
                                                   4, 5, 4, 5, 4, 5, 4, 5));
  }
  static V spreadHi(V w) {
    return _mm256_shuffle_epi8(w, _mm256_setr_epi8(8, 9, 8, 9, 8, 9, 8, 9, 12, 13, 12, 13, 12, 13, 12, 13, 8, 9, 8, 9, 8, 9,
                                                   8, 9, 12, 13, 12, 13, 12, 13, 12, 13));
  }
  // Two neighbouring texels per pixel: first = base[idx], second = base[idx + 1]. Pixels 0, 1, 4, 5
  // come in one gather and 2, 3, 6, 7 in the other, so the shuffles give them in order.
  [[gnu::always_inline]] static void gatherPairs(const std::uint32_t* base, V idx, V* first, V* second) {
    V order = _mm256_permute4x64_epi64(idx, _MM_SHUFFLE(3, 1, 2, 0));
    const auto* q = reinterpret_cast<const long long*>(base);
    __m256 a = _mm256_castsi256_ps(_mm256_i32gather_epi64(q, _mm256_castsi256_si128(order), 4));
    __m256 b = _mm256_castsi256_ps(_mm256_i32gather_epi64(q, _mm256_extracti128_si256(order, 1), 4));
    *first = _mm256_castps_si256(_mm256_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0)));
    *second = _mm256_castps_si256(_mm256_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1)));
  }
  // Eight scalar loads: quicker than the gather instruction on many processors.
  static V gather(const std::uint32_t* base, V idx) {
    alignas(32) std::int32_t i[8];
    _mm256_store_si256(reinterpret_cast<V*>(i), idx);
    return _mm256_setr_epi32(static_cast<int>(base[i[0]]), static_cast<int>(base[i[1]]), static_cast<int>(base[i[2]]),
                             static_cast<int>(base[i[3]]), static_cast<int>(base[i[4]]), static_cast<int>(base[i[5]]),
                             static_cast<int>(base[i[6]]), static_cast<int>(base[i[7]]));
  }
};

}  // namespace plat::gr
