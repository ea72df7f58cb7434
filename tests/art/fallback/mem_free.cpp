// Fallback for the test program while the engine defines no memFree; see tests/CMakeLists.txt.
#include <cstdlib>

#include "engine/sys/mem.h"

void memFree(void* pointer) { std::free(pointer); }
