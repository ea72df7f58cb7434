#include "platform/gr/vertex_fetch.h"

#include <cstring>

#include "platform/gr/gr_types.h"

namespace plat::gr {

VertexLayout layoutFor(std::uint32_t fvf, std::uint32_t stride) {
  VertexLayout l;
  if ((fvf & 0xE) != kFvfXyzRhw) return l;
  int off = 16;
  if (fvf & kFvfDiffuse) { l.diffuse = off; off += 4; }
  if (fvf & kFvfSpecular) { l.specular = off; off += 4; }
  l.texSets = static_cast<int>((fvf >> 8) & 0xF);
  if (l.texSets > 0) l.tex = off;
  off += 8 * l.texSets;
  l.stride = stride;
  l.valid = stride >= static_cast<std::uint32_t>(off);
  return l;
}

RasterVertex fetchVertex(const std::uint8_t* p, const VertexLayout& l) {
  RasterVertex v{};
  std::memcpy(&v.x, p, 4);
  std::memcpy(&v.y, p + 4, 4);
  v.diffuse = 0xFFFFFFFFu;
  if (l.diffuse >= 0) std::memcpy(&v.diffuse, p + l.diffuse, 4);
  if (l.specular >= 0) std::memcpy(&v.specular, p + l.specular, 4);
  for (int s = 0; s < l.texSets && s < 2; ++s) std::memcpy(v.tc[s], p + l.tex + 8 * s, 8);
  return v;
}

}  // namespace plat::gr
