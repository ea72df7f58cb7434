// The level scripts of the regression runner.
#include <gtest/gtest.h>

#include <string>

#include "game/core/level/player_command.h"
#include "tools/levelrun/runner/level_script.h"

namespace {

using levelrun::cLevelScript;
using levelrun::ParseLevelScript;

TEST(LevelScript, EveryCommand) {
  cLevelScript s;
  std::string error;
  ASSERT_TRUE(ParseLevelScript("# a comment\nlevel 101\nexpert\n0 Start  # first input\n0 Operate Barn 1\n"
                               "25 Click 10 20 0\n50 Build Place1 sawMill\n50 Hover Rocks\n75 Leave 3 4\n100 Complete\n",
                               s, error))
      << error;
  EXPECT_EQ(s.level, 101);
  EXPECT_TRUE(s.expert);
  ASSERT_EQ(s.commands.size(), 7u);
  const i32 types[] = {kCommandStart, kCommandOperateObject, kCommandClickEmpty, kCommandBuild,
                       kCommandHoverObject, kCommandMoveMouse, kCommandCompleteLevel};
  for (size_t i = 0; i < 7; ++i) EXPECT_EQ(s.commands[i].type, types[i]) << i;
  EXPECT_EQ(s.commands[1].tag, "Barn");
  EXPECT_EQ(s.commands[1].flag, 1);
  EXPECT_EQ(s.commands[2].x, 10);
  EXPECT_EQ(s.commands[2].y, 20);
  EXPECT_EQ(s.commands[2].flag, 0);
  EXPECT_EQ(s.commands[3].building, "sawMill");
  EXPECT_EQ(s.commands[3].time, 50);
  EXPECT_EQ(s.commands[5].line, 9);
}

TEST(LevelScript, Refusals) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"0 Start\n", "the script names no level"},
      {"level 0\n", "line 1: the level needs a number above 0"},
      {"level 7\n10 Start\n", "line 2: times are multiples of 25 that never go back"},
      {"level 7\n50 Start\n25 Start\n", "line 3: times are multiples of 25 that never go back"},
      {"level 7\n0 Jump\n", "line 2: bad or missing words for Jump"},
      {"level 7\n0 Operate Barn 2\n", "line 2: bad or missing words for Operate"},
      {"level 7\n0 Click 5\n", "line 2: bad or missing words for Click"},
      {"level 7\n0 Start now\n", "line 2: unexpected now"},
      {"level 7 8\n", "line 1: unexpected 8"},
      {"level 7\nStart\n", "line 2: expected a time and a command"},
  };
  for (const Case& c : cases) {
    cLevelScript s;
    std::string error;
    EXPECT_FALSE(ParseLevelScript(c.text, s, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

}  // namespace
