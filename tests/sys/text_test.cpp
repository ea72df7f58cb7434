/*
 * Checks plat::utf8ToUtf16 against a table: well-formed sequences decode, four-byte ones to a
 * surrogate pair, and a byte outside any valid sequence becomes the code unit of the same value. A
 * null pointer gives an empty string.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

namespace {

TEST(Text, Utf8BecomesUtf16AndStrayBytesStandForThemselves) {
  // In "\xE2\x82x" the two bytes of the cut sequence come out singly and the letter after them is
  // kept.
  struct Case { const char* utf8; std::u16string expected; } cases[] = {
      {"plain", u"plain"},
      {"caf\xC3\xA9", u"caf\u00E9"},
      {"\xE2\x82\xAC", u"\u20AC"},
      {"\xF0\x9F\x98\x80", u"\U0001F600"},
      {"caf\xE9", u"caf\u00E9"},          // Latin-1 byte
      {"\xC3", u"\u00C3"},                // cut sequence at the end
      {"\xE2\x82x", u"\u00E2\u0082x"},    // cut sequence before a letter
      {"\xF8\x88\x80\x80", u"\u00F8\u0088\u0080\u0080"},
      {"\xF4\x90\x80\x80", u"\u00F4\u0090\u0080\u0080"},  // beyond U+10FFFF
      {"", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(plat::utf8ToUtf16(c.utf8), c.expected) << c.utf8;
  EXPECT_EQ(plat::utf8ToUtf16(nullptr), u"");
}

}  // namespace
