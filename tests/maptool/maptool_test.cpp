// The map tool on a level folder of the test's own: records, the grid from grid.txt and the
// fog from fog.txt, run as the build runs it (in the run folder).
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "game/map/core/map_file.h"
#include "support/temp_dir.h"
#include "test_paths.h"

namespace {

// The tool's exit status; its stderr goes to errors when given.
int RunTool(const std::string& folder, const std::string& out, const std::string& errors = "/dev/null") {
  // The command changes folder first, so folder, out and errors must be absolute paths, and
  // relative names inside the level resolve against the run folder. The single quotes allow spaces
  // in paths but not another single quote. When the cd fails, the tool is not started and the
  // shell's own nonzero status comes back.
  const std::string command =
      std::string("cd '") + HV_RUN_DIR + "' && '" + HV_MAPTOOL + "' '" + folder + "' '" + out + "' 2>'" + errors + "'";
  // std::system gives a wait status, whose exit code is valid only after a normal exit. A tool
  // ended by a signal gives -1, which matches neither the 0 nor the 1 that the tests expect.
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

i32 I32At(const std::string& bytes, size_t at) {
  i32 v = 0;
  // The records before a value hold text of varying length, so a value may be unaligned and is
  // copied out instead of read through a cast pointer. The caller makes sure that at + 4 is within
  // the string.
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
  // The included file is named by its full path because the tool runs in the run folder and not in
  // the level folder.
  dir.write("level/map.ini", "[Include]\n0=" + dir.file("level/more.ini") +
                                 "\n[A]\ntype=simple\nsubType=rock\nx=4\nchildScript=data/obstacles/icons.ini\n"
                                 "[Untyped]\nx=1\n");
  dir.write("level/more.ini", "[B]\ntype=building\nsubType=barn\n");
  // The empty line is a grid row of its own, so the text after it lands in row 2. One line ends in
  // CR LF to cover both line endings.
  dir.write("level/grid.txt", "#.#\n\n..#\r\n");
  dir.write("level/fog.txt", "9x0\n3\n");
  ASSERT_EQ(RunTool(dir.file("level"), dir.file("map.bin")), 0);
  const std::string bytes = testsupport::readFile(dir.file("map.bin"));
  // Checked before any offset is taken from the end: a shorter file would make the subtractions
  // below wrap around.
  ASSERT_GT(bytes.size(), kMapTailBytes + 4);
  EXPECT_EQ(I32At(bytes, 0), 2);  // A and B: the Include section and Untyped name no type
  // A text is stored as a length byte, its letters and a NUL that the length does not count: 1 + 6
  // + 1 = 8 bytes. The explicit 8 keeps that NUL in the expected string.
  EXPECT_EQ(bytes.substr(4, 8), std::string("\x06simple\0", 8));
  // 0x18 is 24, the length of the path. The literal is split because the d and a of data would
  // otherwise be read as more hex digits.
  const std::string script = std::string("\x18") + "data/obstacles/icons.ini" + '\0';
  EXPECT_NE(bytes.find(script), std::string::npos);
  // The records vary in size while the tail is fixed, so the grid and the fog are found by
  // counting back from the end.
  const size_t grid = bytes.size() - kMapTailBytes;
  const size_t row = size_t(kMapGridColumns) * 4;
  // Cells are four bytes each, row after row. The six picked are row 0 columns 0 to 2, row 1
  // column 0, then row 2 columns 2 and 0; a # reads as 1 and the rest as 0.
  EXPECT_EQ((std::vector<i32>{I32At(bytes, grid), I32At(bytes, grid + 4), I32At(bytes, grid + 8),
                              I32At(bytes, grid + row), I32At(bytes, grid + 2 * row + 8), I32At(bytes, grid + 2 * row)}),
            (std::vector<i32>{1, 0, 1, 0, 1, 0}));
  const size_t fog = bytes.size() - kMapFogBytes;
  // A fog row has 104 cells of two floats, top then bottom, so column 1 starts 8 bytes after
  // column 0.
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
  dir.write("level/map.ini", "[A]\ntype=simple\nsubType=rock\n");
  ASSERT_EQ(RunTool(dir.file("level"), dir.file("map.bin")), 0);
  const std::string bytes = testsupport::readFile(dir.file("map.bin"));
  ASSERT_GT(bytes.size(), kMapTailBytes + 4);
  EXPECT_EQ(I32At(bytes, 0), 1);
  // The tail is compared as a whole, so each grid cell and fog value must be zero bytes when the
  // two text files are absent.
  EXPECT_EQ(bytes.substr(bytes.size() - kMapTailBytes), std::string(kMapTailBytes, '\0'));
  // The same level has just been converted, so the output folder that does not exist is what makes
  // this run fail.
  EXPECT_NE(RunTool(dir.file("level"), dir.file("no/such/folder/map.bin")), 0);
}

// What the tool cannot read ends it with status 1 and writes no map.bin; each finding names the
// file and line. The level folder holds map.ini (and what it includes).
TEST(MapTool, WhatCannotBeReadFailsNamingTheFileAndLine) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;  // below the level folder
    std::string finding;                                      // after "maptool: <level folder>/"
  };
  const std::string rock = "[A]\ntype=simple\nsubType=rock\n";
  const Case cases[] = {
      {"no map.ini", {}, "map.ini: error: cannot be read (No such file or directory)"},
      {"an empty map.ini", {{"map.ini", ""}}, "map.ini: error: names no object: no section has a type"},
      {"sections without a type", {{"map.ini", "[Include]\n[Untyped]\nx=1\n"}},
       "map.ini: error: names no object: no section has a type"},
      {"garbage", {{"map.ini", std::string("\x7F" "ELF\x02\x01\x01\0\0\0[A]\ntype=simple\n", 20)}},
       "map.ini:1: error: the line holds control characters: this is no text"},
      {"a line that is no key", {{"map.ini", rock + "this is no key\n"}},
       "map.ini:4: error: neither a [section], a key=value line nor a ; comment"},
      {"an open header", {{"map.ini", rock + "[B\ntype=simple\n"}}, "map.ini:4: error: a section header without its \"]\""},
      {"a header without a name", {{"map.ini", "[]\n" + rock}}, "map.ini:1: error: a section header without a name"},
      {"a header with text after it", {{"map.ini", "[A] x\ntype=simple\n"}}, "map.ini:1: error: text after the section header"},
      {"a value without its key", {{"map.ini", rock + "=5\n"}}, "map.ini:4: error: a value without its key"},
      {"a position that is no number", {{"map.ini", rock + "x=abc\n"}}, "map.ini:4: error: [A] x=abc: not a whole number"},
      {"a layer of a fraction", {{"map.ini", rock + "layer=1.5\n"}}, "map.ini:4: error: [A] layer=1.5: not a whole number"},
      {"a missing include", {{"map.ini", "[Include]\n0=no/such/scenery.ini\n" + rock}},
       "map.ini:2: error: the included file no/such/scenery.ini cannot be read (No such file or directory)"},
      {"UTF-16 garbage", {{"map.ini", testsupport::utf16File("[A]\r\ntype=simple\r\n\x01\x02\r\n")}},
       "map.ini:3: error: the line holds control characters: this is no text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::TempDir dir;
    // The first case has no files of its own; this placeholder still creates the level folder, so
    // the finding is about map.ini.
    dir.write("level/.keep", "");
    for (const auto& [name, text] : c.files) dir.write("level/" + name, text);
    // The status must be exactly 1: a crash gives -1 from RunTool and would fail here.
    EXPECT_EQ(RunTool(dir.file("level"), dir.file("map.bin"), dir.file("err.txt")), 1);
    const std::string errors = testsupport::readFile(dir.file("err.txt"));
    // The closing newline pins the end of the message, so extra words after the finding fail the
    // test. Other lines may stand before or after it.
    EXPECT_NE(errors.find("maptool: " + dir.file("level/") + c.finding + "\n"), std::string::npos) << errors;
    EXPECT_NE(errors.find(dir.file("map.bin") + " is not written\n"), std::string::npos) << errors;
    EXPECT_FALSE(testsupport::fileExistsOnDisk(dir.file("map.bin")));
  }
}

// What the map drops or changes is reported and the map is written (status 0).
TEST(MapTool, WhatTheMapDropsOrChangesIsReported) {
  struct Case {
    const char* what;
    std::string ini;
    std::string finding;  // after "maptool: <level folder>/map.ini:"
    i32 objects;
  };
  const std::string rock = "[A]\ntype=simple\nsubType=rock\n";
  // 128 letters are one more than the 127 bytes that a text may have.
  const std::string longText(128, 't');
  // Numbers out of range are treated in different ways. Positions and offsets stop at the limit of
  // 16777216 (2 to the power 24), other numbers at the largest 32-bit value, and supportsAmount at
  // 3. The fog radius wraps to 16 bits instead: 40000 - 65536 = -25536.
  const Case cases[] = {
      {"an unknown animation", rock + "anim0=Map_Rock\nanim1=NoSuchAnimation\nanim2=null\n",
       "5: warning: [A] anim1=NoSuchAnimation: no such animation in data/animations.xml, the slot stays empty", 1},
      {"an unknown state animation", rock + "move_anim4=Walking_Nowhere\n",
       "4: warning: [A] move_anim4=Walking_Nowhere: no such animation in data/animations.xml, the slot stays empty", 1},
      {"a position past the map's limit", rock + "x=99999999\n",
       "4: warning: [A] x=99999999 is outside -16777216 to 16777216: it is read as 16777216", 1},
      {"an offset past 32 bits", rock + "animDelta3y=-99999999999\n",
       "4: warning: [A] animDelta3y=-99999999999 is outside -16777216 to 16777216: it is read as -16777216", 1},
      {"a number past 32 bits", rock + "layer=99999999999\n",
       "4: warning: [A] layer=99999999999 is past 32 bits: it is read as 2147483647", 1},
      {"five supports", rock + "supportsAmount=5\n", "4: warning: [A] supportsAmount=5 is outside 1 to 3: it is read as 3", 1},
      {"a radius past 16 bits", rock + "fogAreaRadius=40000\n",
       "4: warning: [A] fogAreaRadius=40000 is outside -32768 to 32767: it is read as -25536", 1},
      {"a repeated key", rock + "x=1\nX=2\n", "5: warning: [A] X repeats the key of line 4: this value is not read", 1},
      {"a repeated section", rock + "[B]\ntype=simple\n[A]\nx=3\n",
       "6: warning: [A] repeats the section of line 1: its keys are not read, and that section's object is made once more",
       3},
      {"a key before the first section", "x=1\n" + rock,
       "1: warning: the key x stands before the first section: it is not read", 1},
      {"a type word too long", rock + "[B]\ntype=" + longText + "\n",
       "5: warning: [B] type is longer than 127 bytes: the section makes no object", 1},
      {"a child script too long", rock + "childScript=" + longText + "\n",
       "4: warning: [A] childScript is longer than 127 bytes: the object has no children", 1},
      {"an include past a gap", "[Include]\n2=scenery.ini\n" + rock,
       "2: warning: [Include] 2=scenery.ini is not read: the included files are keys 0 to 8 in order, up to the first "
       "missing one",
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::TempDir dir;
    dir.write("level/map.ini", c.ini);
    EXPECT_EQ(RunTool(dir.file("level"), dir.file("map.bin"), dir.file("err.txt")), 0);
    const std::string errors = testsupport::readFile(dir.file("err.txt"));
    EXPECT_NE(errors.find("maptool: " + dir.file("level/map.ini:") + c.finding + "\n"), std::string::npos) << errors;
    // A warning must not turn into an error, so the word may not occur anywhere in the output; the
    // texts of the cases have to avoid it as well.
    EXPECT_EQ(errors.find("error"), std::string::npos) << errors;
    const std::string bytes = testsupport::readFile(dir.file("map.bin"));
    ASSERT_GT(bytes.size(), 4u);
    // A dropped value leaves its object in the map, so the count stays 1. The repeated section
    // gives 3: A, B and A once more.
    EXPECT_EQ(I32At(bytes, 0), c.objects);
  }
}

// The section names of a map and its includes share 10,000 bytes: the sections past them are
// dropped, counted and the first of them named.
TEST(MapTool, SectionsPastTheListsRoomAreReportedAsDropped) {
  testsupport::TempDir dir;
  std::string ini;
  char name[16];
  for (i32 i = 0; i < 2000; ++i) {
    // The zero padding makes all names five letters long, so the number that fits can be worked
    // out exactly.
    std::snprintf(name, sizeof name, "S%04d", i);
    ini += std::string("[") + name + "]\ntype=simple\nsubType=rock\n";
  }
  dir.write("level/map.ini", ini);
  ASSERT_EQ(RunTool(dir.file("level"), dir.file("map.bin"), dir.file("err.txt")), 0);
  // Five letters and a NUL each in 9,999 bytes, the last two for the list's end: 1,666 fit.
  const std::string errors = testsupport::readFile(dir.file("err.txt"));
  EXPECT_NE(errors.find("maptool: " + dir.file("level/map.ini") +
                        ":4999: warning: 334 sections are dropped, the first [S1666]: the section names of a map and "
                        "its includes fit in 10000 bytes\n"),
            std::string::npos)
      << errors;
  // S0000 to S1665 are kept: the map holds the sections that fit and is written in spite of the
  // warning.
  EXPECT_EQ(I32At(testsupport::readFile(dir.file("map.bin")), 0), 1666);
}

}  // namespace
