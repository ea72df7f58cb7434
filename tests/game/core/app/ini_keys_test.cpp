// Points, colours and values under composed ini keys.
#include <gtest/gtest.h>

#include <string>

#include "engine/sys/ini.h"
#include "game/core/app/ini_keys.h"
#include "support/temp_dir.h"

namespace {

class IniKeys : public ::testing::Test {
protected:
  void TearDown() override { iniFreeAll(); }
  // Frees the ini files before reading the text from disk, so the checks see what was stored, and
  // reads made afterwards start from the file as well.
  std::string written() {
    iniFreeAll();
    return testsupport::readFile(file);
  }

  testsupport::TempDir dir;
  // The initialiser calls dir.write, so dir has to stay declared above file: members are
  // initialised in order of declaration.
  std::string file = dir.write("keys.ini", "[Dock]\r\nLeftx=12\r\nLefty=-7\r\nLeftdx=0.25\r\nRightys=3\r\n");
};

TEST_F(IniKeys, ReadsComposedKeys) {
  struct Case {
    const char* prefix;
    const char* suffix;
    i32 value;
    f32 floatValue;
  };
  // An integer read drops the fraction (0.25 gives 0), an absent key such as Rightx gives 0, and a
  // null prefix or suffix counts as empty.
  const Case cases[] = {
      {"Left", "x", 12, 12.0f},   {"Left", "y", -7, -7.0f}, {"Left", "dx", 0, 0.25f},
      {"Right", "ys", 3, 3.0f},   {"Right", "x", 0, 0.0f},  {"", "Leftx", 12, 12.0f},
      {nullptr, "Lefty", -7, -7.0f}, {"Lefty", nullptr, -7, -7.0f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IniReadIntKey(c.prefix, file.c_str(), "Dock", c.suffix), c.value) << c.prefix << c.suffix;
    EXPECT_EQ(IniReadFloatKey(c.prefix, file.c_str(), "Dock", c.suffix), c.floatValue) << c.prefix << c.suffix;
  }
  EXPECT_EQ(IniReadPoint(file.c_str(), "Dock", "Leftx", "Lefty"), (Point{12, -7}));
  // Each coordinate is read by itself: the absent Rightx gives 0 while Rightys still gives 3.
  EXPECT_EQ(IniReadPoint(file.c_str(), "Dock", "Rightx", "Rightys"), (Point{0, 3}));
}

TEST_F(IniKeys, WritesPointsValuesAndColourBytes) {
  IniWritePoint("Right", file.c_str(), "Dock", Point{-40, 900});
  IniWriteIntKey("Right", file.c_str(), "Dock", "xs", 5);
  IniWriteFloatKey("Right", file.c_str(), "Dock", "dy", -1.5f);
  // The colour splits from the top byte down into a=0x80 (128), r=0xFF (255), g=0x20 (32) and
  // b=0x01 (1).
  IniWriteColor(file.c_str(), "Tint", 0x80FF2001u);
  const std::string text = written();
  // The float is matched without a line end, so digits written after -1.5 are accepted.
  for (const char* line : {"Rightx=-40\r\n", "Righty=900\r\n", "Rightxs=5\r\n", "Rightdy=-1.5"})
    EXPECT_NE(text.find(line), std::string::npos) << line;
  // Each key goes in just below its section's header: written r, g, b, a, they read a, b, g, r.
  EXPECT_NE(text.find("[Tint]\r\na=128\r\nb=1\r\ng=32\r\nr=255\r\n"), std::string::npos) << text;
  EXPECT_EQ(IniReadFloatKey("Right", file.c_str(), "Dock", "dy"), -1.5f);
  EXPECT_EQ(IniReadPoint(file.c_str(), "Dock", "Rightx", "Righty"), (Point{-40, 900}));
}

TEST_F(IniKeys, KeysLongerThan255CharactersStayWhole) {
  const std::string prefix(250, 'p');
  const std::string longSuffix = std::string(10, 's') + "A";
  // The two keys differ only in character 261 (250 + 10 + 1). If keys were cut at 255, both writes
  // would go to one key and 42 would replace 41.
  const std::string otherSuffix = std::string(10, 's') + "B";  // the same first 260 characters
  IniWriteIntKey(prefix.c_str(), file.c_str(), "Long", longSuffix.c_str(), 41);
  IniWriteIntKey(prefix.c_str(), file.c_str(), "Long", otherSuffix.c_str(), 42);
  EXPECT_EQ(IniReadIntKey(prefix.c_str(), file.c_str(), "Long", longSuffix.c_str()), 41);
  EXPECT_EQ(IniReadIntKey(prefix.c_str(), file.c_str(), "Long", otherSuffix.c_str()), 42);
  const std::string text = written();
  EXPECT_NE(text.find(prefix + longSuffix + "=41"), std::string::npos);
  EXPECT_NE(text.find(prefix + otherSuffix + "=42"), std::string::npos);
}

}  // namespace
