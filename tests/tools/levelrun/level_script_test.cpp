// The level scripts of the regression runner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/level/player_command.h"
#include "tools/levelrun/runner/level_script.h"

namespace {

using levelrun::cLevelScript;
using levelrun::ParseLevelScript;

TEST(LevelScript, EveryCommand) {
  cLevelScript s;
  std::string error;
  // One script with every command word once, along with comments on their own line and behind a
  // command. Two commands share time 0 and two share 50, so equal times are accepted.
  ASSERT_TRUE(ParseLevelScript("# a comment\nlevel 101\nexpert\n0 Start  # first input\n0 Operate Barn 1\n"
                               "25 Click 10 20 0\n50 Build Place1 sawMill\n50 Hover Rocks\n75 Leave 3 4\n100 Complete\n",
                               s, error))
      << error;
  EXPECT_EQ(s.level, 101);
  EXPECT_TRUE(s.expert);
  // The level and expert lines set fields and add no command. The test stops here on a wrong
  // count, as the checks below index the list.
  ASSERT_EQ(s.commands.size(), 7u);
  // The words of a script are not the names of the types: Operate gives kCommandOperateObject,
  // Click gives kCommandClickEmpty and Leave gives kCommandMoveMouse.
  const i32 types[] = {kCommandStart, kCommandOperateObject, kCommandClickEmpty, kCommandBuild,
                       kCommandHoverObject, kCommandMoveMouse, kCommandCompleteLevel};
  for (size_t i = 0; i < 7; ++i) EXPECT_EQ(s.commands[i].type, types[i]) << i;
  EXPECT_EQ(s.commands[1].tag, "Barn");
  EXPECT_EQ(s.commands[1].flag, 1);
  // The words behind Click are x, y and the flag, in this order.
  EXPECT_EQ(s.commands[2].x, 10);
  EXPECT_EQ(s.commands[2].y, 20);
  EXPECT_EQ(s.commands[2].flag, 0);
  // Build has two words behind it: the place comes first and the building second.
  EXPECT_EQ(s.commands[3].building, "sawMill");
  EXPECT_EQ(s.commands[3].time, 50);
  EXPECT_EQ(s.commands[5].line, 9);
}

TEST(LevelScript, Refusals) {
  // A whole script and the exact message it must give.
  struct Case {
    const char* text;
    const char* error;
  };
  // 2147483648 is one more than a 32-bit signed level can hold. Times fail in two ways: 10 is no
  // multiple of 25, and 25 after 50 goes back. A missing level has no line to blame, so its
  // message carries no number. An unknown key in an end line is refused while reading, before
  // there is a recording to compare.
  const Case cases[] = {
      {"0 Start\n", "the script names no level"},
      {"level 0\n", "line 1: the level needs a number above 0"},
      {"level -3\n", "line 1: the level needs a number above 0"},
      {"level 99999999999\n", "line 1: the level number 99999999999 is too large"},
      {"level 2147483648\n", "line 1: the level number 2147483648 is too large"},
      {"level 7\n10 Start\n", "line 2: times are multiples of 25 that never go back"},
      {"level 7\n50 Start\n25 Start\n", "line 3: times are multiples of 25 that never go back"},
      {"level 7\n0 Jump\n", "line 2: bad or missing words for Jump"},
      {"level 7\n0 Operate Barn 2\n", "line 2: bad or missing words for Operate"},
      {"level 7\n0 Click 5\n", "line 2: bad or missing words for Click"},
      {"level 7\n0 Start now\n", "line 2: unexpected now"},
      {"level 7 8\n", "line 1: unexpected 8"},
      {"level 7\nStart\n", "line 2: expected a time and a command"},
      {"level 7\nend won\n", "line 2: the end line pins key=value fields of the END line, not won"},
      {"level 7\nend gold=1\n", "line 2: the end line pins key=value fields of the END line, not gold=1"},
      {"level 7\nend won=\n", "line 2: the end line pins key=value fields of the END line, not won="},
  };
  for (const Case& c : cases) {
    // A new script for each case, so nothing read from one text can help the next.
    cLevelScript s;
    std::string error;
    EXPECT_FALSE(ParseLevelScript(c.text, s, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

TEST(LevelScript, TheEndLinePinsFieldsOfTheRecordingsEnd) {
  cLevelScript s;
  std::string error;
  ASSERT_TRUE(ParseLevelScript("level 1\n0 Start\nend won=1 time=52475 stock=2,2,6  # the result\nend score=837\n", s,
                               error))
      << error;
  // The fields of both end lines join one list in the order they were written: won, time, stock,
  // score.
  ASSERT_EQ(s.pinned.size(), 4u);
  EXPECT_EQ(s.pinned[2].key, "stock");
  // The value stays text with its commas, so a list of numbers is one field.
  EXPECT_EQ(s.pinned[2].value, "2,2,6");
  // The unmet keys come in the order of the pins, not of the END line: there time stands before
  // won, yet won is named first. Fields that no pin mentions, such as state and rng, are ignored.
  // A field that is absent counts as unmet, so an empty END line fails all four.
  struct Case {
    const char* what;
    const char* end;
    std::vector<std::string> unmet;
  } cases[] = {
      {"as pinned", "END time=52475 state=3 won=1 score=837 stock=2,2,6 rng=6f43c8a9", {}},
      {"lost and later", "END time=99000 won=0 score=837 stock=2,2,6 rng=1", {"won", "time"}},
      {"a field missing", "END time=52475 won=1 stock=2,2,6", {"score"}},
      {"no END line", "", {"won", "time", "stock", "score"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> unmet;
    // Whole pins come back; the keys are enough to tell which ones failed.
    for (const levelrun::cPinnedField& pin : levelrun::UnmetPins(s, c.end)) unmet.push_back(pin.key);
    EXPECT_EQ(unmet, c.unmet) << c.what;
  }
}

}  // namespace
