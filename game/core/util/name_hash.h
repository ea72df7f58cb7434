#pragma once
// Name keys: 32-bit MurmurHash2 of a name's bytes with seed 12345. Compared for equality only.
#include "engine/sys/types.h"

u32 HashName(const void* data, u32 length);
// 0 for a null or empty string, otherwise HashName of its bytes.
u32 HashString(const char* s);
