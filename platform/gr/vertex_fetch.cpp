/*
 * Turns a format code into byte offsets once, then copies vertices by those offsets.
 * fetchVertices() does not look at valid, so the caller must test it first.
 */
#include "platform/gr/vertex_fetch.h"

#include <cstring>

#include "platform/gr/gr_types.h"

namespace plat::gr {

VertexLayout layoutFor(std::uint32_t fvf, std::uint32_t stride) {
  VertexLayout l;
  if ((fvf & 0xE) != kFvfXyzRhw) return l;
  // The position fills 16 bytes and each part present moves the next one on. Diffuse and one
  // texture set: diffuse at 16, tex at 20, smallest stride 28.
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

void fetchVertices(const std::uint8_t* p, std::uint32_t count, const VertexLayout& l, RasterVertex* out) {
  // Straight into place: a vertex built elsewhere and copied would be read back before its
  // narrow stores are done.
  for (std::uint32_t i = 0; i < count; ++i, p += l.stride, ++out) {
    std::memcpy(&out->x, p, 4);
    std::memcpy(&out->y, p + 4, 4);
    out->diffuse = 0xFFFFFFFFu;
    out->specular = 0;
    if (l.diffuse >= 0) std::memcpy(&out->diffuse, p + l.diffuse, 4);
    if (l.specular >= 0) std::memcpy(&out->specular, p + l.specular, 4);
    // Only two sets are copied; further ones just count towards the stride.
    for (int s = 0; s < 2; ++s) {
      if (s < l.texSets) std::memcpy(out->tc[s], p + l.tex + 8 * s, 8);
      else out->tc[s][0] = out->tc[s][1] = 0.0f;
    }
  }
}

}  // namespace plat::gr
