/*
 * Copies, appends, compares and widens zero-terminated 8-bit text, accepting null pointers
 * throughout. strAppend finds the end and lets strCopyN do the cutting and terminating.
 */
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
  // With size 8 and "abc" present, 5 bytes remain: four characters and the terminator.
  strCopyN(destination + used, source, size - used);
}

size_t strLen(const char* text) { return text ? std::strlen(text) : 0; }

char strLowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool strEqualNoCase(const char* a, const char* b) {
  if (!a || !b) return false;
  for (; *a && strLowerAscii(*a) == strLowerAscii(*b); ++a, ++b) {
  }
  // Equal here only if both texts ended together.
  return strLowerAscii(*a) == strLowerAscii(*b);
}

std::string strLatin1ToUtf8(const char* text, size_t maxChars) {
  std::string out;
  for (size_t n = 0; text && text[n] && n < maxChars; ++n) {
    auto c = static_cast<unsigned char>(text[n]);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      // Two bytes cover 0x80 to 0xFF: 0xE9 becomes 0xC3 0xA9. maxChars counts input bytes, not
      // these.
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}
