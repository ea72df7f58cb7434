/*
 * Decodes one sequence at a time, falling back to a single byte when it is malformed.
 */
#include "platform/text.h"

#include <cstdint>

namespace plat {

std::u16string utf8ToUtf16(const char* text) {
  std::u16string out;
  const auto* p = reinterpret_cast<const unsigned char*>(text ? text : "");
  while (*p) {
    unsigned c = *p;
    int extra = (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : 0;
    std::uint32_t code = extra == 0 ? c : c & (0x3Fu >> extra);
    int i = 1;
    // The terminating zero is no continuation byte, so a cut-off sequence never reads past the
    // end.
    for (; i <= extra && (p[i] & 0xC0) == 0x80; ++i) code = (code << 6) | (p[i] & 0x3Fu);
    if (i <= extra || code > 0x10FFFF) {
      out.push_back(static_cast<char16_t>(c));
      ++p;
      continue;
    }
    p += i;
    if (code >= 0x10000) {
      // U+1F600 leaves 0xF600, which gives the pair D83D DE00.
      code -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 | (code >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 | (code & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(code));
    }
  }
  return out;
}

}  // namespace plat
