/*
 * Exercises whole-file reads, stream wrappers and safe saves against real temporary folders. Reads
 * go through one fixture helper that names a path and gets back the content, with empty text for
 * anything unreadable, so path lookup, pack lookup and inflating are all checked by comparing
 * strings. Writes are checked the other way round, with the plain test helper and exact-case
 * paths, so that the lookup under test cannot hide a file put in the wrong place.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/sys/file.h"
#include "engine/sys/mem.h"
#include "engine/sys/pack.h"
#include "platform/fs.h"
#include "support/pack_image.h"
#include "support/temp_dir.h"

namespace {

using testsupport::packBytes;
using testsupport::plainEntry;
using testsupport::text;
using testsupport::zzBytes;
using testsupport::zzEntry;

// The open pack is shared by the whole process, so it is released on both sides of each test;
// otherwise its entries could answer reads in the next one.
class FileTest : public ::testing::Test {
protected:
  void SetUp() override { packFree(); }
  void TearDown() override { packFree(); }
  std::string readAll(const std::string& name) {
    // Starts as a non-null dummy so that the check below proves fileReadAll itself sets the
    // pointer to null when it reads nothing.
    u8* data = reinterpret_cast<u8*>(1);
    int size = fileReadAll(name.c_str(), &data);
    if (size == 0) {
      EXPECT_EQ(data, nullptr) << name;
    }
    std::string result = text(data, size);
    memFree(data);
    return result;
  }
  testsupport::TempDir dir;
};

TEST_F(FileTest, ContentPathsResolveIgnoringCaseAndSeparators) {
  dir.write("Data/Menu/Logo.INI", "logo");
  dir.write("data2/other.txt", "lower");
  std::string root = dir.path();
  // The requests mix upper case, lower case and backslashes below the real root. The last two name
  // a missing file and a missing folder, and both read as empty.
  struct Case { std::string request; std::string expected; } cases[] = {
      {root + "/Data/Menu/Logo.INI", "logo"},    {root + "\\data\\menu\\logo.ini", "logo"},
      {root + "/DATA/MENU/LOGO.ini", "logo"},    {root + "/DATA2/OTHER.TXT", "lower"},
      {root + "/data/menu/missing.ini", ""},     {root + "/nothing/logo.ini", ""}};
  for (const auto& c : cases) EXPECT_EQ(readAll(c.request), c.expected) << c.request;
  EXPECT_TRUE(fileExists((root + "/DATA\\menu/logo.ini").c_str()));
  EXPECT_FALSE(fileExists((root + "/DATA/menu/logo.ini2").c_str()));
}

TEST_F(FileTest, FoldersAreNotFiles) {
  dir.write("Data/Maps/level.ini", "x");
  for (const std::string& name : {dir.file("Data"), dir.file("data\\MAPS"), dir.file("Data/Maps/")}) {
    EXPECT_FALSE(fileExists(name.c_str())) << name;
    // On Linux a plain fopen for reading succeeds on a folder, so this refusal has to come from
    // fileOpen.
    EXPECT_EQ(fileOpen(name.c_str(), kFileRead), nullptr) << name;
    EXPECT_EQ(fileOpen(name.c_str(), kFileUpdate), nullptr) << name;
    EXPECT_EQ(readAll(name), "") << name;
  }
  EXPECT_TRUE(fileExists(dir.file("data/maps/LEVEL.INI").c_str()));
}

TEST_F(FileTest, NewFileInAFolderSeenBeforeIsFound) {
  dir.write("Folder/a.txt", "a");
  EXPECT_EQ(readAll(dir.file("folder/A.TXT")), "a");
  // Added after a lookup has already passed through this folder, so an answer built on that
  // earlier look would miss it.
  dir.write("Folder/New.txt", "new");
  EXPECT_EQ(readAll(dir.file("FOLDER/new.TXT")), "new");
}

TEST_F(FileTest, WritesGoIntoTheExistingFolderOfAnyCase) {
  dir.write("Saves/keep.txt", "");
  std::string name = dir.path() + "\\saves\\game.txt";
  EXPECT_EQ(fileWriteAll(name.c_str(), "12345", 5), 5u);
  // Reading by the exact name Saves proves that no second folder called saves was created beside
  // it.
  EXPECT_EQ(testsupport::readFile(dir.file("Saves/game.txt")), "12345");
}

TEST_F(FileTest, CompressedFilesInflateOnlyForASmallZ) {
  std::string packed = zzBytes("inflated text");
  dir.write("image.zz", packed);
  dir.write("image.ZZ", packed);
  // Losing the last two bytes makes the whole file read as empty; the part that could still be
  // inflated is not handed out.
  dir.write("broken.zz", packed.substr(0, packed.size() - 2));
  EXPECT_EQ(readAll(dir.file("image.zz")), "inflated text");
  // The upper-case ending switches inflating off, so the packed bytes come back unchanged.
  EXPECT_EQ(readAll(dir.file("image.ZZ")), packed);
  EXPECT_EQ(readAll(dir.file("broken.zz")), "");
  dir.write("empty.txt", "");
  EXPECT_EQ(readAll(dir.file("empty.txt")), "");
  EXPECT_EQ(readAll(""), "");
}

TEST_F(FileTest, PackIsReadBeforeTheDisk) {
  std::string root = dir.path();
  std::string inPack = root + "/data/both.txt";
  dir.write("data/both.txt", "disk");
  dir.write("data/disk.txt", "disk only");
  // The entries carry the full request path including the root, because that is the name a read
  // asks for.
  packOpen(dir.write("content.pak", packBytes(2, {plainEntry(inPack, "pack"), zzEntry(root + "/data/z.txt", "zz")}))
               .c_str());
  EXPECT_EQ(readAll(inPack), "pack");
  // Entry names match without regard to case, and a compressed entry arrives inflated.
  EXPECT_EQ(readAll(root + "/DATA/Z.TXT"), "zz");
  EXPECT_EQ(readAll(root + "/data/disk.txt"), "disk only");
  EXPECT_TRUE(fileExists((root + "/data/z.txt").c_str()));
}

TEST_F(FileTest, SaveSafeReplacesTheFileAndLeavesNoTemporary) {
  std::string name = dir.write("settings.ini", "old");
  // An unusual mode, so that finding it again after the save shows it was carried over to the
  // replacement file.
  chmod(name.c_str(), 0640);
  EXPECT_TRUE(fileSaveSafe(name.c_str(), "new contents", 12));
  EXPECT_EQ(testsupport::readFile(name), "new contents");
  struct stat info;
  ASSERT_EQ(stat(name.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  int files = 0;
  // Each regular file adds 1, so a total of 1 means no temporary file stayed behind.
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) files += entry.is_regular_file();
  EXPECT_EQ(files, 1);
  // Missing parent folders make the save fail; they are not created on the way.
  EXPECT_FALSE(fileSaveSafe(dir.file("no/such/folder/x.ini").c_str(), "x", 1));
  EXPECT_FALSE(fileSaveSafe("", "x", 1));
}

TEST_F(FileTest, StreamWrappersAcceptNull) {
  EXPECT_EQ(fileOpen(nullptr, kFileRead), nullptr);
  EXPECT_EQ(fileOpen("", kFileRead), nullptr);
  // Closing returns 0 for null and 1 for a real stream, the reverse of fclose, where 0 means
  // success.
  EXPECT_EQ(fileClose(nullptr), 0);
  // Seeking keeps the C convention instead: 0 is success and a null stream gives 1.
  EXPECT_EQ(fileSeek(nullptr, 3), 1);
  EXPECT_EQ(fileSize(nullptr), 0);
  EXPECT_EQ(fileRead(nullptr, nullptr, 1), 0u);
  EXPECT_EQ(fileWrite(nullptr, "x", 1), 0u);
  std::string name = dir.write("f.bin", "0123456789");
  std::FILE* stream = fileOpen(name.c_str(), kFileUpdate);
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(fileSeek(stream, 4), 0);
  // Asking for the size must not move the position: the next read still begins at offset 4 and
  // yields "456". The size of 10 also shows that opening for update did not truncate the file.
  EXPECT_EQ(fileSize(stream), 10);
  char buffer[3];
  EXPECT_EQ(fileRead(stream, buffer, 3), 3u);
  EXPECT_EQ(std::string(buffer, 3), "456");
  EXPECT_EQ(fileClose(stream), 1);
}

}  // namespace

namespace {

// Safe saves through symbolic links: the final target is replaced beside itself, the links stay.
TEST_F(FileTest, SaveSafeThroughALinkReplacesTheTargetAndKeepsTheLink) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> links;  // link (in user/), what it points at
    std::string target;                                       // the file that ends up written
  };
  const Case cases[] = {
      {"relative link", {{"user/settings.ini", "../real/settings.ini"}}, "real/settings.ini"},
      {"absolute link", {{"user/settings.ini", "@/real/settings.ini"}}, "real/settings.ini"},
      {"chain of links", {{"user/settings.ini", "hop.ini"}, {"user/hop.ini", "../real/settings.ini"}},
       "real/settings.ini"},
      {"dangling link", {{"user/settings.ini", "../real/new.ini"}}, "real/new.ini"},
  };
  for (const Case& c : cases) {
    // Each case gets its own folder because symlink fails when the link name already exists.
    testsupport::TempDir d;
    fs::create_directories(d.file("user"));
    fs::create_directories(d.file("real"));
    d.write("real/settings.ini", "old");
    for (const auto& [link, to] : c.links) {
      // A leading @ stands for the temporary folder, whose name is known only at run time, so
      // "@/real/settings.ini" becomes an absolute path.
      std::string pointsAt = to[0] == '@' ? d.path() + to.substr(1) : to;
      // A link may point at something that does not exist yet, so the chain can be built front to
      // back and the dangling case needs no special step.
      ASSERT_EQ(symlink(pointsAt.c_str(), d.file(link).c_str()), 0) << c.what;
    }
    const std::string name = d.file("user/settings.ini");
    ASSERT_TRUE(fileSaveSafe(name.c_str(), "new", 3)) << c.what;
    // is_symlink looks at the name itself without following it, so it fails if the save put a
    // regular file in the link's place.
    EXPECT_TRUE(fs::is_symlink(name)) << c.what << ": the link was replaced";
    EXPECT_EQ(testsupport::readFile(d.file(c.target)), "new") << c.what;
    EXPECT_EQ(testsupport::readFile(name), "new") << c.what;
    // Temporary files are recognised by a leading dot, and both folders are searched because one
    // could be left beside the link or beside the target.
    for (const char* folder : {"user", "real"})
      for (const auto& entry : fs::directory_iterator(d.file(folder)))
        EXPECT_NE(entry.path().filename().string()[0], '.') << c.what << ": temporary left " << entry.path();
  }
}

TEST_F(FileTest, SaveSafeTellsTheCause) {
  struct Case {
    const char* what;
    std::string name;
    const char* cause;
  };
  const std::string file = dir.write("plain.txt", "x");
  // The first two causes are the system's own error texts; the empty name is reported in separate
  // words.
  const Case cases[] = {
      {"missing folder", dir.file("no/such/folder/x.ini"), "No such file or directory"},
      {"a file as folder", file + "/x.ini", "Not a directory"},
      {"no name", "", "no file name"},
  };
  for (const Case& c : cases) {
    std::string problem;
    EXPECT_FALSE(fileSaveSafe(c.name.c_str(), "x", 1, &problem)) << c.what;
    EXPECT_EQ(problem, c.cause) << c.what;
  }
}

}  // namespace
