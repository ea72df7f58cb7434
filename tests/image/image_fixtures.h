#pragma once
// Small image files made in memory for the decoder tests, and a copy into an A8R8G8B8 texture.
#include <string>
#include <vector>

#include "engine/image/file_image.h"

namespace imgtest {

using Bytes = std::vector<u8>;

struct TgaSpec {
  int idLength = 0;
  int colourMapType = 0;
  int imageType = 2;
  int mapFirst = 0;
  int mapLength = 0;
  int mapEntryBits = 0;
  int width = 2;
  int height = 2;
  int bits = 24;
  int descriptor = 0;
};

// Header, image ID (bytes 0x55), colour map and pixels as given.
Bytes makeTga(const TgaSpec& spec, const Bytes& colourMap, const Bytes& pixels);

struct PngSpec {
  int width = 2;
  int height = 2;
  int colourType = 2;  // PNG_COLOR_TYPE_*
  int depth = 8;
  bool interlaced = false;
  std::vector<u8> palette;  // red, green, blue triples for palette images
  // A tRNS chunk when not empty: one alpha per palette entry, else the
  // transparent grey value or red, green, blue triple.
  std::vector<u8> transparency;
};

// Rows packed as libpng expects them for the colour type and depth.
Bytes makePng(const PngSpec& spec, const std::vector<Bytes>& rows);
// Grey (components 1) or RGB (components 3) at high quality.
Bytes makeJpeg(int width, int height, int components, const Bytes& pixels, int quality = 100);

// Decodes bytes through LoadFromMemory (the buffer is handed over as fileReadAll's would be).
int decode(cFileImage& image, const Bytes& file);

// Colour copy, then alpha copy (own channel), into a width x height A8R8G8B8 destination that
// starts as fill; the source rectangle is the whole image unless given.
std::vector<u32> copyArgb(cFileImage& image, int width, int height, u32 fill = 0);

u32 argb(u32 a, u32 r, u32 g, u32 b);

}  // namespace imgtest
