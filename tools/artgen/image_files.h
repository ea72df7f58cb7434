#pragma once
// Writers of the image files the engine reads: uncompressed TGA (true colour, grey, colour
// mapped), PNG (grey, RGB, RGBA, palette) and baseline JPEG (grey, RGB). Pixels are given top
// row first, `channels` bytes each: grey, or red, green, blue and alpha. Each returns false
// when the file cannot be written.
#include <array>
#include <string>
#include <vector>

#include "engine/sys/types.h"

using Palette = std::array<std::array<u8, 3>, 256>;  // red, green, blue

enum class RowOrder { BottomUp, TopDown };

// 1 channel gives an 8-bit grey file, 3 a 24-bit and 4 a 32-bit file.
bool writeTga(const std::string& path, int width, int height, int channels, const std::vector<u8>& pixels,
              RowOrder order);
// An 8-bit colour-mapped file with all 256 palette entries.
bool writeTgaPalette(const std::string& path, int width, int height, const std::vector<u8>& indices,
                     const Palette& palette, RowOrder order);
bool writePng(const std::string& path, int width, int height, int channels, const std::vector<u8>& pixels);
bool writePngPalette(const std::string& path, int width, int height, const std::vector<u8>& indices,
                     const Palette& palette);
bool writeJpeg(const std::string& path, int width, int height, int channels, const std::vector<u8>& pixels,
               int quality);
