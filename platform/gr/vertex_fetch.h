#pragma once
// Reading flexible-format vertices from buffer memory into the rasteriser's form.
#include <cstdint>

#include "platform/gr/setup.h"

namespace plat::gr {

struct VertexLayout {
  std::uint32_t stride = 0;
  int diffuse = -1, specular = -1, tex = -1;  // byte offsets, -1 when absent
  int texSets = 0;
  bool valid = false;
};

// Only pre-transformed formats are drawable.
VertexLayout layoutFor(std::uint32_t fvf, std::uint32_t stride);
// count vertices from p on, layout.stride bytes apart, into out; absent parts: white diffuse, zeros.
void fetchVertices(const std::uint8_t* p, std::uint32_t count, const VertexLayout& layout, RasterVertex* out);

}  // namespace plat::gr
