// Fallback for the test program while the engine defines no memAlloc; see tests/CMakeLists.txt.
#include <cstdlib>

#include "engine/sys/mem.h"

void* memAlloc(size_t n) { return std::malloc(n ? n : 1); }
