// Ogg Vorbis files. Every page's checksum is made right first, so that mutations reach the
// decoder instead of the page check.
#include <vector>

#include "sound_exercise.h"

namespace {

// The fixed part of a page header; its last byte, at offset 26, counts the segment length bytes
// that follow.
constexpr size_t kPageHeader = 27;

// Takes the top bit first and starts from 0 with no final inversion, so zlib's crc32 would give
// other values.
u32 oggCrc(const u8* data, size_t size) {
  static const auto table = [] {
    std::vector<u32> t(256);
    for (u32 i = 0; i < 256; ++i) {
      u32 r = i << 24;
      for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
      t[i] = r;
    }
    return t;
  }();
  u32 crc = 0;
  for (size_t i = 0; i < size; ++i) crc = (crc << 8) ^ table[((crc >> 24) ^ data[i]) & 0xFF];
  return crc;
}

// Walks page by page and stops at the first bytes that are not a whole page, leaving the rest as
// they came. Segment lengths 255 and 10 make a page of 27 + 2 + 265 = 294 bytes.
void fixPageCrcs(std::vector<u8>& file) {
  size_t at = 0;
  while (at + kPageHeader <= file.size() && std::memcmp(&file[at], "OggS", 4) == 0) {
    const size_t segments = file[at + 26];
    if (at + kPageHeader + segments > file.size()) break;
    size_t body = 0;
    for (size_t i = 0; i < segments; ++i) body += file[at + kPageHeader + i];
    const size_t length = kPageHeader + segments + body;
    if (length > file.size() - at) break;
    // The checksum is taken with its own field zeroed, then stored low byte first.
    std::memset(&file[at + 22], 0, 4);
    const u32 crc = oggCrc(&file[at], length);
    for (int i = 0; i < 4; ++i) file[at + 22 + i] = u8(crc >> (8 * i));
    at += length;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
  std::vector<u8> file(data, data + size);
  fixPageCrcs(file);
  fuzzsound::exercise("fuzz.ogg", file.data(), file.size());
  return 0;
}
