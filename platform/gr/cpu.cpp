#include <atomic>

#include "platform/gr/kernels.h"

namespace plat::gr {
namespace {

std::atomic<int> chosen{-1};

}  // namespace

SimdLevel detectSimd() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") ? SimdLevel::kAvx2 : SimdLevel::kSse2;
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
    default: return kernelsAvx2();
  }
}

}  // namespace plat::gr
