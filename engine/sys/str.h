#pragma once
// Bounded 8-bit string helpers. Every output buffer comes with its size.
#include "engine/sys/types.h"

// Copies at most size - 1 characters and always terminates; nothing when a pointer is null.
void strCopyN(char* destination, const char* source, size_t size);
// Appends source behind the end of destination, cut to fit size (terminated).
void strAppend(char* destination, const char* source, size_t size);
size_t strLen(const char* text);
