// The walk's lines: each step with its argument and limit, and bad lines refused naming the line;
// the steps that pick a level (a switch before the first player, a totem of the world map, the
// level being played and the crew's skin); the level scripts a walk names that do not exist yet;
// the walk check skipping such a walk before any program starts.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "test_paths.h"
#include "tools/levelrun/runner/level_check.h"
#include "tools/levelrun/runner/walk_script.h"

namespace {

TEST(WalkScript, TheLevelPickingStepsAreReadWithTheirNumbers) {
  std::vector<levelrun::cWalkStep> steps;
  std::string error;
  // The text mixes steps with and without a limit of their own, a comment behind a step and a
  // negative value.
  ASSERT_TRUE(levelrun::ParseWalkScript(
      "switch Game_Open_All_Levels 1\ntotem 10  # the snow's first\nplaying 11 300\nskin 1\nswitch Game_Map_Menu -2\n",
      steps, error))
      << error;
  // Stops the test on a wrong count, since the loop below indexes the steps by the table's length.
  ASSERT_EQ(steps.size(), 5u);
  // A switch puts its number in value. For totem, playing and skin the number stays in argument as
  // text and value is 0. The second number of playing is its limit in updates; steps without one
  // get 2000.
  struct Case {
    const char* command;
    const char* argument;
    i32 value, limit, line;
  } cases[] = {
      {"switch", "Game_Open_All_Levels", 1, 2000, 1}, {"totem", "10", 0, 2000, 2}, {"playing", "11", 0, 300, 3},
      {"skin", "1", 0, 2000, 4},                      {"switch", "Game_Map_Menu", -2, 2000, 5},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(steps[i].command, cases[i].command);
    EXPECT_EQ(steps[i].argument, cases[i].argument);
    EXPECT_EQ(steps[i].value, cases[i].value);
    EXPECT_EQ(steps[i].limit, cases[i].limit);
    // Line numbers count from 1, so a later message can point into the walk's text.
    EXPECT_EQ(steps[i].line, cases[i].line);
  }
}

TEST(WalkScript, ALineItCannotUseIsRefusedNamingItsLine) {
  // A walk text and the whole message it must give. Where the bad step is on the second line, a
  // good first line shows that lines are really counted.
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"switch Game_Open_All_Levels\n", "line 1: switch needs a name and a value from -32768 to 32767"},
      {"switch Game_Open_All_Levels on\n", "line 1: switch needs a name and a value from -32768 to 32767"},
      {"switch Game_Open_All_Levels 40000\n", "line 1: switch needs a name and a value from -32768 to 32767"},
      {"wait logo\ntotem ten\n", "line 2: totem needs a level from 1 to 999"},
      {"totem 0\n", "line 1: totem needs a level from 1 to 999"},
      {"totem\n", "line 1: totem needs an argument"},
      {"playing 11x\n", "line 1: playing needs a level from 1 to 999"},
      {"scored x\n", "line 1: scored needs a level from 1 to 999"},
      {"playing 11 0\n", "line 1: \"0\" is not a number of updates"},
      {"skin 2\n", "line 1: skin needs 0 or 1"},
      {"skin -1\n", "line 1: skin needs 0 or 1"},
      {"wait logo\nrun\n", "line 2: run needs an argument"},
      {"run 0\n", "line 1: run needs a number of updates"},
      {"run 12x\n", "line 1: run needs a number of updates"},
      {"key 300\n", "line 1: key needs a code from 1 to 255"},
      {"level a.txt -25\n", "line 1: \"-25\" is not a model time"},
      {"level a.txt soon\n", "line 1: \"soon\" is not a model time"},
      {"wait logo x\n", "line 1: \"x\" is not a number of updates"},
      {"jump 3\n", "line 1: unknown step \"jump\""},
      {"# nothing\n", "the walk has no step"},
  };
  // Numbers must fill their word, so 11x and 12x are refused and not read as 11 and 12. A missing
  // argument and an unusable one give different messages: totem alone needs an argument, while
  // "totem ten" needs a level. A limit of 0 is refused because it would leave no update to wait
  // for. A walk with nothing but a comment fails as a whole, so that message has no line number.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<levelrun::cWalkStep> steps;
    std::string error;
    EXPECT_FALSE(levelrun::ParseWalkScript(c.text, steps, error));
    EXPECT_EQ(error, c.error);
  }
}

