#include <atomic>

#include "platform/gr/kernels.h"

namespace plat::gr {
namespace {

std::atomic<int> chosen{-1};

// The compiler's feature test reports AVX-512 only where the OS also saves the opmask and zmm
// registers (libgcc checks XCR0), and valgrind hides it, so runs under valgrind take AVX2.
SimdLevel probe() {
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512dq") &&
      __builtin_cpu_supports("avx512vl"))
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
