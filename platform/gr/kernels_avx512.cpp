// The span kernels on AVX-512 (F, BW, DQ, VL), used only where the processor has it (see cpu.cpp).
#include <immintrin.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/gr/kernels.h"
#include "platform/gr/sampler.h"

// Everything shared with other files is included above, so only the kernels get the AVX-512 target.
// clang takes the target from the file's own options (platform/CMakeLists.txt).
#if !defined(__clang__)
#pragma GCC push_options
#pragma GCC target("avx2,avx512f,avx512bw,avx512vl,avx512dq")
#endif
#include "platform/gr/simd_avx512.h"
#include "platform/gr/span_kernels.inl"

namespace plat::gr {

const Kernels& kernelsAvx512() {
  static const Kernels k{SpanKernel<Avx512>::general, SpanKernel<Avx512>::aligned, SpanKernel<Avx512>::triangle,
                         SpanKernel<Avx512>::quad, SpanKernel<Avx512>::rect,
                         SpanKernel<Avx512>::splitRect, BandKernel<Avx512>::band};
  return k;
}

}  // namespace plat::gr
#if !defined(__clang__)
#pragma GCC pop_options
#endif
