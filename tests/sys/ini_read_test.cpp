/*
 * Checks which line answers a section and key, how values turn into numbers or UTF-16, and how
 * long a loaded file is reused. Loaded files are kept for the whole process, so the fixture drops
 * them around each test, and several tests rewrite a file on disk to see whether the old or the
 * new content answers. Returned strings live in reused buffers that belong to the thread, so tests
 * compare them at once, except where their lifetime is the point.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <thread>

#include "engine/sys/ini.h"
#include "engine/sys/pack.h"
#include "engine/sys/sys.h"
#include "support/temp_dir.h"

namespace {

const std::string kSyntax = std::string(HV_TEST_DATA) + "/sys/syntax.ini";
const char* const kDefault = "<default>";

class IniRead : public ::testing::Test {
protected:
  void SetUp() override { iniFreeAll(); }
  void TearDown() override { iniFreeAll(); }
};

// Makes null printable, since building a std::string from a null pointer is undefined.
std::string orNull(const char* text) { return text == kDefault ? "<default>" : text ? text : "<null>"; }

TEST_F(IniRead, StringsFollowTheSyntax) {
  // Section and key ignore case, and a key must match whole: xs and xsize have separate values. A
  // null or empty section means the lines before the first header. An empty value is returned as
  // such, while a missing key, or a null or empty one, gives the default.
  struct Case { const char* section; const char* key; const char* expected; } cases[] = {
      {"Main", "name", "Hearthvale"},  {"MAIN", "NAME", "Hearthvale"},  {"main", "xs", "1024"},
      {"main", "xsize", "800"},        {"main", "ys", "768"},           {"main", "quoted", "a \"quoted\" value\"  "},
      {"main", "empty", ""},           {"main", "missing", kDefault},   {"main", "novalue", kDefault},
      {"main", "spaced", kDefault},    {"main", "spaced key", "no"},    {"other", "xs", "5"},
      {"other", "name", kDefault},     {"nosuch", "xs", kDefault},      {"main", "top", kDefault},
      {nullptr, "top", "before headers"}, {"", "topspaced", "spaced"}, {nullptr, "name", kDefault},
      {"main", "", kDefault},          {"main", nullptr, kDefault},     {"main", "ignored", kDefault}};
  for (auto c : cases) {
    const char* value = iniGetString(kSyntax.c_str(), c.section, c.key, kDefault);
    EXPECT_EQ(orNull(value), orNull(c.expected)) << orNull(c.section) << " / " << orNull(c.key);
  }
  // Compares addresses: without a file name the caller's own default pointer comes back, not a
  // copy.
  EXPECT_EQ(iniGetString(nullptr, "main", "name", kDefault), kDefault);
}

TEST_F(IniRead, NumbersFollowTheCLibrary) {
  // The default of -7 is used only when the key is missing; a value that is present but empty or
  // not numeric counts as 0. The smallest number is written as a subtraction because 2147483648
  // does not fit an int literal.
  struct Case { const char* key; i32 expected; } ints[] = {
      {"xs", 1024}, {"int", -42}, {"big", 2147483647}, {"small", -2147483647 - 1}, {"empty", 0},
      {"name", 0},  {"missing", -7}};
  for (auto c : ints) EXPECT_EQ(iniGetInt(kSyntax.c_str(), "main", c.key, -7), c.expected) << c.key;
  EXPECT_FLOAT_EQ(iniGetFloat(kSyntax.c_str(), "main", "float", 0.0f), 25.0f);
  EXPECT_FLOAT_EQ(iniGetFloat(kSyntax.c_str(), "main", "missing", 1.5f), 1.5f);
}

TEST_F(IniRead, WideReadsAndKeysBeforeTheFirstHeader) {
  EXPECT_EQ(std::u16string(iniGetStringW(kSyntax.c_str(), "main", "name", u"d")), u"Hearthvale");
  EXPECT_EQ(std::u16string(iniGetKeyW(kSyntax.c_str(), "top")), u"before headers");
  // iniGetKeyW searches only above the first header and takes no default, so a key that exists in
  // a section gives empty text.
  EXPECT_EQ(std::u16string(iniGetKeyW(kSyntax.c_str(), "name")), u"");
  EXPECT_EQ(std::u16string(iniGetStringW(kSyntax.c_str(), "nosuch", "name", u"d")), u"d");
  EXPECT_EQ(std::u16string(iniGetStringW(kSyntax.c_str(), "main", "", u"d")), u"d");
}

TEST_F(IniRead, Utf16FilesWithBom) {
  testsupport::TempDir dir;
  // "[Main]", a value with U+010D (low byte CR) and U+0141, a quoted value, then a section.
  std::string bytes = testsupport::utf16File("Top=wide top\r\n[Main]\r\nname=\"Wide\r\nword=");
  // In little-endian order these bytes are two characters; a reader that searched for line ends
  // byte by byte would stop at the first one.
  bytes += std::string("\x0D\x01\x41\x01", 4);
  // substr(2) drops the BOM that utf16File puts in front, which belongs only at the start of the
  // file.
  bytes += testsupport::utf16File("end\r\n[Other]\r\nname=o\r\n").substr(2);
  std::string file = dir.write("wide.ini", bytes);
  EXPECT_STREQ(iniGetString(file.c_str(), "main", "NAME", kDefault), "Wide");
  EXPECT_EQ(std::u16string(iniGetStringW(file.c_str(), "Main", "word", u"")), u"\u010D\u0141end");
  EXPECT_EQ(std::u16string(iniGetKeyW(file.c_str(), "top")), u"wide top");
  EXPECT_STREQ(iniGetString(file.c_str(), "other", "name", kDefault), "o");
  // A BOM-less file is 8-bit even when its bytes look wide.
  std::string plain = dir.write("plain.ini", std::string("\xFE\xFF", 2) + "\r\n[a]\r\nk=v\r\n");
  EXPECT_STREQ(iniGetString(plain.c_str(), "a", "k", kDefault), "v");
}

// A forgotten file is read anew from disk, also when it was the one opened last.
TEST_F(IniRead, AForgottenFileIsReadAgainFromDisk) {
  testsupport::TempDir dir;
  const std::string other = dir.write("other.ini", "[a]\r\nk=other\r\n");
  const std::string file = dir.write("forget.ini", "[a]\r\nk=old\r\n");
  for (bool lastOpened : {true, false}) {
    SCOPED_TRACE(lastOpened ? "the file opened last" : "another file opened after it");
    dir.write("forget.ini", "[a]\r\nk=old\r\n");
    // Drops the copy left by the previous round, so that the read below sees the restored "old".
    iniForget(file.c_str());
    EXPECT_STREQ(iniGetString(file.c_str(), "a", "k", kDefault), "old");
    // Reading another file in between makes that one the last opened, which covers the second way
    // a stale copy could survive.
    if (!lastOpened) EXPECT_STREQ(iniGetString(other.c_str(), "a", "k", kDefault), "other");
    iniForget(file.c_str());
    dir.write("forget.ini", "[a]\r\nk=new\r\n");
    EXPECT_STREQ(iniGetString(file.c_str(), "a", "k", kDefault), "new");
  }
}

// The same file in 8 bits and in UTF-16: each key read twice gives the value its first line
// spelling it holds, within the first header of its section.
TEST_F(IniRead, KeysAreFoundByTheLineThatSpellsThem) {
  testsupport::TempDir dir;
  const std::string text =
      "[Keys]\r\nx=short\r\nxs\t \t=tabbed\r\nDup=first\r\ndup=second\r\n  a=b=c\r\nq = [not a header\r\n"
      "word\r\n   inner = after blanks\r\n= no key\r\n[keys]\r\nlater=second header\r\n[Next]\r\nx=next\r\n";
  // Both encodings share one table of expectations, so the two ways of reading cannot drift apart.
  const std::string files[] = {dir.write("keys8.ini", text), dir.write("keys16.ini", testsupport::utf16File(text))};
  // A line answers any key that spells its start up to an equals sign, blanks before the sign
  // aside: "a=b=c" gives "b=c" for a and "c" for a=b. A key with a trailing blank matches only
  // where the line has that blank, as with "q " but not "xs ". The key later gives the default
  // because a repeated [keys] header does not extend the first one.
  struct Case { const char* section; const char* key; const char* expected; } cases[] = {
      {"keys", "x", "short"},   {"KEYS", "XS", "tabbed"},      {"keys", "dup", "first"},
      {"keys", "a", "b=c"},     {"keys", "a=b", "c"},           {"keys", "q", "[not a header"},
      {"keys", "word", kDefault}, {"keys", "inner", "after blanks"}, {"keys", "later", kDefault},
      {"keys", "xs ", kDefault}, {"keys", "q ", "[not a header"}, {"keys", "x\t", kDefault},
      {"next", "x", "next"},
      {"nosuch", "x", kDefault}, {"next", "xs", kDefault}};
  for (const std::string& file : files)
    for (int pass = 0; pass < 2; ++pass)
      for (auto c : cases) {
        SCOPED_TRACE(file + " [" + c.section + "] '" + c.key + "' pass " + std::to_string(pass));
        EXPECT_EQ(orNull(iniGetString(file.c_str(), c.section, c.key, kDefault)), orNull(c.expected));
      }
}

// Reads the long value twice in a child moved to folder, where gerr.log is written.
int readLongValueIn(void* folder) {
  // Changing the working folder affects a whole process, which is why this runs in a child.
  if (chdir(static_cast<const char*>(folder)) != 0) return 2;
  for (int i = 0; i < 2; ++i) {
    // The 3000 characters are cut to 2047 in the 8-bit result and to 1023 in the wide one.
    if (std::string(iniGetString("long.ini", "a", "k", "")) != std::string(2047, 'x')) return 3;
    if (std::u16string(iniGetStringW("long.ini", "a", "k", u"")).size() != 1023u) return 4;
  }
  return 0;
}

// The cut is never silent: it is logged once per file, section and key.
TEST_F(IniRead, LongValuesAreCutToTheResultBuffers) {
  testsupport::TempDir dir;
  dir.write("long.ini", "[a]\r\nk=" + std::string(3000, 'x') + "\r\n");
  const int status = testsupport::runInChild(readLongValueIn, const_cast<char*>(dir.path().c_str()));
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  const std::string log = testsupport::readFile(dir.file("gerr.log"));
  const std::string line = "Ini value of 3000 characters cut to 2047: long.ini [a] k\n";
  EXPECT_NE(log.find(line), std::string::npos) << log;
  // The first and the last match are the same, so the line occurs once although the child read the
  // value twice.
  EXPECT_EQ(log.find(line), log.rfind(line)) << log;
}

TEST_F(IniRead, FourResultsStayValidAndThreadsHaveTheirOwnBuffers) {
  const char* values[4];
  const char* keys[4] = {"name", "xs", "ys", "xsize"};
  // Holds four results at the same time; a design with fewer buffers would overwrite the first
  // before it is checked.
  for (int i = 0; i < 4; ++i) values[i] = iniGetString(kSyntax.c_str(), "main", keys[i], "");
  EXPECT_STREQ(values[0], "Hearthvale");
  EXPECT_STREQ(values[3], "800");
  const char* other = nullptr;
  std::thread reader([&] {
    for (int i = 0; i < 3; ++i) other = iniGetString(kSyntax.c_str(), "other", "xs", "");
  });
  reader.join();
  // Only addresses are compared: the thread has ended, so the text behind other may be gone and
  // must not be read.
  for (int i = 0; i < 4; ++i) EXPECT_NE(other, values[i]);
  EXPECT_STREQ(values[0], "Hearthvale");
  EXPECT_STREQ(values[1], "1024");
}

TEST_F(IniRead, SectionList) {
  testsupport::TempDir dir;
  std::string file = dir.write("s.ini", "k=v\r\n[First]\r\na=1\r\n  [Second] x\r\n[Third\r\n[]\r\n");
  char buffer[64];
  iniGetSections(file.c_str(), buffer, sizeof buffer);
  // Names are separated by zeros and one more zero ends the list: 6 + 7 + 6 bytes for the three
  // names, 1 for the empty name and 1 for the end make 21. Leading blanks, text after the bracket
  // and a missing closing bracket do not spoil a header.
  EXPECT_EQ(std::string(buffer, 21), std::string("First\0Second\0Third\0\0\0", 21));  // "[]" gives an empty name
  // Room for 6 + 7 bytes of names and the final zero, so Third is left out whole instead of being
  // cut.
  char small[14];
  // The filler shows that the final zero is really written and was not there before.
  std::memset(small, 'z', sizeof small);
  iniGetSections(file.c_str(), small, sizeof small);
  EXPECT_EQ(std::string(small, 14), std::string("First\0Second\0\0", 14));
}

TEST_F(IniRead, CacheKeepsTenFilesFirstInFirstOut) {
  testsupport::TempDir dir;
  std::string first = dir.write("f0.ini", "[a]\r\nk=old\r\n");
  EXPECT_STREQ(iniGetString(first.c_str(), "a", "k", ""), "old");
  // Changes the disk behind the cached copy, so from here "old" means a cache hit and "new" means
  // the file was loaded again.
  dir.write("f0.ini", "[a]\r\nk=new\r\n");
  EXPECT_STREQ(iniGetString(first.c_str(), "A", "k", ""), "old");
  EXPECT_STREQ(iniGetString((dir.path() + "\\F0.INI").c_str(), "a", "k", ""), "old");  // same slot
  // Nine more files bring the cache to ten, its limit, so the first one is still held.
  for (int i = 1; i <= 9; ++i) iniGetInt(dir.write("f" + std::to_string(i) + ".ini", "").c_str(), "a", "k", 0);
  EXPECT_STREQ(iniGetString(first.c_str(), "a", "k", ""), "old");  // a hit does not renew the slot
  // The eleventh file pushes out the one loaded first, even though that was read just before.
  iniGetInt(dir.write("f10.ini", "").c_str(), "a", "k", 0);
  EXPECT_STREQ(iniGetString(first.c_str(), "a", "k", ""), "new");
}

TEST_F(IniRead, DebugModeReadsEveryTimeFromDisk) {
  testsupport::TempDir dir;
  std::string file = dir.write("d.ini", "[a]\r\nk=1\r\n");
  sysSetDebug(1);
  EXPECT_EQ(iniGetInt(file.c_str(), "a", "k", 0), 1);
  dir.write("d.ini", "[a]\r\nk=2\r\n");
  EXPECT_EQ(iniGetInt(file.c_str(), "a", "k", 0), 2);
  // The debug flag is shared by the process, so it must be reset or later tests would run without
  // the cache. The checks above are EXPECT, so a failure still reaches this line.
  sysSetDebug(0);
}

}  // namespace
