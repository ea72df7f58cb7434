/*
 * Blends the four texels chosen by footprint into one colour, a byte channel at a time, across x
 * and then y.
 */
#include "platform/gr/sampler.h"

#include "platform/gr/pixel_math.h"

namespace plat::gr {

std::uint32_t sampleTexture(const StageConfig& st, std::int32_t s, std::int32_t t) {
  if (!st.hasTexture) return 0xFFFFFFFFu;
  // With linear filtering and width above 3, s = 0x28000 gives x0 = 2, x1 = 3, fx = 128.
  Footprint f = footprint(st, s, t);
  // Widened before the multiply, so the row offset isn't computed in int.
  const std::uint32_t* r0 = st.tex.pixels + static_cast<std::ptrdiff_t>(f.y0) * st.tex.pitch;
  const std::uint32_t* r1 = st.tex.pixels + static_cast<std::ptrdiff_t>(f.y1) * st.tex.pitch;
  std::uint32_t c00 = r0[f.x0], c10 = r0[f.x1], c01 = r1[f.x0], c11 = r1[f.x1];
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    std::uint32_t top = lerp8(channel(c00, shift), channel(c10, shift), f.fx);
    std::uint32_t bottom = lerp8(channel(c01, shift), channel(c11, shift), f.fx);
    out |= lerp8(top, bottom, f.fy) << shift;
  }
  return out;
}

}  // namespace plat::gr
