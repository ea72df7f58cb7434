#include <cpuid.h>
#include <immintrin.h>

#include <atomic>

#include "platform/gr/kernels.h"

namespace plat::gr {
namespace {

std::atomic<int> chosen{-1};

// The operating system saves the AVX-512 registers on a context switch (XCR0: SSE, AVX, opmask
// and both halves of zmm0-31). Checked here rather than trusted to the compiler's feature test.
[[gnu::target("xsave")]] bool osSavesZmm() {
  unsigned a = 0, b = 0, c = 0, d = 0;
  if (!__get_cpuid(1, &a, &b, &c, &d) || (c & bit_OSXSAVE) == 0) return false;
  constexpr unsigned long long kSseAvxZmm = 0xE6;
  return (_xgetbv(0) & kSseAvxZmm) == kSseAvxZmm;
}

SimdLevel probe() {
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512dq") &&
      __builtin_cpu_supports("avx512vl") && osSavesZmm())
    return SimdLevel::kAvx512;
  return __builtin_cpu_supports("avx2") ? SimdLevel::kAvx2 : SimdLevel::kSse2;
}

}  // namespace

SimdLevel detectSimd() {
  static const SimdLevel best = probe();
  return best;
}

SimdLevel activeSimd() {
  int c = chosen.load(std::memory_order_relaxed);
  return c < 0 ? detectSimd() : static_cast<SimdLevel>(c);
}

void setSimd(SimdLevel level) {
  if (static_cast<int>(level) > static_cast<int>(detectSimd())) level = detectSimd();
  chosen.store(static_cast<int>(level), std::memory_order_relaxed);
}

const Kernels& kernels(SimdLevel level) {
  switch (level) {
    case SimdLevel::kScalar: return kernelsScalar();
    case SimdLevel::kSse2: return kernelsSse2();
    case SimdLevel::kAvx2: return kernelsAvx2();
    default: return kernelsAvx512();
  }
}

}  // namespace plat::gr
