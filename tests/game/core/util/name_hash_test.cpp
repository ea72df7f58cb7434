#include <gtest/gtest.h>

#include <cstring>

#include "game/core/util/name_hash.h"

namespace {

struct HashCase {
  const char* bytes;
  u32 length;
  u32 key;
};

// Reference keys of MurmurHash2, seed 12345: empty, one to three trailing bytes, whole blocks,
// and bytes above 0x7F (folded in unsigned).
const HashCase kHashCases[] = {
    {"", 0, 0x71B7EBF6u},      {"a", 1, 0xDD6EAA72u},       {"ab", 2, 0x46C7E4F2u},
    {"abc", 3, 0xE64E1D8Au},   {"abcd", 4, 0x2D36C2A6u},    {"abcde", 5, 0x0DD81B3Bu},
    {"building", 8, 0xC9F79840u}, {"\xFF\xFE\x80", 3, 0x98556B24u},
};

TEST(NameHash, KnownKeys) {
  for (const HashCase& c : kHashCases) {
    EXPECT_EQ(HashName(c.bytes, c.length), c.key) << "\"" << c.bytes << "\"";
  }
}

TEST(NameHash, HashStringOfEmptyIsZeroNotTheHashOfNoBytes) {
  EXPECT_EQ(HashString(""), 0u);
  EXPECT_EQ(HashString(nullptr), 0u);
  EXPECT_NE(HashName("", 0), 0u);
  EXPECT_EQ(HashString("abcde"), 0x0DD81B3Bu);
}

TEST(NameHash, CaseSensitive) { EXPECT_NE(HashString("Wood"), HashString("wood")); }

}  // namespace
