// The map tool on a level folder of the test's own: records, the grid from grid.txt and the
// fog from fog.txt, run as the build runs it (in the run folder).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "game/map/core/map_file.h"
#include "support/temp_dir.h"
#include "test_paths.h"

namespace {

int RunTool(const std::string& folder, const std::string& out) {
  const std::string command =
      std::string("cd '") + HV_RUN_DIR + "' && '" + HV_MAPTOOL + "' '" + folder + "' '" + out + "' 2>/dev/null";
  return std::system(command.c_str());
}

i32 I32At(const std::string& bytes, size_t at) {
  i32 v = 0;
  std::memcpy(&v, bytes.data() + at, 4);
  return v;
}

f32 F32At(const std::string& bytes, size_t at) {
  f32 v = 0;
  std::memcpy(&v, bytes.data() + at, 4);
  return v;
}

TEST(MapTool, WritesTheRecordsTheGridAndTheFog) {
  testsupport::TempDir dir;
  dir.write("level/map.ini", "[Include]\n0=" + dir.file("level/more.ini") +
                                 "\n[A]\ntype=simple\nsubType=rock\nx=4\nchildScript=data/obstacles/icons.ini\n"
                                 "[Untyped]\nx=1\n");
  dir.write("level/more.ini", "[B]\ntype=building\nsubType=barn\n");
  dir.write("level/grid.txt", "#.#\n\n..#\r\n");
  dir.write("level/fog.txt", "9x0\n3\n");
  ASSERT_EQ(RunTool(dir.file("level"), dir.file("map.bin")), 0);
  const std::string bytes = testsupport::readFile(dir.file("map.bin"));
  ASSERT_GT(bytes.size(), kMapTailBytes + 4);
  EXPECT_EQ(I32At(bytes, 0), 2);  // A and B: the Include section and Untyped name no type
  EXPECT_EQ(bytes.substr(4, 8), std::string("\x06simple\0", 8));
  const std::string script = std::string("\x18") + "data/obstacles/icons.ini" + '\0';
  EXPECT_NE(bytes.find(script), std::string::npos);
  const size_t grid = bytes.size() - kMapTailBytes;
  const size_t row = size_t(kMapGridColumns) * 4;
  EXPECT_EQ((std::vector<i32>{I32At(bytes, grid), I32At(bytes, grid + 4), I32At(bytes, grid + 8),
                              I32At(bytes, grid + row), I32At(bytes, grid + 2 * row + 8), I32At(bytes, grid + 2 * row)}),
            (std::vector<i32>{1, 0, 1, 0, 1, 0}));
  const size_t fog = bytes.size() - kMapFogBytes;
  const size_t fogRow = 104 * 8;
  // Row 0, column 0: top 9/9, bottom the next row's 3/9; column 1 ('x') clear; row 1 column 0:
  // top 3/9, bottom 0 (no row 2).
  EXPECT_FLOAT_EQ(F32At(bytes, fog), 1.0f);
  EXPECT_FLOAT_EQ(F32At(bytes, fog + 4), f32(80) / 241.0f);  // round (241 x 3 / 9) = 80
  EXPECT_FLOAT_EQ(F32At(bytes, fog + 8), 0.0f);
  EXPECT_FLOAT_EQ(F32At(bytes, fog + fogRow), f32(80) / 241.0f);
  EXPECT_FLOAT_EQ(F32At(bytes, fog + fogRow + 4), 0.0f);
  EXPECT_FLOAT_EQ(F32At(bytes, bytes.size() - 4), 0.0f);
}

TEST(MapTool, WithoutGridAndFogTheMapIsOpenAndClear) {
  testsupport::TempDir dir;
  dir.write("level/map.ini", "");
  ASSERT_EQ(RunTool(dir.file("level"), dir.file("map.bin")), 0);
  const std::string bytes = testsupport::readFile(dir.file("map.bin"));
  ASSERT_EQ(bytes.size(), kMapTailBytes + 4);
  EXPECT_EQ(bytes.substr(4), std::string(kMapTailBytes, '\0'));
  EXPECT_NE(RunTool(dir.file("level"), dir.file("no/such/folder/map.bin")), 0);
}

}  // namespace
