#pragma once
// An alpha computed in floating point as the byte a colour takes.
#include <cmath>

#include "engine/sys/types.h"

namespace Core {

// Rounded to the nearest whole number, ties to the even one, and kept to 0..255; NaN gives 0.
inline u8 AlphaByte(f32 value) {
  if (!(value > 0.0f)) return 0;
  if (value >= 255.0f) return 255;
  return static_cast<u8>(std::nearbyint(value));
}

// A colour's RGB with the alpha byte in place of its own.
inline u32 WithAlpha(u32 rgb, u8 alpha) { return (rgb & 0x00FFFFFFu) | (static_cast<u32>(alpha) << 24); }

}  // namespace Core
