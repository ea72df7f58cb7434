/*
 * Decodes an X window dump held in memory into packed RGB. ReadXwd turns the header into
 * big-endian words, checks the format, dimensions and extents, and only then touches the output
 * image and walks the pixels. Each pixel is assembled from its bytes in the dump's own order and
 * split by the three colour masks.
 */
#include "tools/xwdpng/xwd_image.h"

namespace xwdpng {

namespace {

constexpr std::uint32_t kHeaderWords = 25;
constexpr std::uint32_t kZPixmap = 2;
constexpr std::uint32_t kColourEntryBytes = 12;
constexpr std::uint32_t kMaxSide = 16384;

// Does no bounds check: the caller must ensure that at + 3 lies inside f.
std::uint32_t BigEndianWord(const std::vector<std::uint8_t>& f, size_t at) {
  return std::uint32_t(f[at]) << 24 | std::uint32_t(f[at + 1]) << 16 | std::uint32_t(f[at + 2]) << 8 | f[at + 3];
}

// The channel of a pixel value under its mask, scaled to 0..255.
std::uint8_t Channel(std::uint32_t pixel, std::uint32_t mask) {
  // Without this return, the loop below would never find a set bit.
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1) == 0) ++shift;
  // For mask 0xF800 the shift is 11 and max is 31, so a field of 16 becomes 16 * 255 / 31 = 131.
  const std::uint32_t max = mask >> shift;
  return std::uint8_t(((pixel & mask) >> shift) * 255 / max);
}

}  // namespace

bool ReadXwd(const std::vector<std::uint8_t>& file, cRgbImage& image, std::string& error) {
  if (file.size() < kHeaderWords * 4) {
    error = "shorter than an xwd header";
    return false;
  }
  std::uint32_t h[kHeaderWords];
  for (std::uint32_t i = 0; i < kHeaderWords; ++i) h[i] = BigEndianWord(file, i * 4);
  const std::uint32_t headerSize = h[0], version = h[1], format = h[2], width = h[4], height = h[5];
  const std::uint32_t byteOrder = h[7], bitsPerPixel = h[11], bytesPerLine = h[12];
  const std::uint32_t redMask = h[14], greenMask = h[15], blueMask = h[16], colours = h[19];
  if (version != 7 || format != kZPixmap) {
    error = "not an xwd ZPixmap of version 7";
    return false;
  }
  if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide ||
      (bitsPerPixel != 16 && bitsPerPixel != 24 && bitsPerPixel != 32)) {
    error = "unexpected size or pixel depth";
    return false;
  }
  // Pixels follow the header and the 12-byte colour entries; 64-bit sums keep large header values
  // from wrapping past the size check.
  const std::uint64_t pixels = std::uint64_t(headerSize) + std::uint64_t(colours) * kColourEntryBytes;
  const std::uint64_t needed = pixels + std::uint64_t(bytesPerLine) * height;
  // The pixel loops index the file unchecked and rely on this: each line holds width whole pixels,
  // and the last line ends within the file.
  if (headerSize < kHeaderWords * 4 || std::uint64_t(bytesPerLine) * 8 < std::uint64_t(width) * bitsPerPixel ||
      needed > file.size()) {
    error = "the pixels run past the end of the file";
    return false;
  }
  const std::uint32_t bytes = bitsPerPixel / 8;
  image.width = width;
  image.height = height;
  image.rgb.assign(size_t(width) * height * 3, 0);
  for (std::uint32_t y = 0; y < height; ++y) {
    // Steps by bytesPerLine, not width * bytes, because lines may carry padding.
    const size_t row = size_t(pixels) + size_t(bytesPerLine) * y;
    for (std::uint32_t x = 0; x < width; ++x) {
      std::uint32_t value = 0;
      for (std::uint32_t b = 0; b < bytes; ++b) {
        const std::uint32_t byte = file[row + size_t(x) * bytes + b];
        // Bytes 0x34, 0x12 give 0x1234 when byteOrder is 0, otherwise 0x3412.
        value |= byteOrder == 0 ? byte << (8 * b) : byte << (8 * (bytes - 1 - b));
      }
      std::uint8_t* out = &image.rgb[(size_t(y) * width + x) * 3];
      out[0] = Channel(value, redMask);
      out[1] = Channel(value, greenMask);
      out[2] = Channel(value, blueMask);
    }
  }
  return true;
}

}  // namespace xwdpng
