// The span kernels on AVX2, used only where the processor has it (see cpu.cpp).
#include <immintrin.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/gr/kernels.h"
#include "platform/gr/sampler.h"

// Everything shared with other files is included above, so only the kernels get the AVX2 target.
// clang takes the target from the file's own options (platform/CMakeLists.txt).
#if !defined(__clang__)
#pragma GCC push_options
#pragma GCC target("avx2")
#endif
#include "platform/gr/simd_avx2.h"
#include "platform/gr/span_kernels.inl"

namespace plat::gr {

const Kernels& kernelsAvx2() {
  static const Kernels k{SpanKernel<Avx2>::general, SpanKernel<Avx2>::aligned, SpanKernel<Avx2>::triangle,
                         SpanKernel<Avx2>::quad, SpanKernel<Avx2>::rect,
                         SpanKernel<Avx2>::splitRect,
                         BandKernel<Avx2>::band};
  return k;
}

}  // namespace plat::gr
#if !defined(__clang__)
#pragma GCC pop_options
#endif
