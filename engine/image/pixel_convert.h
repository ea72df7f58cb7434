#pragma once
// Pixel converters: copy a rectangle of a decoded picture into a locked texture of any
// packed format, averaging blocks of source pixels when the destination is smaller.
#include "engine/sys/types.h"

// A channel of a packed pixel: its bit count and the shift of its lowest bit.
struct imgChannel {
  int bits = 0;
  int shift = 0;
};

// A decoded picture as the converters read it.
struct imgPixels {
  const u8* data = nullptr;
  int width = 0;
  int height = 0;
  int bytesPerPixel = 0;        // 1 to 4, little endian
  int stride = 0;               // bytes from one stored row to the next
  bool bottomUp = false;        // rows stored last row first; copies still deliver the picture upright
  const u8* palette = nullptr;  // 256 entries of blue, green, red when the pixels are 8-bit indices
  imgChannel red, green, blue;  // colour channels of unpaletted pixels (8 bits at most)
  imgChannel alpha;             // the channel read as alpha by imgCopyAlpha
};

// A source rectangle; a negative width or height walks it backwards (mirrored copy).
struct imgRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

// The destination: pixel (x, y) lies at data + y * pitch + x * bytesPerPixel.
struct imgTarget {
  u8* data = nullptr;
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  int bytesPerPixel = 0;
  int pitch = 0;
};

// The three colour channels of a destination format.
struct imgColourFormat {
  imgChannel red, green, blue;
};

// Each converter returns 0, or -1 for a bad picture or destination. Destination bits the
// converter does not own keep their value. Source pixels outside the picture are not read:
// destination pixels that no source pixel reaches get colour 0, or alpha all ones (opaque).

// The red, green and blue bits, from the colour channels or through the palette.
int imgCopyColour(const imgPixels& source, imgRect rect, const imgTarget& target, const imgColourFormat& format);
// The alpha bits from the source's alpha channel (through the palette: the first palette byte).
int imgCopyAlpha(const imgPixels& source, imgRect rect, const imgTarget& target, imgChannel alpha);
// The alpha bits of a paletted picture: 0 where the averaged palette colour is pure black,
// else all ones. -1 for an unpaletted picture.
int imgCopyMaskAlpha(const imgPixels& source, imgRect rect, const imgTarget& target, imgChannel alpha);

// True when any pixel of an 8-bit paletted picture uses a palette entry (0, 0, 0).
bool imgUsesBlack(const imgPixels& source);

// The shared grey palette (i, i, i), 256 entries of three bytes.
const u8* imgGreyPalette();
