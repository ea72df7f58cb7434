#pragma once
// Buffers of the file layer: a pack buffer is only released, anything else freed.
#include "engine/sys/types.h"

void* memAlloc(size_t n);
void memFree(void* pointer);
