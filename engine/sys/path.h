#pragma once
// 8-bit path helpers; "/" and "\" are both separators.
#include <string>

#include "engine/sys/types.h"

// The part after the last separator; the whole path without one; null when empty or ending in a separator.
const char* pathFileName(const char* path);
// The part before the last separator into out (size bytes); null (out untouched) for null, empty or trailing-slash paths.
char* pathDirectory(const char* path, char* out, size_t size);
// path with its extension replaced (see the file layer's rules), into out (size bytes).
void pathReplaceExt(const char* path, const char* extension, char* out, size_t size);
// The same as a whole string, whatever its length.
std::string pathWithExt(const char* path, const char* extension);
// 0 when equal ignoring ASCII case with "/" equal to "\", 1 otherwise (also for null).
int pathCompare(const char* a, const char* b);
// The position after the last "." when the rest equals extension (ASCII case ignored), else null.
const char* pathHasExt(const char* name, const char* extension);
