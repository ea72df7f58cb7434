/*
 * Splits, rewrites and compares 8-bit paths by scanning characters, without asking the file system
 * whether anything exists. Functions that return a const pointer point into the caller's text,
 * while the others write to a sized buffer or build a string. pathWithExt only sizes a buffer and
 * leaves the extension rules to pathReplaceExt.
 */
#include "engine/sys/path.h"

#include <cstring>

#include "engine/sys/str.h"

namespace {

constexpr size_t kPathCut = 65534;

bool isSeparator(char c) { return c == '/' || c == '\\'; }

// Copies n characters of text into out (size bytes), cut to fit and terminated.
void copyCut(char* out, size_t size, const char* text, size_t n) {
  // Needs size of at least 1, as size - 1 would wrap at 0; callers check that first.
  if (n >= size) n = size - 1;
  std::memmove(out, text, n);
  out[n] = 0;
}

}  // namespace

const char* pathFileName(const char* path) {
  if (!path || !*path) return nullptr;
  const char* name = path;
  for (const char* p = path; *p; ++p)
    if (isSeparator(*p)) name = p + 1;
  return *name ? name : nullptr;
}

char* pathDirectory(const char* path, char* out, size_t size) {
  if (!path || !*path || !out || size == 0) return nullptr;
  size_t length = std::strlen(path);
  if (isSeparator(path[length - 1])) return nullptr;
  // Stays 0 without a separator: "a/b/c.txt" gives "a/b", "c.txt" gives an empty text.
  size_t cut = 0;
  for (size_t i = 0; i < length; ++i)
    if (isSeparator(path[i])) cut = i;
  copyCut(out, size, path, cut);
  return out;
}

void pathReplaceExt(const char* path, const char* extension, char* out, size_t size) {
  if (!out || size == 0) return;
  if (!path) {
    out[0] = 0;
    return;
  }
  if (size > kPathCut + 1) size = kPathCut + 1;
  size_t length = std::strlen(path);
  size_t keep = length;  // characters of path kept before the new extension
  bool hasDot = false;
  for (size_t i = length; i-- > 0;) {
    // Stopping here keeps a dot in a folder name from counting: "a.b/c" with "txt" becomes
    // "a.b/c.txt".
    if (isSeparator(path[i])) break;
    if (path[i] == '.') {
      keep = i + 1;
      hasDot = true;
      break;
    }
  }
  // A null extension leaves "a.txt" whole, while "a" still gains a dot and becomes "a.".
  if (hasDot && !extension) keep = length;
  copyCut(out, size, path, keep);
  if (!hasDot) strAppend(out, ".", size);
  if (extension) strAppend(out, extension, size);
}

std::string pathWithExt(const char* path, const char* extension) {
  // The 2 extra bytes are for an added dot and the terminator.
  std::string out((path ? std::strlen(path) : 0) + (extension ? std::strlen(extension) : 0) + 2, '\0');
  pathReplaceExt(path, extension, out.data(), out.size());
  out.resize(std::strlen(out.c_str()));
  return out;
}

int pathCompare(const char* a, const char* b) {
  if (!a || !b) return 1;
  for (;; ++a, ++b) {
    char x = *a, y = *b;
    bool same = strLowerAscii(x) == strLowerAscii(y) || (isSeparator(x) && isSeparator(y));
    if (!same) return 1;
    if (!x) return 0;
  }
}

const char* pathHasExt(const char* name, const char* extension) {
  if (!name || !extension) return nullptr;
  const char* dot = std::strrchr(name, '.');
  if (!dot || std::strlen(name) < std::strlen(extension)) return nullptr;
  const char* rest = dot + 1;
  // The terminators are compared too, so "a.txt" does not match "tx".
  for (size_t i = 0;; ++i) {
    if (strLowerAscii(rest[i]) != strLowerAscii(extension[i])) return nullptr;
    if (!rest[i]) return rest;
  }
}
