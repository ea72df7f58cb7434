#pragma once
// AVX-512 lanes for the span kernels: sixteen pixels per vector. Unpacks and packs work within
// 128-bit lanes as on AVX2, so lo8, hi8 and pack16 pair up the same way and keep pixel order.
// Compares go through k-masks; partial loads and stores are masked. Plain arithmetic is written
// with vector operators (GCC 12's intrinsics for it warn of an uninitialised merge operand).
#include <immintrin.h>

#include <cstdint>
#include <cstring>

namespace plat::gr {

struct Avx512 {
  using V = __m512i;
  static constexpr int N = 16;
  static V load(const std::uint32_t* p) { return _mm512_loadu_si512(p); }
  static void store(std::uint32_t* p, V v) { _mm512_storeu_si512(p, v); }
  static V zero() { return _mm512_setzero_si512(); }
  static V set1(std::int32_t x) { return _mm512_set1_epi32(x); }
  static V set1x16(std::int16_t x) { return _mm512_set1_epi16(x); }
  static V ramp(std::int32_t step) {
    return _mm512_mullo_epi32(_mm512_set1_epi32(step),
                              _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15));
  }
  static V add32(V a, V b) { return V(__v16su(a) + __v16su(b)); }
  static V sub32(V a, V b) { return V(__v16su(a) - __v16su(b)); }
  template <int n> static V srai32(V a) { return V(__v16si(a) >> n); }
  template <int n> static V srli32(V a) { return V(__v16su(a) >> n); }
  template <int n> static V slli32(V a) { return V(__v16su(a) << n); }
  static V and_(V a, V b) { return a & b; }
  static V or_(V a, V b) { return a | b; }
  static V andnot(V a, V b) { return ~a & b; }
  static V xor_(V a, V b) { return a ^ b; }
  // Per 32-bit lane of a mask whose lanes are all ones or all zeros (the pixel masks): mask ? a : b.
  // A mask straight from cmpgt32 or cmpeq32 stays in a k-register and the select is one blend.
  static V select(V mask, V a, V b) { return V(__v16si(mask) ? __v16si(a) : __v16si(b)); }
  // No lane of a 32-bit lane mask is set.
  static bool none(V mask) { return _mm512_test_epi32_mask(mask, mask) == 0; }
  static V cmpgt32(V a, V b) { return V(__v16si(a) > __v16si(b)); }
  // Some lane of a is greater than its lane of b (signed 32-bit).
  static bool anyGreater32(V a, V b) { return _mm512_cmpgt_epi32_mask(a, b) != 0; }
  static V cmpeq32(V a, V b) { return V(__v16si(a) == __v16si(b)); }
  static V lo8(V a) { return _mm512_unpacklo_epi8(a, _mm512_setzero_si512()); }
  static V hi8(V a) { return _mm512_unpackhi_epi8(a, _mm512_setzero_si512()); }
  // The bytes lo8 and hi8 take, each shifted up 8 bits with the byte of low below it.
  static V lo8above(V a, V low) { return _mm512_unpacklo_epi8(low, a); }
  static V hi8above(V a, V low) { return _mm512_unpackhi_epi8(low, a); }
  static V pack16(V lo, V hi) { return _mm512_packus_epi16(lo, hi); }
  static V packs32(V a, V b) { return _mm512_packs_epi32(a, b); }
  static V mulhi16u(V a, V b) { return _mm512_mulhi_epu16(a, b); }
  static V cmpgt16(V a, V b) { return _mm512_movm_epi16(_mm512_cmpgt_epi16_mask(a, b)); }
  static V packs16(V a, V b) { return _mm512_packs_epi16(a, b); }
  static V mullo16(V a, V b) { return V(__v32hu(a) * __v32hu(b)); }
  static V add16(V a, V b) { return V(__v32hu(a) + __v32hu(b)); }
  static V sub16(V a, V b) { return V(__v32hu(a) - __v32hu(b)); }
  template <int n> static V srli16(V a) { return V(__v32hu(a) >> n); }
  template <int n> static V slli16(V a) { return V(__v32hu(a) << n); }
  static V alpha16(V a) { return _mm512_shuffle_epi8(a, _mm512_set4_epi64(kPickEF, kPick67, kPickEF, kPick67)); }
  static V adds8(V a, V b) { return _mm512_adds_epu8(a, b); }
  template <int n> static V shiftBytes(V a) { return _mm512_bsrli_epi128(a, n); }
  static V interleave8(V a, V b) { return _mm512_unpacklo_epi8(a, b); }
  static V interleave16(V a, V b) { return _mm512_unpacklo_epi16(a, b); }
  static V madd16(V a, V b) { return _mm512_madd_epi16(a, b); }
  // The first n <= 16 lanes as a k-mask and as all ones; loading the first n < 16 pixels (the
  // rest zero) and storing only the first n, without touching memory past them.
  static __mmask16 firstN(int n) { return static_cast<__mmask16>((1u << n) - 1u); }
  static V maskN(int n) { return _mm512_movm_epi32(firstN(n)); }
  static V loadN(const std::uint32_t* p, int n) { return _mm512_maskz_loadu_epi32(firstN(n), p); }
  static void storeN(std::uint32_t* p, V v, int n) { _mm512_mask_storeu_epi32(p, firstN(n), v); }
  // 16-bit weights (low half of each 32-bit lane) to the four channel lanes of their pixel,
  // for the low and the high pixels as lo8 and hi8 lay them out.
  static V spreadLo(V w) { return _mm512_shuffle_epi8(w, _mm512_set4_epi64(kPick45, kPick01, kPick45, kPick01)); }
  static V spreadHi(V w) { return _mm512_shuffle_epi8(w, _mm512_set4_epi64(kPickCD, kPick89, kPickCD, kPick89)); }
  // Two neighbouring texels per pixel: first = base[idx], second = base[idx + 1], by sixteen 64-bit
  // loads (quicker than two gather instructions here). Pixels 0, 1, 4, 5, 8, 9, 12, 13 go in one
  // vector and the others in the second, so the in-lane shuffles give them in order.
  [[gnu::always_inline]] static void gatherPairs(const std::uint32_t* base, V idx, V* first, V* second) {
    alignas(64) std::int32_t i[16];
    _mm512_store_si512(i, idx);
    auto pair = [&](int k) __attribute__((always_inline)) {
      long long v;
      std::memcpy(&v, base + i[k], 8);
      return v;
    };
    auto lanes = [&](int k) __attribute__((always_inline)) {  // pixels k, k + 1, k + 4, k + 5, ... as 128-bit lanes
      return _mm512_castsi512_ps(_mm512_setr_epi64(pair(k), pair(k + 1), pair(k + 4), pair(k + 5), pair(k + 8),
                                                   pair(k + 9), pair(k + 12), pair(k + 13)));
    };
    __m512 a = lanes(0), b = lanes(2);
    *first = _mm512_castps_si512(_mm512_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0)));
    *second = _mm512_castps_si512(_mm512_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1)));
  }
  // gatherPairs from two rows at once (row and next) for indices of one texture row, ascending
  // or descending with the lane: the run of texels they span is loaded and permuted into place,
  // the same texels the loads would fetch. False (nothing done) when the run exceeds a vector.
  // (The zero-masking forms keep GCC 12 from warning of an undefined merge operand.)
  [[gnu::always_inline]] static bool runPairs(const std::uint32_t* row, const std::uint32_t* next, V idx, V* first,
                                              V* second, V* firstNext, V* secondNext) {
    const int a = _mm512_cvtsi512_si32(idx);
    const int b = _mm_extract_epi32(_mm512_maskz_extracti32x4_epi32(0xF, idx, 3), 3);
    const int lo = a < b ? a : b, n = (a < b ? b - a : a - b) + 2;
    if (n > N) return false;
    const V at = V(__v16su(idx) - __v16su(_mm512_set1_epi32(lo))), after = V(__v16su(at) + __v16su(_mm512_set1_epi32(1)));
    const V r0 = loadN(row + lo, n), r1 = loadN(next + lo, n);
    *first = _mm512_maskz_permutexvar_epi32(0xFFFF, at, r0);
    *second = _mm512_maskz_permutexvar_epi32(0xFFFF, after, r0);
    *firstNext = _mm512_maskz_permutexvar_epi32(0xFFFF, at, r1);
    *secondNext = _mm512_maskz_permutexvar_epi32(0xFFFF, after, r1);
    return true;
  }
  // Sixteen scalar loads: quicker than the gather instruction here too.
  static V gather(const std::uint32_t* base, V idx) {
    alignas(64) std::int32_t i[16];
    _mm512_store_si512(i, idx);
    auto at = [&](int k) __attribute__((always_inline)) { return static_cast<int>(base[i[k]]); };
    return _mm512_setr_epi32(at(0), at(1), at(2), at(3), at(4), at(5), at(6), at(7), at(8), at(9), at(10), at(11), at(12),
                             at(13), at(14), at(15));
  }

 private:
  // Byte pickers for pshufb: bytes 0-1 four times (4-5, ...), per 64 bits.
  static constexpr long long kPick01 = 0x0100010001000100, kPick45 = 0x0504050405040504;
  static constexpr long long kPick89 = 0x0908090809080908, kPickCD = 0x0D0C0D0C0D0C0D0C;
  static constexpr long long kPick67 = 0x0706070607060706, kPickEF = 0x0F0E0F0E0F0E0F0E;
};

}  // namespace plat::gr
