/*
 * Edits ini files through the cache and compares the bytes on disk with what later reads return. A
 * test writes a file into a temporary folder, changes it through the ini calls, then looks at the
 * raw file, the cached text or both. The cache, the open packs and the debug flag belong to the
 * whole process, so they are reset around their use. Calling iniFreeAll before a read forces the
 * text to be loaded again.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/sys/ini.h"
#include "engine/sys/pack.h"
#include "engine/sys/sys.h"
#include "platform/fs.h"
#include "support/pack_image.h"
#include "support/temp_dir.h"

namespace {

using testsupport::readFile;

// The cache outlives a single test, so it is emptied on both sides of the body. The folder is a
// member and is destroyed after TearDown, so a save made by iniFreeAll still finds it.
class IniWrite : public ::testing::Test {
protected:
  void SetUp() override { iniFreeAll(); }
  void TearDown() override { iniFreeAll(); }
  testsupport::TempDir dir;
};

TEST_F(IniWrite, SetStringEditsTheTextByTheRules) {
  // Each case writes the value v. Section and key match whatever their case, and a replacement
  // also removes the blank lines and indentation that follow it, so b=2 moves up directly below
  // a=v. In a==old the first equals sign ends the key and the second stays, giving a==v.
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
  // The first write creates the file and the section, the second puts its key straight below the
  // header, so f stands before i. A float is written with six decimals: 1.5 becomes 1.500000.
  EXPECT_EQ(readFile(file), "[Main]\r\nf=1.500000\r\ni=-12\r\n");
  EXPECT_EQ(iniGetInt(file.c_str(), "main", "i", 0), -12);
  // A null section, key or value makes the write do nothing, which the unchanged bytes below show.
  iniSetString(file.c_str(), nullptr, "k", "v");
  iniSetString(file.c_str(), "Main", nullptr, "v");
  iniSetString(file.c_str(), "Main", "k", nullptr);
  EXPECT_EQ(readFile(file), "[Main]\r\nf=1.500000\r\ni=-12\r\n");
}

TEST_F(IniWrite, WideValueTurnsTheFileIntoUtf16) {
  std::string file = dir.write("w.ini", "[Main]\r\na=1\r\n");
  iniSetStringW(file.c_str(), "Main", "name", u"\u0141ucja");
  // utf16File starts its result with the two-byte mark FF FE, so substr(2) drops the second mark
  // when the parts are joined. U+0141 is stored low byte first, as 41 01.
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
  // The conversion changes the cached slot: narrow reads still answer v, and the next write puts
  // the whole text on disk in the wide form.
  iniToUtf16(slot);
  EXPECT_STREQ(iniGetString(file.c_str(), "s", "k", ""), "v");
  iniSetString(file.c_str(), "s", "k", "w");
  EXPECT_EQ(readFile(file), testsupport::utf16File("[s]\r\nk=w\r\n"));
}

TEST_F(IniWrite, DeleteSection) {
  // A section runs from its header to the next header, blank lines included. Deleting second
  // therefore takes the blank line before [Third] with it, while deleting THIRD leaves that line,
  // which belongs to [Second].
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
  // The new line goes in below [A] and is 107 bytes long (long=, 100 letters and the line end), so
  // [B] moves. A position of [B] kept from the read above would now point too early.
  iniSetString(file.c_str(), "a", "long", std::string(100, 'q').c_str());
  EXPECT_STREQ(iniGetString(file.c_str(), "b", "y", ""), "2");
  // The two section names agree in their first 40 characters, so a comparison cut at that length
  // would put both writes into one section and answer longer.
  std::string name(40, 'S');
  iniSetString(file.c_str(), name.c_str(), "k", "full name");
  iniSetString(file.c_str(), (name + "X").c_str(), "k", "longer");
  EXPECT_STREQ(iniGetString(file.c_str(), name.c_str(), "k", ""), "full name");
}

// What a read found missing, a write then adds, and a deleted section is gone for the next read.
TEST_F(IniWrite, ReadsAfterAWriteSeeTheWrite) {
  std::string file = dir.write("seen.ini", "[A]\r\nx=1\r\n");
  // Both misses have to come before the writes: a remembered miss would make the later reads still
  // answer none.
  EXPECT_STREQ(iniGetString(file.c_str(), "new", "k", "none"), "none");
  EXPECT_STREQ(iniGetString(file.c_str(), "a", "y", "none"), "none");
  iniSetString(file.c_str(), "New", "k", "added");
  iniSetString(file.c_str(), "a", "y", "2");
  iniSetString(file.c_str(), "a", "x", "3");
  EXPECT_STREQ(iniGetString(file.c_str(), "new", "k", "none"), "added");
  EXPECT_STREQ(iniGetString(file.c_str(), "a", "y", "none"), "2");
  EXPECT_STREQ(iniGetString(file.c_str(), "a", "x", "none"), "3");
  iniDeleteSection(file.c_str(), "a");
  EXPECT_STREQ(iniGetString(file.c_str(), "a", "x", "none"), "none");
  EXPECT_STREQ(iniGetString(file.c_str(), "new", "k", "none"), "added");
  iniToUtf16(iniOpen(file.c_str()));
  iniSetString(file.c_str(), "a", "x", "4");
  EXPECT_STREQ(iniGetString(file.c_str(), "a", "x", "none"), "4");
}

TEST_F(IniWrite, FileInThePackIsReadFromThePackAndSavedToDisk) {
  std::string file = dir.write("cfg.ini", "[a]\r\nk=disk\r\n");
  packFree();
  packOpen(dir.write("c.pak", testsupport::packBytes(2, {testsupport::plainEntry(file, "[a]\r\nk=pack\r\n")})).c_str());
  EXPECT_STREQ(iniGetString(file.c_str(), "a", "k", ""), "pack");
  // The write edits the text taken from the pack, since that is what the cache holds, and saves it
  // over the disk file, so k=disk gives way to k=pack.
  iniSetString(file.c_str(), "a", "new", "1");
  EXPECT_EQ(readFile(file), "[a]\r\nnew=1\r\nk=pack\r\n");
  EXPECT_STREQ(iniGetString(file.c_str(), "a", "new", ""), "1");
  // With the cache empty the file is loaded again, and the pack entry still comes before the disk
  // file, so the saved key is not seen.
  iniFreeAll();
  EXPECT_STREQ(iniGetString(file.c_str(), "a", "new", "gone"), "gone");
  packFree();
}

struct FailedSaveRun {
  std::string folder;
  bool logWritable;
};

// Five writes to a file that cannot be saved, in a child moved to the run folder with stderr
// going to err.txt there.
int failedSaveInFolder(void* argument) {
  auto* run = static_cast<FailedSaveRun*>(argument);
  if (chdir(run->folder.c_str()) != 0) return 2;
  if (!run->logWritable && mkdir("gerr.log", 0755) != 0) return 4;
  if (!freopen("err.txt", "w", stderr)) return 5;
  // All five fail for the same reason and must give one message. The write after them fails for
  // another reason, since plain.txt is a regular file and not a folder.
  for (const char* key : {"a", "b", "c", "d", "e"}) iniSetString("missing/folder/x.ini", "s", key, "v");
  iniSetString("plain.txt/x.ini", "s", "k", "v");
  return std::string(iniGetString("missing/folder/x.ini", "s", "e", "")) == "v" ? 0 : 3;
}

// One line per file and cause, in the error log and on stderr, also where gerr.log cannot be
// written; the cached text keeps the writes.
TEST_F(IniWrite, FailedSaveIsReportedOncePerFileAndCause) {
  const std::string expected =
      "Can't save ini file missing/folder/x.ini: No such file or directory\n"
      "Can't save ini file plain.txt/x.ini: Not a directory\n";
  for (bool logWritable : {true, false}) {
    testsupport::TempDir folder;
    folder.write("plain.txt", "x");
    FailedSaveRun run{folder.path(), logWritable};
    int status = testsupport::runInChild(failedSaveInFolder, &run);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(readFile(folder.file("err.txt")), expected) << "log writable " << logWritable;
    if (!logWritable) continue;
    std::string log = readFile(folder.file("gerr.log"));
    EXPECT_EQ(log.substr(log.find("Can't")), expected);
  }
}

}  // namespace

namespace {

// Writes inside a save scope reach the disk once, at the end of the outermost scope.
TEST_F(IniWrite, SaveScopeSavesEachChangedFileOnceAtItsEnd) {
  const std::string a = dir.write("a.ini", "[s]\r\nold=1\r\n");
  const std::string b = dir.file("b.ini");
  const std::uint64_t before = plat::fsReplacedFiles();
  {
    const IniSaveScope outer;
    for (int i = 0; i < 20; ++i) iniSetInt(a.c_str(), "s", ("k" + std::to_string(i)).c_str(), i);
    {
      const IniSaveScope inner;
      iniSetInt(b.c_str(), "s", "k", 7);
    }
    iniDeleteSection(a.c_str(), "none");
    EXPECT_EQ(readFile(a), "[s]\r\nold=1\r\n") << "saved inside the scope";
    EXPECT_FALSE(testsupport::fileExistsOnDisk(b)) << "saved at the end of the inner scope";
    EXPECT_EQ(iniGetInt(a.c_str(), "s", "k19", 0), 19) << "the cache holds the writes";
  }
  // Twenty writes to a and one to b make two replaced files. The counter runs for the whole
  // process, so differences are compared.
  EXPECT_EQ(plat::fsReplacedFiles() - before, 2u);
  EXPECT_NE(readFile(a).find("k19=19\r\n"), std::string::npos);
  EXPECT_EQ(readFile(b), "[s]\r\nk=7\r\n");
  iniSetInt(a.c_str(), "s", "outside", 1);
  EXPECT_EQ(plat::fsReplacedFiles() - before, 3u) << "a write outside any scope saves at once";
}

// A changed file leaves the cache only after it is saved: on eviction and at iniFreeAll; in debug
// mode (every open reads the disk) its pending writes are kept.
TEST_F(IniWrite, PendingChangesAreNeverLost) {
  // The function between runs after the first pending write and before the second, so each case
  // tries another way to lose that first write. Lambdas without captures convert to the plain
  // function pointer.
  struct Case {
    const char* what;
    bool debug;
    void (*between)(const testsupport::TempDir& dir);
  };
  const Case cases[] = {
      {"evicted by ten other files", false,
       [](const testsupport::TempDir& d) {
         for (int i = 0; i < 10; ++i) iniGetInt(d.write("o" + std::to_string(i) + ".ini", "").c_str(), "s", "k", 0);
       }},
      {"freed", false, [](const testsupport::TempDir&) { iniFreeAll(); }},
      {"debug mode", true, [](const testsupport::TempDir&) {}},
  };
  for (const Case& c : cases) {
    testsupport::TempDir d;
    const std::string file = d.file("p.ini");
    sysSetDebug(c.debug ? 1 : 0);
    iniBeginSaveScope();
    iniSetInt(file.c_str(), "s", "first", 1);
    c.between(d);
    iniSetInt(file.c_str(), "s", "second", 2);
    iniEndSaveScope();
    sysSetDebug(0);
    // Empties the cache so that both values must come from disk. If the second write had started
    // from text without the first, the first value would be missing here.
    iniFreeAll();
    EXPECT_EQ(iniGetInt(file.c_str(), "s", "first", 0), 1) << c.what;
    EXPECT_EQ(iniGetInt(file.c_str(), "s", "second", 0), 2) << c.what;
  }
}

}  // namespace
