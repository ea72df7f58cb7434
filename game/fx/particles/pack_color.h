#pragma once
// Float colour channels to 8-bit ARGB words.
#include "engine/sys/types.h"

// The channel clamped to 0..1 (NaN as 0), times 255, truncated.
u32 ColourToByte(f32 channel);
// A (bits 24-31), R, G, B from channels in 0..1; each clamped as ColourToByte does.
u32 PackColorArgb(f32 red, f32 green, f32 blue, f32 alpha);
