#pragma once
// Texel addressing and filtering: bilinear at texel centres (8-bit weights) or point sampling.
#include <cstdint>

#include "platform/gr/shade_state.h"

namespace plat::gr {

static inline int addressClamp(int i, int n) { return i < 0 ? 0 : i >= n ? n - 1 : i; }
static inline int addressWrap(int i, int n) {
  int m = i % n;
  return m < 0 ? m + n : m;
}
static inline int addressTexel(int i, int n, bool wrap) { return wrap ? addressWrap(i, n) : addressClamp(i, n); }

// The four texels and weights of one sample; point sampling has zero weights.
struct Footprint {
  int x0, x1, y0, y1;
  std::uint32_t fx, fy;
};

static inline Footprint footprint(const StageConfig& st, std::int32_t s, std::int32_t t) {
  Footprint f;
  int w = st.tex.width, h = st.tex.height;
  if (st.linear) {
    f.fx = (static_cast<std::uint32_t>(s) >> 8) & 0xFF;
    f.fy = (static_cast<std::uint32_t>(t) >> 8) & 0xFF;
    s >>= 16;
    t >>= 16;
  } else {
    f.fx = f.fy = 0;
    s = static_cast<std::int32_t>(static_cast<std::uint32_t>(s) + 0x8000u) >> 16;
    t = static_cast<std::int32_t>(static_cast<std::uint32_t>(t) + 0x8000u) >> 16;
  }
  f.x0 = addressTexel(s, w, st.wrapU);
  f.x1 = addressTexel(s + 1, w, st.wrapU);
  f.y0 = addressTexel(t, h, st.wrapV);
  f.y1 = addressTexel(t + 1, h, st.wrapV);
  return f;
}

}  // namespace plat::gr
