/*
 * Mixes a name into a 32-bit key, four bytes at a time, then folds in the remaining one to three
 * bytes and stirs the result.
 */
#include "game/core/util/name_hash.h"

#include <cstring>

namespace {
constexpr u32 kSeed = 12345;
constexpr u32 kMultiplier = 0x5BD1E995u;
constexpr int kShift = 24;
}  // namespace

u32 HashName(const void* data, u32 length) {
  const u8* bytes = static_cast<const u8*>(data);
  u32 h = kSeed ^ length;
  u32 left = length;
  while (left >= 4) {
    // Built byte by byte, so the key does not depend on the machine's byte order or on the
    // alignment of the data.
    u32 k = u32(bytes[0]) | u32(bytes[1]) << 8 | u32(bytes[2]) << 16 | u32(bytes[3]) << 24;
    k *= kMultiplier;
    k ^= k >> kShift;
    k *= kMultiplier;
    h *= kMultiplier;
    h ^= k;
    bytes += 4;
    left -= 4;
  }
  switch (left) {
    case 3: h ^= u32(bytes[2]) << 16; [[fallthrough]];
    case 2: h ^= u32(bytes[1]) << 8; [[fallthrough]];
    case 1: h ^= u32(bytes[0]); h *= kMultiplier; break;
    default: break;
  }
  h ^= h >> 13;
  h *= kMultiplier;
  h ^= h >> 15;
  return h;
}

u32 HashString(const char* s) {
  // Needed for the 0 result: HashName of zero bytes would still stir the seed into a nonzero key.
  if (s == nullptr || s[0] == '\0') return 0;
  return HashName(s, u32(std::strlen(s)));
}
