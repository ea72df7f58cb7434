// PNG files through libpng: decoded from memory and copied into textures. Every chunk's CRC is
// made right first, so that mutations reach the decoder instead of its checksum test.
#include <zlib.h>

#include <vector>

#include "engine/image/png_image.h"
#include "image_exercise.h"

namespace {

u32 bigEndian32(const u8* p) { return u32(p[0]) << 24 | u32(p[1]) << 16 | u32(p[2]) << 8 | p[3]; }

void fixChunkCrcs(std::vector<u8>& file) {
  size_t at = 8;  // after the signature
  while (at + 12 <= file.size()) {
    const u32 length = bigEndian32(&file[at]);
    if (length > file.size() - at - 12) break;
    const u32 crc = static_cast<u32>(crc32(0, &file[at + 4], length + 4));
    u8* out = &file[at + 8 + length];
    out[0] = u8(crc >> 24);
    out[1] = u8(crc >> 16);
    out[2] = u8(crc >> 8);
    out[3] = u8(crc);
    at += 12 + length;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
  std::vector<u8> file(data, data + size);
  fixChunkCrcs(file);
  cPNGImage image;
  fuzzimage::exercise(image, file.data(), file.size());
  return 0;
}
