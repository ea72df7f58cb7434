/*
 * Reads uncompressed TGA files in place and writes them back out. A successful load keeps the file
 * buffer in m_file and points the picture into it, so no pixels are copied; Free releases both
 * together. Colour maps are expanded into m_colourMap, and 8-bit images without a usable one get
 * the shared grey palette. The header and descriptor of the last loaded file outlive Free, and
 * Save draws on them for the next file it writes.
 */
#include "engine/image/tga_image.h"

#include <cstdio>
#include <cstring>

#include "engine/sys/mem.h"

namespace {

enum : int { kHeaderSize = 18, kTypeColourMapped = 1, kTypeTrueColour = 2, kTypeGrey = 3 };

// Low byte first: the bytes 0x20, 0x03 give 800.
int u16At(const u8* p) { return p[0] | (p[1] << 8); }

// The fields of the 18-byte header that reading relies on.
struct TgaHeader {
  int idLength, colourMapType, imageType;
  int mapFirst, mapLength, mapEntryBits;
  int width, height, bits, descriptor;
};

TgaHeader parseHeader(const u8* b) {
  return TgaHeader{b[0],         b[1],          b[2],  u16At(b + 3), u16At(b + 5),
                   b[7],         u16At(b + 12), u16At(b + 14), b[16], b[17]};
}

bool isSupportedEntry(int bits) { return bits == 15 || bits == 16 || bits == 24 || bits == 32; }

bool isSupported(const TgaHeader& h) {
  // Only the three uncompressed types pass; run-length encoded files are refused.
  if (h.imageType != kTypeColourMapped && h.imageType != kTypeTrueColour && h.imageType != kTypeGrey) return false;
  if (h.colourMapType != 0 && h.colourMapType != 1) return false;
  if (h.bits != 8 && h.bits != 16 && h.bits != 24 && h.bits != 32) return false;
  if (h.width <= 0 || h.height <= 0 || h.width > kImageMaxSide || h.height > kImageMaxSide) return false;
  if (static_cast<i64>(h.width) * h.height > kImageMaxPixels) return false;
  if (h.imageType == kTypeColourMapped)
    return h.colourMapType == 1 && h.bits == 8 && h.mapLength > 0 && isSupportedEntry(h.mapEntryBits);
  return true;
}

// An 8-bit image marked true-colour also uses its map if it has one with a supported entry size; a
// grey image ignores it.
bool usesFileColourMap(const TgaHeader& h) {
  return h.bits == 8 && h.colourMapType == 1 && h.imageType != kTypeGrey && isSupportedEntry(h.mapEntryBits);
}

// Repeats the top bits in the low ones so the full range is reached: 31 becomes 255 and 16 becomes
// 132.
u8 expand5(int v) { return static_cast<u8>((v << 3) | (v >> 2)); }

// Entries first .. first + length - 1 of the file's colour map into 256 blue, green, red entries.
void readColourMap(const TgaHeader& h, const u8* map, u8* out) {
  // Indices the file does not define stay black. A map with first index 16 and length 32 fills
  // entries 16 to 47.
  std::memset(out, 0, 768);
  const int entryBytes = (h.mapEntryBits + 7) / 8;
  for (int e = 0; e < h.mapLength; ++e) {
    const int index = h.mapFirst + e;
    // An 8-bit pixel cannot select a later entry, and writing one would overrun the 768 bytes of
    // out.
    if (index > 255) break;
    const u8* p = map + e * entryBytes;
    u8* q = out + 3 * index;
    // A 32-bit entry's fourth byte is ignored.
    if (entryBytes >= 3) {
      q[0] = p[0];
      q[1] = p[1];
      q[2] = p[2];
    } else {
      const int v = u16At(p);
      q[0] = expand5(v & 31);
      q[1] = expand5((v >> 5) & 31);
      q[2] = expand5((v >> 10) & 31);
    }
  }
}

}  // namespace

cTGAImage::cTGAImage() { m_header[2] = kTypeTrueColour; }

cTGAImage::~cTGAImage() { Free(); }

void cTGAImage::Free() {
  if (m_file) memFree(m_file);
  m_file = nullptr;
  ClearPicture();
}

