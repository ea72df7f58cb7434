#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "engine/sys/ini.h"
#include "engine/sys/pack.h"
#include "support/pack_image.h"
#include "support/temp_dir.h"

namespace {

using testsupport::readFile;

class IniWrite : public ::testing::Test {
protected:
  void SetUp() override { iniFreeAll(); }
  void TearDown() override { iniFreeAll(); }
  testsupport::TempDir dir;
};

TEST_F(IniWrite, SetStringEditsTheTextByTheRules) {
  struct Case { const char* what; std::string before; const char* section; const char* key; std::string after; } cases[] = {
      {"missing section and key", "[Main]\r\na=1\r\n", "New", "k", "[Main]\r\na=1\r\n[New]\r\nk=v\r\n"},
      {"last line without line end", "a=1", "New", "k", "a=1\r\n[New]\r\nk=v\r\n"},
      {"empty file", "", "New", "k", "[New]\r\nk=v\r\n"},
      {"replace keeps place, drops blank lines", "[Main]\r\na=1\r\n\r\n  \r\n  b=2\r\n", "main", "A",
       "[Main]\r\na=v\r\nb=2\r\n"},
      {"replace a quoted value", "[Main]\r\na = \"x y\"\r\n", "Main", "a", "[Main]\r\na = v\r\n"},
      {"replace the last value", "[Main]\r\na==old", "Main", "a", "[Main]\r\na==v\r\n"},
      {"new key becomes the first", "[Main]\r\n\r\na=1\r\n[Other]\r\n", "main", "c",
       "[Main]\r\n\r\nc=v\r\na=1\r\n[Other]\r\n"},
      {"new key in the last section", "[Main]\r\na=1\r\n[Other]\r\n", "other", "d", "[Main]\r\na=1\r\n[Other]\r\nd=v\r\n"},
      {"header at the end without line end", "[Main]", "Main", "k", "[Main]\r\nk=v\r\n"},
      {"empty section before another", "[Main]\r\n[Other]\r\nx=1\r\n", "Main", "k", "[Main]\r\nk=v\r\n[Other]\r\nx=1\r\n"},
      {"key of a longer name is not replaced", "[Main]\r\nxsize=1\r\n", "Main", "xs", "[Main]\r\nxs=v\r\nxsize=1\r\n"},
  };
  int n = 0;
  for (const auto& c : cases) {
    std::string file = dir.write("f" + std::to_string(n++) + ".ini", c.before);
    iniSetString(file.c_str(), c.section, c.key, "v");
    EXPECT_EQ(readFile(file), c.after) << c.what;
    EXPECT_STREQ(iniGetString(file.c_str(), c.section, c.key, ""), "v") << c.what;
  }
}

TEST_F(IniWrite, NumbersAndAMissingFile) {
  std::string file = dir.file("new.ini");
  iniSetInt(file.c_str(), "Main", "i", -12);
  iniSetFloat(file.c_str(), "Main", "f", 1.5f);
  EXPECT_EQ(readFile(file), "[Main]\r\nf=1.500000\r\ni=-12\r\n");
  EXPECT_EQ(iniGetInt(file.c_str(), "main", "i", 0), -12);
  iniSetString(file.c_str(), nullptr, "k", "v");
  iniSetString(file.c_str(), "Main", nullptr, "v");
  iniSetString(file.c_str(), "Main", "k", nullptr);
  EXPECT_EQ(readFile(file), "[Main]\r\nf=1.500000\r\ni=-12\r\n");
}

TEST_F(IniWrite, WideValueTurnsTheFileIntoUtf16) {
  std::string file = dir.write("w.ini", "[Main]\r\na=1\r\n");
  iniSetStringW(file.c_str(), "Main", "name", u"\u0141ucja");
  std::string expected = testsupport::utf16File("[Main]\r\nname=") + std::string("\x41\x01", 2) +
                         testsupport::utf16File("ucja\r\na=1\r\n").substr(2);
  EXPECT_EQ(readFile(file), expected);
  iniSetString(file.c_str(), "Main", "a", "2");
  EXPECT_EQ(readFile(file).substr(0, 2), "\xFF\xFE");
  iniFreeAll();
  EXPECT_EQ(std::u16string(iniGetStringW(file.c_str(), "main", "NAME", u"")), u"\u0141ucja");
  EXPECT_EQ(iniGetInt(file.c_str(), "main", "a", 0), 2);
}

TEST_F(IniWrite, ToUtf16ConvertsTheCachedText) {
  std::string file = dir.write("c.ini", "[s]\r\nk=v\r\n");
  cIniCacheSlot* slot = iniOpen(file.c_str());
  ASSERT_NE(slot, nullptr);
  iniToUtf16(slot);
  EXPECT_STREQ(iniGetString(file.c_str(), "s", "k", ""), "v");
  iniSetString(file.c_str(), "s", "k", "w");
  EXPECT_EQ(readFile(file), testsupport::utf16File("[s]\r\nk=w\r\n"));
}

TEST_F(IniWrite, DeleteSection) {
  struct Case { const char* section; std::string after; } cases[] = {
      {"second", "[First]\r\na=1\r\n[Third]\r\nc=3\r\n"},
      {"THIRD", "[First]\r\na=1\r\n[Second]\r\nb=2\r\n\r\n"},
      {"first", "[Second]\r\nb=2\r\n\r\n[Third]\r\nc=3\r\n"},
  };
  int n = 0;
  for (const auto& c : cases) {
    std::string file = dir.write("d" + std::to_string(n++) + ".ini", "[First]\r\na=1\r\n[Second]\r\nb=2\r\n\r\n[Third]\r\nc=3\r\n");
    iniDeleteSection(file.c_str(), c.section);
    EXPECT_EQ(readFile(file), c.after) << c.section;
    EXPECT_STREQ(iniGetString(file.c_str(), c.section, "a", "gone"), "gone");
  }
  std::string file = dir.write("keep.ini", "[a]\r\n");
  iniDeleteSection(file.c_str(), "missing");
  EXPECT_EQ(readFile(file), "[a]\r\n");
}

TEST_F(IniWrite, SectionIndexStaysRightAfterEdits) {
  std::string file = dir.write("idx.ini", "[A]\r\nx=1\r\n[B]\r\ny=2\r\n");
  EXPECT_STREQ(iniGetString(file.c_str(), "b", "y", ""), "2");
  iniSetString(file.c_str(), "a", "long", std::string(100, 'q').c_str());
  EXPECT_STREQ(iniGetString(file.c_str(), "b", "y", ""), "2");
  std::string name(40, 'S');
  iniSetString(file.c_str(), name.c_str(), "k", "full name");
  iniSetString(file.c_str(), (name + "X").c_str(), "k", "longer");
  EXPECT_STREQ(iniGetString(file.c_str(), name.c_str(), "k", ""), "full name");
}

TEST_F(IniWrite, FileInThePackIsReadFromThePackAndSavedToDisk) {
  std::string file = dir.write("cfg.ini", "[a]\r\nk=disk\r\n");
  packFree();
  packOpen(dir.write("c.pak", testsupport::packBytes(2, {testsupport::plainEntry(file, "[a]\r\nk=pack\r\n")})).c_str());
  EXPECT_STREQ(iniGetString(file.c_str(), "a", "k", ""), "pack");
  iniSetString(file.c_str(), "a", "new", "1");
  EXPECT_EQ(readFile(file), "[a]\r\nnew=1\r\nk=pack\r\n");
  EXPECT_STREQ(iniGetString(file.c_str(), "a", "new", ""), "1");
  iniFreeAll();
  EXPECT_STREQ(iniGetString(file.c_str(), "a", "new", "gone"), "gone");
  packFree();
}

int failedSaveInFolder(void* folder) {
  if (chdir(static_cast<const char*>(folder)) != 0) return 2;
  iniSetString("missing/folder/x.ini", "a", "k", "v");
  return std::string(iniGetString("missing/folder/x.ini", "a", "k", "")) == "v" ? 0 : 3;
}

TEST_F(IniWrite, FailedSaveIsLoggedAndKeepsTheCachedText) {
  int status = testsupport::runInChild(failedSaveInFolder, const_cast<char*>(dir.path().c_str()));
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::string log = readFile(dir.file("gerr.log"));
  EXPECT_NE(log.find("Can't save ini file missing/folder/x.ini\n"), std::string::npos) << log;
}

}  // namespace
