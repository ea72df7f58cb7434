#include "engine/sys/str.h"

#include <cstring>

void strCopyN(char* destination, const char* source, size_t size) {
  if (!destination || !source || size == 0) return;
  size_t n = 0;
  while (n + 1 < size && source[n]) {
    destination[n] = source[n];
    ++n;
  }
  destination[n] = 0;
}

void strAppend(char* destination, const char* source, size_t size) {
  if (!destination || !source || size == 0) return;
  size_t used = strnlen(destination, size);
  if (used >= size) return;  // not terminated within size: leave it alone
  strCopyN(destination + used, source, size - used);
}

size_t strLen(const char* text) { return text ? std::strlen(text) : 0; }
