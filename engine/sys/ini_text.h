#pragma once
// Scanning of ini text, the same for 8-bit and UTF-16 text. Positions are indexes into the
// text; -1 means not found. Characters are compared with ASCII whole (a UTF-16 unit matches an
// ASCII character only when it is that character).
#include <string>

namespace initext {

template <typename C>
bool isBlank(C c) { return c == C(' ') || c == C('\t') || c == C('\r') || c == C('\n'); }

template <typename C>
bool isLineEnd(C c) { return c == C('\r') || c == C('\n'); }

template <typename C>
C lowerAscii(C c) { return (c >= C('A') && c <= C('Z')) ? C(c - C('A') + C('a')) : c; }

template <typename C>
int skipBlanks(const std::basic_string<C>& text, int pos) {
  int size = static_cast<int>(text.size());
  while (pos < size && isBlank(text[pos])) ++pos;
  return pos;
}

// The first CR or LF at or after pos (or the end).
template <typename C>
int endOfLine(const std::basic_string<C>& text, int pos) {
  int size = static_cast<int>(text.size());
  while (pos < size && !isLineEnd(text[pos])) ++pos;
  return pos;
}

// The first character of the next non-blank line.
template <typename C>
int nextLine(const std::basic_string<C>& text, int pos) { return skipBlanks(text, endOfLine(text, pos)); }

// The length of name when the text at pos spells it (ASCII case ignored), else -1.
template <typename C>
int matchName(const std::basic_string<C>& text, int pos, const char* name) {
  int size = static_cast<int>(text.size());
  int n = 0;
  for (; name[n]; ++n) {
    C wanted = C(static_cast<unsigned char>(name[n]));
    if (pos + n >= size || lowerAscii(text[pos + n]) != lowerAscii(wanted)) return -1;
  }
  return n;
}

// The position just after the "]" of the header "[name]", scanning lines from begin.
template <typename C>
int scanSection(const std::basic_string<C>& text, int begin, const char* name) {
  int size = static_cast<int>(text.size());
  for (int pos = skipBlanks(text, begin); pos < size; pos = nextLine(text, pos)) {
    if (text[pos] != C('[')) continue;
    int n = matchName(text, pos + 1, name);
    if (n >= 0 && pos + 1 + n < size && text[pos + 1 + n] == C(']')) return pos + 2 + n;
  }
  return -1;
}

// The value position of key among the lines from pos to the next header: the key, spaces and
// tabs, "=", then a run of "=", spaces and tabs.
template <typename C>
int findKey(const std::basic_string<C>& text, int pos, const char* key) {
  int size = static_cast<int>(text.size());
  for (pos = skipBlanks(text, pos); pos < size; pos = nextLine(text, pos)) {
    if (text[pos] == C('[')) return -1;
    int n = matchName(text, pos, key);
    if (n < 0) continue;
    int p = pos + n;
    while (p < size && (text[p] == C(' ') || text[p] == C('\t'))) ++p;
    if (p >= size || text[p] != C('=')) continue;
    while (p < size && (text[p] == C('=') || text[p] == C(' ') || text[p] == C('\t'))) ++p;
    return p;
  }
  return -1;
}

// A text unit as a UTF-16 unit: 8-bit characters widened byte by byte.
template <typename C>
char16_t unit16(C c) {
  if constexpr (sizeof(C) == 1) return static_cast<char16_t>(static_cast<unsigned char>(c));
  else return static_cast<char16_t>(c);
}

// Appends CR LF when the text does not end a line, so that appended lines start a line.
template <typename C>
void endLastLine(std::basic_string<C>& text, int start) {
  if (static_cast<int>(text.size()) > start && !isLineEnd(text.back())) {
    text.push_back(C('\r'));
    text.push_back(C('\n'));
  }
}

template <typename C>
std::basic_string<C> widen(const std::string& text) {
  std::basic_string<C> out;
  out.reserve(text.size());
  for (char c : text) out.push_back(C(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace initext
