/*
 * Checks the string and path helpers against tables of inputs and expected results. Output is cut
 * to fit its buffer, ending zero included, null inputs have defined results, and both kinds of
 * slash separate folders.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/sys/path.h"
#include "engine/sys/str.h"

namespace {

// Building a std::string from null is undefined, so null gets a text of its own. This also keeps a
// null result apart from an empty one.
std::string orNull(const char* text) { return text ? text : "<null>"; }

TEST(Str, CopyAndAppendStayInsideTheirBuffers) {
  char out[6] = "xxxxx";
  strCopyN(out, "abcdefgh", sizeof out);
  EXPECT_STREQ(out, "abcde");
  strCopyN(out, "ab", sizeof out);
  EXPECT_STREQ(out, "ab");
  strAppend(out, "1234", sizeof out);
  EXPECT_STREQ(out, "ab123");
  // Five characters and the ending zero already fill the six bytes, so nothing is added.
  strAppend(out, "z", sizeof out);
  EXPECT_STREQ(out, "ab123");
  strCopyN(out, nullptr, sizeof out);
  EXPECT_STREQ(out, "ab123");
  EXPECT_EQ(strLen(nullptr), 0u);
  EXPECT_EQ(strLen("abc"), 3u);
}

TEST(Str, CaseBlindComparisonAndLatin1Widening) {
  // Bytes C9 and E9 are the two cases of one Latin-1 letter and still count as different.
  struct Case { const char* a; const char* b; bool equal; } cases[] = {
      {"Player", "pLAYER", true}, {"ab", "abc", false}, {"abc", "ab", false}, {"", "", true},
      {"\xC9", "\xE9", false},   {nullptr, "a", false},  {"a", nullptr, false}};
  for (auto c : cases) EXPECT_EQ(strEqualNoCase(c.a, c.b), c.equal) << orNull(c.a) << " " << orNull(c.b);
  EXPECT_EQ(strLatin1ToUtf8("caf\xE9!", 99), "caf\xC3\xA9!");
  EXPECT_EQ(strLatin1ToUtf8("abcdef", 3), "abc");
  EXPECT_EQ(strLatin1ToUtf8(nullptr, 3), "");
}

TEST(Path, FileName) {
  struct Case { const char* path; const char* expected; } cases[] = {
      {"data/menu/logo.ini", "logo.ini"}, {"data\\menu\\logo.ini", "logo.ini"}, {"logo.ini", "logo.ini"},
      {"data/menu/", nullptr}, {"", nullptr}, {nullptr, nullptr}, {"a\\b/c", "c"}};
  for (auto c : cases) EXPECT_EQ(orNull(pathFileName(c.path)), orNull(c.expected)) << orNull(c.path);
}

TEST(Path, Directory) {
  // An empty result means the path has no folder part, null means it has no file name. With null
  // the output buffer stays as it was.
  struct Case { const char* path; const char* expected; } cases[] = {
      {"data/menu/logo.ini", "data/menu"}, {"data\\menu/logo.ini", "data\\menu"}, {"logo.ini", ""},
      {"/logo.ini", ""}, {"data/", nullptr}, {"", nullptr}, {nullptr, nullptr}};
  for (auto c : cases) {
    char out[64] = "untouched";
    const char* result = pathDirectory(c.path, out, sizeof out);
    EXPECT_EQ(orNull(result), orNull(c.expected)) << orNull(c.path);
    if (!c.expected) {
      EXPECT_STREQ(out, "untouched");
    }
  }
  char small[4];
  EXPECT_STREQ(pathDirectory("abcdef/x", small, sizeof small), "abc");
}

TEST(Path, ReplaceExtension) {
  // A dot inside a folder name does not start an extension. With a null extension the present one
  // stays, so a.tga is unchanged, while a bare a gains a dot.
  struct Case { const char* path; const char* extension; const char* expected; } cases[] = {
      {"data/a.tga", "png", "data/a.png"},   {"data/a", "png", "data/a.png"},
      {"da.ta/a", "png", "da.ta/a.png"},     {"da.ta\\a", "png", "da.ta\\a.png"},
      {"a.tga", "", "a."},                   {"a.tga", nullptr, "a.tga"},
      {"a", nullptr, "a."},                  {"a.b.c", "x", "a.b.x"}};
  for (auto c : cases) {
    char out[64];
    pathReplaceExt(c.path, c.extension, out, sizeof out);
    EXPECT_STREQ(out, c.expected) << c.path;
  }
  char small[5];
  pathReplaceExt("abc.tga", "png", small, sizeof small);
  EXPECT_STREQ(small, "abc.");
}

TEST(Path, CompareIgnoresCaseAndSeparators) {
  // A result of 1 means different, not greater: null against a gives 1 in both orders.
  struct Case { const char* a; const char* b; int expected; } cases[] = {
      {"Data\\Menu\\A.ini", "data/menu/a.INI", 0}, {"data/a", "data/a", 0}, {"data/a", "data/ab", 1},
      {"data/a", "data_a", 1}, {nullptr, "a", 1}, {"a", nullptr, 1}, {"", "", 0}};
  for (auto c : cases) EXPECT_EQ(pathCompare(c.a, c.b), c.expected) << orNull(c.a) << " " << orNull(c.b);
}

TEST(Path, HasExtension) {
  const char* name = "data/Sprite.TGA";
  // The result points just past the dot, which is at index 11, so the T is at 12.
  EXPECT_EQ(pathHasExt(name, "tga"), name + 12);
  EXPECT_EQ(pathHasExt(name, "png"), nullptr);
  EXPECT_EQ(pathHasExt("noext", "tga"), nullptr);
  EXPECT_EQ(pathHasExt("a.t", "tga"), nullptr);
  EXPECT_EQ(pathHasExt("x.ab", "abcdef"), nullptr);
  EXPECT_EQ(pathHasExt(nullptr, "tga"), nullptr);
}

}  // namespace
