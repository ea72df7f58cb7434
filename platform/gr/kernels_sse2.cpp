// The span kernels on SSE2 (the x86-64 baseline).
#include <cstdint>
#include <cstring>

#include "platform/gr/simd_sse2.h"
#include "platform/gr/span_kernels.inl"

namespace plat::gr {

const Kernels& kernelsSse2() {
  static const Kernels k{SpanKernel<Sse2>::general, SpanKernel<Sse2>::aligned, SpanKernel<Sse2>::triangle,
                         SpanKernel<Sse2>::quad, SpanKernel<Sse2>::rect,
                         SpanKernel<Sse2>::splitRect,
                         BandKernel<Sse2>::band};
  return k;
}

}  // namespace plat::gr