TEST(WalkScript, TheLevelScriptsStillMissingAreNamedFromTheWalksFolder) {
  testsupport::TempDir dir;
  // This script exists, so the first step below must not appear among the missing ones.
  dir.write("level/lesson10_play.txt", "level 10\n");
  // The file can stay empty: the steps are parsed from the string below, and the path serves to
  // find the folder that relative names start from.
  const std::string walk = dir.write("walk/turns.txt", "");
  std::vector<levelrun::cWalkStep> steps;
  std::string error;
  // Two relative names and one absolute. From walk/, the name ../level/lesson20_play.txt leads to
  // level/lesson20_play.txt, while the absolute name is used as it stands.
  ASSERT_TRUE(levelrun::ParseWalkScript("level ../level/lesson10_play.txt\nlevel ../level/lesson20_play.txt\n"
                                        "level " + dir.file("level/lesson30_play.txt") + "\n",
                                        steps, error));
  // The result keeps the order of the steps, and its paths are tidied: no "walk/.." is left in
  // them.
  EXPECT_EQ(levelrun::MissingLevelScripts(walk, steps),
            (std::vector<std::string>{dir.file("level/lesson20_play.txt"), dir.file("level/lesson30_play.txt")}));
}

// A walk of a level script not there yet ends the check with the skip status, naming the
// script, and no run folder is made.
TEST(WalkScript, TheWalkCheckSkipsAWalkWhoseLevelScriptIsMissing) {
  testsupport::TempDir dir;
  // The missing script is named in the second step, behind one that could run, so the check has to
  // look through all the steps before it starts the first.
  const std::string walk = dir.write("walk/end.txt", "wait logo\nlevel ../level/lesson30_play.txt\nexit\n");
  const std::string command = "cd '" + dir.path() + "' && '" + HV_LEVELRUN + "' walk-check --content '" + HV_RUN_DIR +
                              "' --script '" + walk + "' --work work > out.txt 2> err.txt";
  const int status = std::system(command.c_str());
  // The exit code below means something only if the program ended by itself.
  ASSERT_TRUE(WIFEXITED(status));
  // A status of its own lets the caller tell a skipped walk from one that passed or failed.
  EXPECT_EQ(WEXITSTATUS(status), levelrun::kWalkSkipped);
  EXPECT_EQ(testsupport::readFile(dir.file("out.txt")),
            walk + ": skipped, no level script " + dir.file("level/lesson30_play.txt") + " yet\n");
  // The work folder is created for a run, so its absence shows that the skip came first.
  EXPECT_FALSE(testsupport::fileExistsOnDisk(dir.file("work")));
}

TEST(WalkScript, StepsWithTheirArgumentsAndLimits) {
  // One line with one step for each case. None ends in a newline, so the last line of a walk may
  // go without one.
  struct Case {
    const char* line;
    const char* command;
    const char* argument;
    i32 limit;
    // The model time that may follow the script of a level step; -1 means that none was given.
    i32 until = -1;
  } cases[] = {
      {"wait data/menu/book.ini", "wait", "data/menu/book.ini", 2000},
      {"wait level 300  # the lesson", "wait", "level", 300},
      {"shown Left 5", "shown", "Left", 5},
      {"click Right", "click", "Right", 2000},
      {"key 27", "key", "27", 2000},
      {"text Ada Lee", "text", "Ada Lee", 2000},
      {"run 40", "run", "40", 40},
      {"level ../level/lesson1_play.txt", "level", "../level/lesson1_play.txt", 2000},
      {"level ../level/lesson1_play.txt 20000", "level", "../level/lesson1_play.txt", 2000, 20000},
      {"exit", "exit", "", 2000},
  };
  // The same trailing number means different things. Behind wait or shown it is the limit, as in
  // "wait level 300". Behind level it goes to until, here 20000, and the limit stays 2000. For run
  // the argument is itself the number of updates, so 40 appears as both argument and limit. Text
  // takes the rest of the line with its space, and exit has an empty argument.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::vector<levelrun::cWalkStep> steps;
    std::string error;
    ASSERT_TRUE(levelrun::ParseWalkScript(c.line, steps, error)) << error;
    // The checks below read steps[0], so an empty list must end the test here.
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].command, c.command);
    EXPECT_EQ(steps[0].argument, c.argument);
    EXPECT_EQ(steps[0].limit, c.limit);
    EXPECT_EQ(steps[0].until, c.until);
  }
}

}  // namespace
