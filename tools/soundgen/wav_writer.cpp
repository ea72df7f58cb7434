/*
 * Serialises 16-bit PCM audio as a RIFF/WAVE file. The helpers append little-endian fields to one
 * byte buffer, so the order of calls in writeWav is the file layout, and the buffer reaches disk
 * in a single write.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "pcm.h"

namespace {

void put16(std::vector<unsigned char>& out, unsigned v) {
  out.push_back(static_cast<unsigned char>(v & 0xFF));
  out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}

void put32(std::vector<unsigned char>& out, unsigned v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

void putTag(std::vector<unsigned char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

bool writeWav(const std::string& path, const Pcm& pcm) {
  const unsigned dataBytes = static_cast<unsigned>(pcm.samples.size() * 2);
  const unsigned blockAlign = static_cast<unsigned>(pcm.channels * 2);
  std::vector<unsigned char> out;
  putTag(out, "RIFF");
  // This size excludes the tag and the field itself, 8 of the 44 header bytes; 200 data bytes give
  // 236.
  put32(out, 36 + dataBytes);
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  put32(out, 16);
  put16(out, 1);
  put16(out, static_cast<unsigned>(pcm.channels));
  put32(out, static_cast<unsigned>(pcm.rate));
  put32(out, static_cast<unsigned>(pcm.rate) * blockAlign);
  put16(out, blockAlign);
  put16(out, 16);
  putTag(out, "data");
  put32(out, dataBytes);
  for (float s : pcm.samples) {
    // Clamping stores 1.5 as 32767 instead of letting it wrap in the 16-bit cast.
    const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    put16(out, static_cast<unsigned>(static_cast<std::uint16_t>(static_cast<std::int16_t>(v))));
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool ok = std::fwrite(out.data(), 1, out.size(), file) == out.size();
  // Closing comes first so that it also happens after a short write.
  return std::fclose(file) == 0 && ok;
}
