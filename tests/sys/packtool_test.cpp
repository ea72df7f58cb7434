/*
 * Runs the built packtool as a separate process on a small folder tree and reads the results back
 * through the engine's own pack and file calls. SetUp finds the tool and writes the input files;
 * without the tool the tests are skipped. The packs are opened in the test process itself, so
 * packFree clears them between runs.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/sys/file.h"
#include "engine/sys/mem.h"
#include "engine/sys/pack.h"
#include "support/pack_image.h"
#include "support/temp_dir.h"

namespace {

// The tool is built beside the tests: <build>/tools/packtool.
std::string packtoolPath() {
  // readlink adds no ending zero, so the buffer starts zeroed and its last byte is kept out of the
  // call.
  char self[PATH_MAX] = {};
  if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return {};
  auto tool = std::filesystem::path(self).parent_path().parent_path() / "tools" / "packtool";
  return std::filesystem::exists(tool) ? tool.string() : std::string();
}

std::string readAll(const char* name) {
  u8* data = nullptr;
  int size = fileReadAll(name, &data);
  std::string result = testsupport::text(data, size);
  memFree(data);
  return result;
}

class Packtool : public ::testing::Test {
protected:
  void SetUp() override {
    tool = packtoolPath();
    if (tool.empty()) GTEST_SKIP() << "packtool is not built";
    packFree();
    dir.write("data/a.ini", "[a]\r\nk=v\r\n");
    dir.write("data/Sub/B.txt", std::string(2000, 'b'));
    dir.write("other.txt", "other");
    dir.write("list.txt", "other.txt\r\ndata/a.ini\r\n");
  }
  void TearDown() override { packFree(); }
  // Returns the status of the shell command, 0 on success. Standard output is dropped, while error
  // text stays visible.
  int run(const std::string& arguments) { return std::system((tool + " " + arguments + " >/dev/null").c_str()); }

  std::string tool;
  testsupport::TempDir dir;
};

TEST_F(Packtool, PacksAFolderAndFilesInEitherVersionPlainOrCompressed) {
  int n = 0;
  for (const char* flags : {"-v 1", "-v 2", "-z"}) {
    packFree();
    std::string pak = dir.file("out" + std::to_string(n++) + ".pak");
    ASSERT_EQ(run(std::string("pack ") + flags + " -C " + dir.path() + " " + pak + " data other.txt"), 0) << flags;
    packOpen(pak.c_str());
    EXPECT_EQ(readAll("DATA\\A.INI"), "[a]\r\nk=v\r\n") << flags;
    EXPECT_EQ(readAll("data/sub/b.txt"), std::string(2000, 'b')) << flags;
    EXPECT_EQ(readAll("other.txt"), "other") << flags;
    EXPECT_FALSE(packExists("list.txt")) << flags;
  }
  std::string image = testsupport::readFile(dir.file("out0.pak"));
  EXPECT_EQ(image[0], 1);
  // The first name starts at offset 5, after the version byte and the four-byte size.
  EXPECT_EQ(image.substr(5, 11), std::string("data/Sub/B.txt", 11));  // name order: "data/Sub" < "data/a"
  // Compressed entries are stored with .zz added to the name, though the reads above ask for the
  // name without it.
  EXPECT_NE(testsupport::readFile(dir.file("out2.pak")).find("data/a.ini.zz"), std::string::npos);
}

TEST_F(Packtool, ListAndCompressedFile) {
  std::string pak = dir.file("listed.pak");
  ASSERT_EQ(run("pack -C " + dir.path() + " -l " + dir.file("list.txt") + " " + pak), 0);
  packOpen(pak.c_str());
  EXPECT_EQ(readAll("other.txt"), "other");
  EXPECT_EQ(readAll("data/a.ini"), "[a]\r\nk=v\r\n");
  EXPECT_FALSE(packExists("data/sub/b.txt"));

  std::string zz = dir.file("b.zz");
  ASSERT_EQ(run("zz " + dir.file("data/Sub/B.txt") + " " + zz), 0);
  EXPECT_EQ(readAll(zz.c_str()), std::string(2000, 'b'));
  EXPECT_NE(run("pack " + pak + " " + dir.file("missing")), 0);
  EXPECT_NE(run("zz " + dir.file("missing") + " " + zz), 0);
}

// An entry name longer than the format holds is refused with an error, never cut.
TEST_F(Packtool, RefusesANameTooLongForThePack) {
  // Grows by 201 characters a step, so with a limit of 1023 it ends at 4 + 6 x 201 = 1210. Each
  // folder name stays at 200 characters, which common file systems accept.
  std::string deep = "data";
  while (deep.size() <= static_cast<size_t>(kPackNameMax)) deep += "/" + std::string(200, 'd');
  dir.write(deep + "/x.txt", "x");
  const std::string pak = dir.file("long.pak");
  const std::string command = tool + " pack -C " + dir.path() + " " + pak + " data 2> " + dir.file("err.txt");
  EXPECT_NE(std::system(command.c_str()), 0);
  const std::string err = testsupport::readFile(dir.file("err.txt"));
  EXPECT_NE(err.find("packtool: an entry name holds at most 1023 bytes: " + deep + "/x.txt"), std::string::npos) << err;
  // A refused pack must leave no file behind.
  EXPECT_FALSE(std::filesystem::exists(pak));
}

}  // namespace
