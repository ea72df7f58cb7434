// ".zz" files: the 16-byte header and the zlib stream, inflated by fileInflateZz.
#include "engine/sys/file.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
  if (size > 0x7FFFFFFF) return 0;
  u8* out = nullptr;
  int unpacked = fileInflateZz(data, static_cast<int>(size), &out);
  fuzzsupport::check((unpacked > 0) == (out != nullptr), "a buffer exactly when data was inflated");
  if (unpacked > 0) {
    volatile u8 last = out[unpacked - 1];
    (void)last;
  }
  memFree(out);
  return 0;
}
