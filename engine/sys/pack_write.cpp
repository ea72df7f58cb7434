/*
 * Builds archive images and ".zz" buffers purely in memory; neither function touches the disk.
 * packBuildImage stores each entry's bytes as given, so data meant to be compressed has to go
 * through packCompressZz before it becomes an entry.
 */
#include "engine/sys/pack_write.h"

#include <zlib.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr char kZzMarker[8] = {'H', 'V', 'Z', 'Z', 0, 0, 0, 0};
constexpr size_t kMaxZzSize = 99999999;

void appendUint32(std::vector<u8>& out, u32 value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<u8>(value >> shift));
}

}  // namespace

std::vector<u8> packBuildImage(int version, const std::vector<PackSource>& entries) {
  std::vector<u8> out;
  out.push_back(static_cast<u8>(version));
  for (const auto& entry : entries) {
    appendUint32(out, static_cast<u32>(entry.data.size()));
    out.insert(out.end(), entry.name.begin(), entry.name.end());
    out.push_back(0);
    // The offset counts from the start of the image: a first entry "abc" ends at 1 + 4 + 3 + 1 =
    // 9, so one zero moves its data to 10.
    if (version >= 2 && (out.size() & 1)) out.push_back(0);
    out.insert(out.end(), entry.data.begin(), entry.data.end());
  }
  return out;
}

std::vector<u8> packCompressZz(const u8* data, size_t size) {
  if (!data || size == 0 || size > kMaxZzSize) return {};
  uLongf room = compressBound(static_cast<uLong>(size));
  std::vector<u8> out(16 + room);
  std::memcpy(out.data(), kZzMarker, 8);
  // Zero-filled, so size 1234 is stored as "1234" and four zero bytes.
  char digits[9] = {};
  std::snprintf(digits, sizeof digits, "%zu", size);
  std::memcpy(out.data() + 8, digits, 8);
  if (compress2(out.data() + 16, &room, data, static_cast<uLong>(size), Z_BEST_COMPRESSION) != Z_OK) return {};
  out.resize(16 + room);
  return out;
}
