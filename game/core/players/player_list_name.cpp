/*
 * Holds and compares short names in a fixed buffer. Both appending methods stop at nine units and
 * write the terminator again, so text and length agree; the two comparisons share one loop and
 * differ only in how units are matched.
 */
#include "game/core/players/player_list_name.h"

namespace {

wchar16 foldAscii(wchar16 c) { return (c >= u'A' && c <= u'Z') ? static_cast<wchar16>(c - u'A' + u'a') : c; }

template <class Same>
bool compareWith(const cPlayerName& name, const wchar16* other, Same same) {
  if (!other) return name.length == 0;
  for (i32 i = 0; i < name.length; ++i) {
    // Stopping at the other text's terminator avoids reading past a shorter name.
    if (!other[i] || !same(name.text[i], other[i])) return false;
  }
  // Rejects a longer text with the same beginning: "Ann" does not equal "Anna".
  return other[name.length] == 0;
}

}  // namespace

void cPlayerName::Clear() {
  for (wchar16& c : text) c = 0;
  length = 0;
}

void cPlayerName::Append(const wchar16* more) {
  if (!more) return;
  for (; *more && length < kPlayerNameUnits - 1; ++more) text[length++] = *more;
  text[length] = 0;
}

void cPlayerName::AppendNarrow(const char* more) {
  if (!more) return;
  // Going through u8 avoids sign extension: byte 0xE9 becomes 0x00E9, not 0xFFE9.
  for (; *more && length < kPlayerNameUnits - 1; ++more) text[length++] = static_cast<u8>(*more);
  text[length] = 0;
}

bool cPlayerName::Equals(const wchar16* other) const {
  return compareWith(*this, other, [](wchar16 a, wchar16 b) { return a == b; });
}

bool cPlayerName::EqualsIgnoringCase(const wchar16* other) const {
  return compareWith(*this, other, [](wchar16 a, wchar16 b) { return foldAscii(a) == foldAscii(b); });
}

i32 PlayerNameLength(const wchar16* text) {
  i32 n = 0;
  if (text) {
    while (text[n]) ++n;
  }
  return n;
}

void WideToNarrowCopy(char* destination, const wchar16* source, size_t size) {
  if (!destination || size == 0) return;
  size_t n = 0;
  for (; source && source[n] && n + 1 < size; ++n) destination[n] = static_cast<char>(source[n] & 0xFF);
  destination[n] = 0;
}
