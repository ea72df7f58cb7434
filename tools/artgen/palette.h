#pragma once
// The fixed palette of the colour-mapped images: entry 0 pure black (transparent in mask
// images), then a 6 x 6 x 6 colour cube without black and a ramp of 40 greys.
#include "tools/artgen/image_files.h"

const Palette& fixedPalette();
// The nearest entry other than 0 (so a colour never turns transparent by accident).
u8 nearestEntry(u8 r, u8 g, u8 b);
