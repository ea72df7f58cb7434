// Fallback for the test program while the engine defines no fileReadAll: the file from disk.
#include <cstdio>

#include "engine/sys/file.h"
#include "engine/sys/mem.h"

int fileReadAll(const char* name, u8** out) {
  *out = nullptr;
  std::FILE* file = name ? std::fopen(name, "rb") : nullptr;
  if (!file) return 0;
  long size = std::fseek(file, 0, SEEK_END) == 0 ? std::ftell(file) : -1;
  u8* buffer = size > 0 && std::fseek(file, 0, SEEK_SET) == 0 ? static_cast<u8*>(memAlloc(size)) : nullptr;
  if (buffer && std::fread(buffer, 1, size, file) != static_cast<size_t>(size)) {
    memFree(buffer);
    buffer = nullptr;
  }
  std::fclose(file);
  *out = buffer;
  return buffer ? static_cast<int>(size) : 0;
}
