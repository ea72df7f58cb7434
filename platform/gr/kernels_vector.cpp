// The kernel sets of the vector levels, gathered from their entries.
#include "platform/gr/kernel_units.h"

namespace plat::gr {

const Kernels& kernelsSse2() { return VectorKernels<Sse2>::all(); }
const Kernels& kernelsAvx2() { return VectorKernels<Avx2>::all(); }
const Kernels& kernelsAvx512() { return VectorKernels<Avx512>::all(); }

}  // namespace plat::gr
