// The scalar pixel pipeline: the reference every fast path must match bit for bit.
#include "platform/gr/pixel_math.h"
#include "platform/gr/shade_state.h"

namespace plat::gr {
namespace {

struct Rgba {
  // The same order as the attribute numbers, which lets shadePixel reach the specular channels as
  // kAttrSpecB + i.
  std::uint32_t c[4];  // b, g, r, a
};

Rgba unpack(std::uint32_t argb) { return {{channel(argb, 0), channel(argb, 8), channel(argb, 16), channel(argb, 24)}}; }

std::uint32_t combine(std::uint32_t op, std::uint32_t a1, std::uint32_t a2) {
  switch (op) {
    case 2: return a1;
    case 3: return a2;
    case 7: return addSat(a1, a2);
    default: return mul255(a1, a2);
  }
}

// The mask drops modifier bits above the selector. Selectors other than 0 and 2 read the current
// colour.
const Rgba& argument(std::uint32_t which, const Rgba& tex, const Rgba& diffuse, const Rgba& current) {
  switch (which & 0xF) {
    case 0: return diffuse;
    case 2: return tex;
    default: return current;
  }
}

// One combiner stage: colour on channels 0..2, alpha on channel 3.
Rgba stage(const StageConfig& st, const Rgba& tex, const Rgba& diffuse, const Rgba& current) {
  // Starting from the current colour is what keeps its alpha when the alpha operation is 1
  // (disabled).
  Rgba out = current;
  const Rgba& c1 = argument(st.colorArg1, tex, diffuse, current);
  const Rgba& c2 = argument(st.colorArg2, tex, diffuse, current);
  for (int i = 0; i < 3; ++i) out.c[i] = combine(st.colorOp, c1.c[i], c2.c[i]);
  if (st.alphaOp != 1) {
    const Rgba& x1 = argument(st.alphaArg1, tex, diffuse, current);
    const Rgba& x2 = argument(st.alphaArg2, tex, diffuse, current);
    out.c[3] = combine(st.alphaOp, x1.c[3], x2.c[3]);
  }
  return out;
}

// Scales one channel x, of source or destination, by the factor; alpha is the source alpha in both
// uses. Unlisted factors act as ONE.
std::uint32_t factor(std::uint32_t blend, std::uint32_t x, std::uint32_t alpha) {
  switch (blend) {
    case 1: return 0;
    case 5: return mul255(x, alpha);
    case 6: return mul255(x, 255 - alpha);
    default: return x;
  }
}

}  // namespace

// An alpha byte never exceeds 255, so GREATER with a reference of 255 rejects every pixel.
bool alphaPasses(std::uint32_t func, std::uint32_t a, std::uint32_t ref) {
  switch (func) {
    case 1: return false;
    case 2: return a < ref;
    case 3: return a == ref;
    case 4: return a <= ref;
    case 5: return a > ref;
    case 6: return a != ref;
    case 7: return a >= ref;
    default: return true;
  }
}

// Returns false when the alpha test rejects the pixel; *out is then unwritten and the caller must
// leave the target alone.
bool shadePixel(const ShadeState& st, const std::int32_t* at, std::uint32_t dst, std::uint32_t* out) {
  Rgba diffuse{{colorFromFixed(at[kAttrDiffB]), colorFromFixed(at[kAttrDiffG]), colorFromFixed(at[kAttrDiffR]),
                colorFromFixed(at[kAttrDiffA])}};
  Rgba cur = diffuse;
  // A disabled colour operation in stage 0 ends the chain: its alpha operation and stage 1 are
  // skipped too, and the diffuse colour goes on.
  if (st.stage[0].colorOp != 1) {
    Rgba tex = unpack(sampleTexture(st.stage[0], at[kAttrS0], at[kAttrT0]));
    cur = stage(st.stage[0], tex, diffuse, diffuse);
    if (st.stage1) {
      Rgba tex1 = unpack(sampleTexture(st.stage[1], at[kAttrS1], at[kAttrT1]));
      cur = stage(st.stage[1], tex1, diffuse, cur);
    }
  }
  if (st.specular) {
    // Adds to the colour channels only, so the alpha used by the test and the blend is unaffected.
    for (int i = 0; i < 3; ++i) cur.c[i] = addSat(cur.c[i], colorFromFixed(at[kAttrSpecB + i]));
  }
  if (st.alphaTest && !alphaPasses(st.alphaFunc, cur.c[3], st.alphaRef)) return false;
  if (st.blend) {
    Rgba d = unpack(dst);
    std::uint32_t a = cur.c[3];
    for (int i = 0; i < 3; ++i) {
      // Rounding each product separately can differ by one: source 1, destination 4 and alpha 100
      // give 720 / 255, rounded to 3, but 0 + 2 = 2 as two terms. Every kernel must follow this
      // choice to stay bit-identical.
      if (st.srcBlend == 5 && st.destBlend == 6)  // one rounding for the interpolating pair
        cur.c[i] = div255(cur.c[i] * a + d.c[i] * (255 - a));
      else
        cur.c[i] = addSat(factor(st.srcBlend, cur.c[i], a), factor(st.destBlend, d.c[i], a));
    }
  }
  *out = packArgb(255, cur.c[2], cur.c[1], cur.c[0]);
  return true;
}

}  // namespace plat::gr
