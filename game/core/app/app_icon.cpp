/*
 * Draws the icon in code, pixel by pixel, on the first call and hands out the same image
 * afterwards.
 */
#include "game/core/app/app_icon.h"

#include <cstdint>

#include "platform/video/video.h"

namespace {

constexpr int kSize = 32;

std::uint32_t pixelAt(int x, int y) {
  // Row 2 gives half 1 and fills x 15 to 16; row 15 gives half 14 and fills x 2 to 29.
  const int half = (y - 2) + 1;  // the roof widens by one pixel per row
  if (y >= 2 && y < 16 && x >= 16 - half && x < 16 + half) return 0xFFB03020;  // roof
  if (y >= 16 && y < 30 && x >= 6 && x < 26) {
    // Door and windows lie inside the wall rectangle, so they must be tested before the wall
    // colour is returned.
    if (x >= 13 && x < 19 && y >= 21) return 0xFF4A2A12;                       // door
    if (y >= 19 && y < 23 && ((x >= 8 && x < 11) || (x >= 21 && x < 24))) return 0xFFF0D070;  // windows
    return 0xFFD8B880;                                                           // walls
  }
  return 0;
}

}  // namespace

const plat::Icon* AppIcon() {
  // Static because the icon keeps a pointer to these pixels after the call returns.
  static std::uint32_t pixels[kSize * kSize];
  static plat::Icon icon;
  if (!icon.pixels) {
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) pixels[y * kSize + x] = pixelAt(x, y);
    icon = {kSize, kSize, pixels};
  }
  return &icon;
}