int cTGAImage::LoadFromMemory(u8* buffer, int size) {
  Free();
  if (!buffer) return kImageUndecodable;
  if (size < kHeaderSize) {
    memFree(buffer);
    return kImageUndecodable;
  }
  const TgaHeader h = parseHeader(buffer);
  // The map is counted even when the image will not use it, because the pixels lie behind it. With
  // no ID and 256 entries of 24 bits the pixels start at 18 + 768 = 786.
  const i64 mapBytes = h.colourMapType == 1 ? static_cast<i64>(h.mapLength) * ((h.mapEntryBits + 7) / 8) : 0;
  const i64 mapOffset = kHeaderSize + h.idLength;
  const i64 pixelOffset = mapOffset + mapBytes;
  const i64 stride = static_cast<i64>(h.width) * (h.bits / 8);
  // Summed in 64 bits, so large header values cannot wrap. Extra bytes after the pixels are
  // accepted.
  if (!isSupported(h) || pixelOffset + stride * h.height > size) {
    memFree(buffer);
    return kImageUndecodable;
  }
  // From here the object owns the buffer; on the failing paths above it was released at once and
  // the image stayed empty.
  m_file = buffer;
  std::memcpy(m_header, buffer, sizeof m_header);
  m_descriptor = static_cast<u8>(h.descriptor);
  SetPicture(buffer + pixelOffset, h.width, h.height, h.bits, static_cast<int>(stride));
  // A clear bit 5 in the descriptor means the bottom row is stored first.
  m_bottomUp = (h.descriptor & 0x20) == 0;
  if (h.bits == 8) {
    if (usesFileColourMap(h)) readColourMap(h, buffer + mapOffset, m_colourMap);
    // Either way an 8-bit image has a palette, so the converters treat its pixels as indices and
    // need no channel layout.
    m_palette = usesFileColourMap(h) ? m_colourMap : imgGreyPalette();
  } else if (h.bits == 16) {
    m_colour = imgColourFormat{{5, 10}, {5, 5}, {5, 0}};
    m_alpha = imgChannel{5, 0};  // as with 24 bits, the first channel serves as intensity
  } else {
    m_colour = imgColourFormat{{8, 16}, {8, 8}, {8, 0}};
    m_alpha = h.bits == 32 ? imgChannel{8, 24} : imgChannel{8, 0};
  }
  return 0;
}

int cTGAImage::Save(const char* fileName, const void* pixels, int bitsPerPixel, int width, int height) {
  if (!fileName || !*fileName || !pixels) return 1;
  if (bitsPerPixel != 8 && bitsPerPixel != 16 && bitsPerPixel != 24 && bitsPerPixel != 32) return 1;
  u8 descriptor = m_descriptor;
  // A negative height marks the pixels as stored top row first. Otherwise the descriptor of the
  // last loaded file is reused, so the caller's rows must follow that order.
  if (height < 0) {
    height = -height;
    descriptor = 0x20;
  }
  // The header stores each size in 16 bits.
  if (width <= 0 || width > 0xFFFF || height <= 0 || height > 0xFFFF) return 1;
  u8 header[kHeaderSize] = {};
  // Of the kept header only bytes 8 to 11 reach the file; the rest is overwritten below.
  std::memcpy(header, m_header, sizeof m_header);
  // Written files carry no image ID and no colour map, whatever the kept header said.
  header[0] = header[1] = 0;
  std::memset(header + 3, 0, 5);
  header[2] = bitsPerPixel == 8 ? kTypeGrey : kTypeTrueColour;
  header[12] = static_cast<u8>(width);
  header[13] = static_cast<u8>(width >> 8);
  header[14] = static_cast<u8>(height);
  header[15] = static_cast<u8>(height >> 8);
  header[16] = static_cast<u8>(bitsPerPixel);
  header[17] = descriptor;
  std::FILE* file = std::fopen(fileName, "wb");
  if (!file) return 1;
  // The pixels must be tightly packed, without padding between rows. Starting from size_t keeps
  // the product out of int range limits.
  const size_t bytes = static_cast<size_t>(bitsPerPixel) * width * height / 8;
  bool ok = std::fwrite(header, 1, sizeof header, file) == sizeof header &&
            std::fwrite(pixels, 1, bytes, file) == bytes;
  // fclose stands first so that the file is closed even after a failed write; its own result
  // counts because buffered data may only be written then.
  ok = std::fclose(file) == 0 && ok;
  return ok ? 0 : 1;
}
