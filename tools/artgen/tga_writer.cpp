/*
 * Writes uncompressed TGA files by building all the bytes in memory and then storing them in one
 * go. Both public writers follow the same path: header, palette if there is one, then pixel rows.
 * The row order must be the same for the header and the rows, since a mismatch would show the
 * picture upside down.
 */
#include <cstdio>

#include "tools/artgen/image_files.h"

namespace {

enum : u8 { kTypeColourMapped = 1, kTypeTrueColour = 2, kTypeGrey = 3, kTopDown = 0x20 };

// TGA numbers are little-endian: 300 goes out as 0x2C, 0x01. Values above 65535 lose their upper
// bits.
void putU16(std::vector<u8>& out, int v) {
  out.push_back(static_cast<u8>(v & 0xFF));
  out.push_back(static_cast<u8>((v >> 8) & 0xFF));
}

// Gives the fixed 18 bytes that come before any palette or pixels; their order is set by the
// format.
std::vector<u8> header(u8 type, bool colourMap, int width, int height, int bits, RowOrder order) {
  std::vector<u8> h;
  h.push_back(0);  // no image ID
  h.push_back(colourMap ? 1 : 0);
  h.push_back(type);
  putU16(h, 0);                  // first colour-map entry
  putU16(h, colourMap ? 256 : 0);
  h.push_back(colourMap ? 24 : 0);
  putU16(h, 0);  // x origin
  putU16(h, 0);  // y origin
  putU16(h, width);
  putU16(h, height);
  h.push_back(static_cast<u8>(bits));
  u8 alphaBits = bits == 32 ? 8 : 0;
  // The low bits hold the alpha depth and 0x20 marks the top row as first, so 32 bits top-down
  // gives 0x28.
  h.push_back(static_cast<u8>(alphaBits | (order == RowOrder::TopDown ? kTopDown : 0)));
  return h;
}

// Appends the rows in file order, each pixel converted by `put`.
template <typename Put>
void appendRows(std::vector<u8>& out, int width, int height, RowOrder order, Put put) {
  for (int row = 0; row < height; ++row) {
    // Bottom-up files begin with the last picture row: a height of 3 reads rows 2, 1, 0.
    int y = order == RowOrder::TopDown ? row : height - 1 - row;
    for (int x = 0; x < width; ++x) put(out, static_cast<size_t>(y) * width + x);
  }
}

bool save(const std::string& path, const std::vector<u8>& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // The close comes first in the test so that it runs even after a short write; buffered data can
  // also fail at this point.
  return std::fclose(file) == 0 && ok;
}

}  // namespace

bool writeTga(const std::string& path, int width, int height, int channels, const std::vector<u8>& pixels,
              RowOrder order) {
  if (channels != 1 && channels != 3 && channels != 4) return false;
  std::vector<u8> out = header(channels == 1 ? kTypeGrey : kTypeTrueColour, false, width, height, channels * 8, order);
  appendRows(out, width, height, order, [&](std::vector<u8>& o, size_t i) {
    // Pixels are interleaved, so the buffer must hold width * height * channels bytes.
    const u8* p = &pixels[i * channels];
    if (channels == 1) {
      o.push_back(p[0]);
      return;
    }
    o.push_back(p[2]);  // blue, green, red (, alpha)
    o.push_back(p[1]);
    o.push_back(p[0]);
    if (channels == 4) o.push_back(p[3]);
  });
  return save(path, out);
}

bool writeTgaPalette(const std::string& path, int width, int height, const std::vector<u8>& indices,
                     const Palette& palette, RowOrder order) {
  std::vector<u8> out = header(kTypeColourMapped, true, width, height, 8, order);
  // The header announces 256 entries of 24 bits, so the palette must have exactly that many or the
  // pixels are read from the wrong place.
  for (const auto& entry : palette) {
    out.push_back(entry[2]);
    out.push_back(entry[1]);
    out.push_back(entry[0]);
  }
  appendRows(out, width, height, order, [&](std::vector<u8>& o, size_t i) { o.push_back(indices[i]); });
  return save(path, out);
}
