/*
 * Allocates and frees buffers, offering each to the pack layer before free.
 */
#include "engine/sys/mem.h"

#include <cstdlib>

#include "engine/sys/pack.h"

void* memAlloc(size_t n) { return std::malloc(n ? n : 1); }

void memFree(void* pointer) {
  if (!pointer) return;
  if (packReleaseBuffer(pointer)) return;
  std::free(pointer);
}
