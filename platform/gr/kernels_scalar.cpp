// The scalar kernels: the reference pipeline pixel by pixel.
#include "platform/gr/kernels.h"

namespace plat::gr {
namespace {

void generalSpan(const SpanArgs& a) {
  std::int32_t at[kAttrCount];
  attrsAt(*a.tri, a.x0, a.y, at);
  for (int i = 0; i < a.count; ++i) {
    std::uint32_t out;
    if (shadePixel(*a.st, at, a.dst[i], &out)) a.dst[i] = out;
    for (int k = 0; k < kAttrCount; ++k)
      at[k] = static_cast<std::int32_t>(static_cast<std::uint32_t>(at[k]) +
                                        static_cast<std::uint32_t>(a.tri->attr[k].dx));
  }
}

}  // namespace

const Kernels& kernelsScalar() {
  static const Kernels k{generalSpan, generalSpan};
  return k;
}

}  // namespace plat::gr
