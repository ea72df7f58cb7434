/*
 * Builds the fixed 256-entry palette once, on first use, and maps any colour to its nearest entry
 * by a weighted squared distance that counts green most and blue least.
 */
#include "tools/artgen/palette.h"

namespace {

Palette build() {
  Palette p{};
  int n = 1;
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b) {
        if (r + g + b == 0) continue;
        p[n++] = {static_cast<u8>(r * 51), static_cast<u8>(g * 51), static_cast<u8>(b * 51)};
      }
  // The cube leaves n at 216, so exactly 40 greys fit, from 1 * 255 / 40 = 6 up to 255.
  for (int i = 1; n < 256; ++i, ++n) {
    u8 v = static_cast<u8>(i * 255 / 40);
    p[n] = {v, v, v};
  }
  return p;
}

}  // namespace

const Palette& fixedPalette() {
  static const Palette palette = build();
  return palette;
}

u8 nearestEntry(u8 r, u8 g, u8 b) {
  const Palette& p = fixedPalette();
  int best = 1, bestDistance = 1 << 30;
  for (int i = 1; i < 256; ++i) {
    int dr = p[i][0] - r, dg = p[i][1] - g, db = p[i][2] - b;
    int d = dr * dr * 3 + dg * dg * 4 + db * db * 2;
    // On a tie the lower index wins: white gives the cube's entry 215, not the ramp's 255.
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return static_cast<u8>(best);
}
