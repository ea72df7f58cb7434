/*
 * Unpacks a compressed image made of a 16-byte header and a zlib stream. The header's second half
 * gives the unpacked size as text, which sets the allocation and must match what zlib delivers.
 */
#include <zlib.h>

#include <cstring>

#include "engine/sys/file.h"
#include "engine/sys/mem.h"

namespace {

constexpr int kHeaderSize = 16;
constexpr long kMaxUnpacked = 256L * 1024 * 1024;
// Zero bytes kept after the data, beyond the returned size, so text in the buffer ends in a
// terminator.
constexpr int kSlack = 256;

// Bytes 8..15: optional leading spaces, decimal digits, then only spaces or zero bytes.
long parseUnpackedSize(const u8* field) {
  int i = 0;
  while (i < 8 && field[i] == ' ') ++i;
  long value = 0;
  int digits = 0;
  // Eight digits reach 99999999 at most, so value can't overflow. "  1234" with two zero bytes
  // gives 1234, while "12 34" is refused below.
  for (; i < 8 && field[i] >= '0' && field[i] <= '9'; ++i, ++digits) value = value * 10 + (field[i] - '0');
  for (; i < 8; ++i)
    if (field[i] != ' ' && field[i] != 0) return 0;
  if (digits == 0 || value <= 0 || value > kMaxUnpacked) return 0;
  return value;
}

}  // namespace

int fileInflateZz(const u8* source, int size, u8** out) {
  if (!out) return 0;
  *out = nullptr;
  if (!source || size <= kHeaderSize) return 0;
  long unpacked = parseUnpackedSize(source + 8);
  if (unpacked == 0) return 0;
  auto* buffer = static_cast<u8*>(memAlloc(static_cast<size_t>(unpacked) + kSlack));
  if (!buffer) return 0;
  std::memset(buffer + unpacked, 0, kSlack);
  uLongf length = static_cast<uLongf>(unpacked);
  int status = uncompress(buffer, &length, source + kHeaderSize, static_cast<uLong>(size - kHeaderSize));
  // Data shorter than the header promised is refused too, as the buffer's tail would be unset.
  if (status != Z_OK || length != static_cast<uLongf>(unpacked)) {
    memFree(buffer);
    return 0;
  }
  *out = buffer;
  return static_cast<int>(unpacked);
}
