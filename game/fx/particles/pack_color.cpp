/*
 * Turns float colour channels into bytes and packs four of them into one word.
 */
#include "game/fx/particles/pack_color.h"

u32 ColourToByte(f32 channel) {
  if (!(channel > 0.0f)) return 0;  // NaN too
  if (channel >= 1.0f) return 255;
  // 0.5 gives 127.5, kept as 127.
  return u32(channel * 255.0f);
}

u32 PackColorArgb(f32 red, f32 green, f32 blue, f32 alpha) {
  return ColourToByte(alpha) << 24 | ColourToByte(red) << 16 | ColourToByte(green) << 8 | ColourToByte(blue);
}
