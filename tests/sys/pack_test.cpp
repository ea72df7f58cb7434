/*
 * Checks the pack reader on images built in memory: name lookup, sharing of plain entries, damaged
 * directories and packs beyond 2 GiB. An image is one version byte followed by entries, each a
 * four-byte size, a name with its ending zero and the data. openPack writes an image to the
 * temporary folder and adds it to the open packs; read fetches an entry as a string and gives its
 * buffer back. The open packs are shared by the whole process, so the fixture empties them around
 * each test.
 */
#include <fcntl.h>
#include <sys/wait.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/sys/file.h"
#include "engine/sys/mem.h"
#include "engine/sys/pack.h"
#include "support/pack_image.h"
#include "support/temp_dir.h"

namespace {

using testsupport::packBytes;
using testsupport::plainEntry;
using testsupport::text;
using testsupport::zzEntry;

class PackTest : public ::testing::Test {
protected:
  void SetUp() override { packFree(); }
  void TearDown() override { packFree(); }

  // Adds to the packs already open. A loop that reuses the default name must call packFree first,
  // or entries of the former pack would win the lookup.
  void openPack(const std::string& bytes, const char* name = "content.pak") {
    packOpen(dir.write(name, bytes).c_str());
  }
  std::string read(const char* name) {
    u8* data = nullptr;
    int size = packReadEntry(name, &data);
    std::string result = text(data, size);
    memFree(data);
    return result;
  }

  testsupport::TempDir dir;
};

TEST_F(PackTest, VersionTwoPadsNamesEndingOnOddOffsets) {
  // "ab\0" ends at offset 8 (even); "abc\0" ends at 19 and "x\0" at 29 (odd, padded in version 2).
  std::vector<PackSource> entries = {plainEntry("ab", "one"), plainEntry("abc", "two"), plainEntry("x", "3")};
  for (int version : {1, 2}) {
    std::string image = packBytes(version, entries);
    // The leading 1 is the version byte; each bracket is size field, name with its zero, and data.
    // That gives 29 bytes for version 1 and 31 for version 2, which has two padding bytes.
    size_t expected = 1 + (4 + 3 + 3) + (4 + 4 + 3) + (4 + 2 + 1);
    if (version == 2) expected += 2;
    EXPECT_EQ(image.size(), expected) << version;
    packFree();
    openPack(image);
    EXPECT_EQ(read("ab"), "one") << version;
    EXPECT_EQ(read("abc"), "two") << version;
    EXPECT_EQ(read("x"), "3") << version;
  }
}

TEST_F(PackTest, NamesMatchIgnoringCaseAndSeparators) {
  openPack(packBytes(2, {plainEntry("data/menu/logo.ini", "logo"), zzEntry("data/fx/fx.ini", "fx data"),
                         plainEntry("data\\maps\\a.txt", "map")}));
  struct Case { const char* request; const char* expected; } cases[] = {
      {"DATA\\MENU\\LOGO.INI", "logo"}, {"data/menu/logo.ini", "logo"}, {"Data/FX/Fx.ini", "fx data"},
      {"data/maps/a.txt", "map"},       {"data/fx/fx.ini.zz", ""},      {"data/menu/logo", ""},
      {"data/menu/logo.ini2", ""},      {"", ""}};
  for (auto c : cases) EXPECT_EQ(read(c.request), c.expected) << c.request;
  EXPECT_TRUE(packExists("data/fx/FX.INI"));
  EXPECT_EQ(packFind("nothing"), -1);
  // packFind answers the index of the entry in directory order, or -1 for an unknown name, so 0 is
  // a valid hit.
  EXPECT_EQ(packFind("data/menu/logo.ini"), 0);
}

TEST_F(PackTest, FirstEntryOfANameWinsAcrossPacks) {
  openPack(packBytes(1, {plainEntry("a.txt", "first"), zzEntry("A.TXT", "second")}), "one.pak");
  openPack(packBytes(1, {plainEntry("a.txt", "third"), plainEntry("b.txt", "b")}), "two.pak");
  EXPECT_EQ(read("a.txt"), "first");
  EXPECT_EQ(read("b.txt"), "b");
  // The later copies of a.txt take no place in the directory, even with another case or in another
  // pack, so b.txt gets index 1 and not 3.
  EXPECT_EQ(packFind("b.txt"), 1);
}

TEST_F(PackTest, PlainEntryIsSharedUntilTheLastReaderReturnsIt) {
  openPack(packBytes(1, {plainEntry("a.txt", "shared"), zzEntry("z.txt", "packed")}));
  u8* first = nullptr;
  u8* second = nullptr;
  ASSERT_EQ(packReadEntry("a.txt", &first), 6);
  ASSERT_EQ(packReadEntry("A.TXT", &second), 6);
  EXPECT_EQ(first, second);
  EXPECT_TRUE(packReleaseBuffer(first));  // still shared
  memFree(second);                         // the last reader: freed
  EXPECT_FALSE(packReleaseBuffer(first));  // no longer a pack buffer
  u8* again = nullptr;
  ASSERT_EQ(packReadEntry("a.txt", &again), 6);
  EXPECT_EQ(text(again, 6), "shared");
  memFree(again);

  u8* z1 = nullptr;
  u8* z2 = nullptr;
  ASSERT_EQ(packReadEntry("z.txt", &z1), 6);
  ASSERT_EQ(packReadEntry("z.txt", &z2), 6);
  // A compressed entry is unpacked into a new buffer for each reader, so each buffer has to be
  // freed on its own.
  EXPECT_NE(z1, z2);
  EXPECT_EQ(text(z1, 6), "packed");
  memFree(z1);
  memFree(z2);
}

TEST_F(PackTest, BufferHeldAcrossPackFreeIsFreedOnceByItsReader) {
  openPack(packBytes(1, {plainEntry("a.txt", "held")}));
  u8* held = nullptr;
  u8* second = nullptr;
  ASSERT_EQ(packReadEntry("a.txt", &held), 4);
  ASSERT_EQ(packReadEntry("a.txt", &second), 4);
  // Two readers still hold the buffer here. Closing the packs must leave it readable until both
  // have returned it, while the entry itself can no longer be found.
  packFree();
  EXPECT_EQ(text(held, 4), "held");
  memFree(held);
  memFree(second);  // sanitizers catch a double free here
  EXPECT_FALSE(packExists("a.txt"));
}

TEST_F(PackTest, BadPacksKeepTheGoodEntriesBeforeTheFault) {
  std::string good = packBytes(1, {plainEntry("good.txt", "fine")});
  std::string next = packBytes(1, {plainEntry("next.txt", "0123456789")}).substr(1);
  // In each case where the directory breaks off, the entries before that point stay usable. The
  // overlong name is different: its 1024 bytes have no ending zero and next follows directly, so
  // next.txt is found only if reading resumes exactly after those 1024 bytes.
  struct Case { const char* what; std::string bytes; bool next; } cases[] = {
      {"truncated data", good + next.substr(0, next.size() - 3), false},
      {"truncated size", good + next.substr(0, 2), false},
      {"name without end", good + std::string("\x01\0\0\0", 4) + "unterminated", false},
      {"huge size", good + std::string("\xFF\xFF\xFF\x7F", 4) + "big.txt" + std::string(1, '\0'), false},
      {"overlong name", good + std::string("\x00\0\0\0", 4) + std::string(1024, 'n') + next, true},
      {"empty", "", false},
      {"version only", "\x02", false},
  };
  for (const auto& c : cases) {
    packFree();
    openPack(c.bytes);
    // The empty image and the lone version byte have sizes 0 and 1; the other cases start with the
    // good entry.
    bool hasGood = c.bytes.size() > 1;
    EXPECT_EQ(read("good.txt"), hasGood ? "fine" : "") << c.what;
    EXPECT_EQ(read("next.txt"), c.next ? "0123456789" : "") << c.what;
    EXPECT_FALSE(packExists("big.txt")) << c.what;
  }
}

// The reader refuses an overlong entry name with a line in gerr.log (in the current folder: the
// run happens in a child moved there).
int openOverlongPackIn(void* folder) {
  if (chdir(static_cast<const char*>(folder)) != 0) return 2;
  const std::string bytes = packBytes(1, {plainEntry("good.txt", "fine")}) + std::string("\x00\0\0\0", 4) +
                            std::string(1100, 'n');
  std::FILE* file = std::fopen("long.pak", "wb");
  if (!file) return 3;
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
  packOpen("long.pak");
  const bool good = packExists("good.txt");
  packFree();
  return good ? 0 : 4;
}

TEST_F(PackTest, OverlongNamesAreRefusedWithALoggedError) {
  testsupport::TempDir folder;
  const int status = testsupport::runInChild(openOverlongPackIn, const_cast<char*>(folder.path().c_str()));
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  const std::string log = testsupport::readFile(folder.file("gerr.log"));
  // Offset 18 is where the refused entry starts: 1 version byte, 4 for the size, 9 for good.txt
  // with its zero and 4 for the data.
  EXPECT_NE(log.find("Pack file long.pak: an entry name longer than 1023 bytes at offset 18 is skipped"), std::string::npos)
      << log;
}

// A sparse pack beyond 2 GiB: entries after the first 2 GiB are found at their real offsets, and
// an entry too large to hand out is left out without ending the directory.
TEST_F(PackTest, EntriesBeyondTwoGigabytesReadFromTheirOffsets) {
  const long long kHole = 0x7FFFFFF0LL;
  std::string head = packBytes(1, {plainEntry("a.txt", "first"), plainEntry("hole.bin", "")});
  // hole.bin is the last entry and has no data yet, so its size field lies 4 + 9 bytes before the
  // end: the field itself and the name with its zero. Sizes are stored low byte first.
  head.replace(head.size() - 4 - 9, 4, std::string("\xF0\xFF\xFF\x7F", 4));  // hole.bin: kHole bytes
  std::string huge = packBytes(1, {plainEntry("huge.bin", "")}).substr(1);
  // The length 4 must be given, since the literal starts with zero bytes. The size is one more
  // than the largest 32-bit int.
  huge.replace(0, 4, std::string("\x00\x00\x00\x80", 4));  // 2 GiB: more than a read can return
  std::string tail = packBytes(1, {plainEntry("tail.txt", "tail data")}).substr(1);
  std::string name = dir.file("big.pak");
  int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  long long at = static_cast<long long>(head.size()) + kHole;
  bool written = ::pwrite(fd, head.data(), head.size(), 0) == static_cast<ssize_t>(head.size()) &&
                 ::pwrite(fd, huge.data(), huge.size(), at) == static_cast<ssize_t>(huge.size());
  // Steps over the header of huge.bin and its 2 GiB of data. With 29 bytes of head and 13 of
  // header, tail starts at 4294967322, which is 26 past the 32-bit range, so an offset kept in 32
  // bits would miss it.
  at += static_cast<long long>(huge.size()) + 0x80000000LL;
  written = written && ::pwrite(fd, tail.data(), tail.size(), at) == static_cast<ssize_t>(tail.size());
  ::close(fd);
  ASSERT_TRUE(written);
  packOpen(name.c_str());
  EXPECT_EQ(read("a.txt"), "first");
  EXPECT_TRUE(packExists("hole.bin"));
  EXPECT_FALSE(packExists("huge.bin"));
  EXPECT_EQ(read("huge.bin"), "");
  EXPECT_EQ(read("tail.txt"), "tail data");
  packFree();
  ::unlink(name.c_str());
}

TEST_F(PackTest, MissingPackLeavesReadsToTheDisk) {
  packOpen(dir.file("missing.pak").c_str());
  EXPECT_FALSE(packExists("anything"));
  // Starts as a non-null value, so the check below proves that a failed read sets the pointer to
  // null.
  u8* data = reinterpret_cast<u8*>(1);
  EXPECT_EQ(packReadEntry("anything", &data), 0);
  EXPECT_EQ(data, nullptr);
}

}  // namespace
