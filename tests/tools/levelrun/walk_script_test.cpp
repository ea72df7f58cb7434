// The walks of the level runner: what each line becomes and which lines are refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/levelrun/runner/walk_script.h"

namespace {

using levelrun::cWalkStep;
using levelrun::ParseWalkScript;

TEST(WalkScript, StepsWithTheirArgumentsAndLimits) {
  struct Case {
    const char* line;
    const char* command;
    const char* argument;
    i32 limit;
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
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::vector<cWalkStep> steps;
    std::string error;
    ASSERT_TRUE(ParseWalkScript(c.line, steps, error)) << error;
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].command, c.command);
    EXPECT_EQ(steps[0].argument, c.argument);
    EXPECT_EQ(steps[0].limit, c.limit);
    EXPECT_EQ(steps[0].until, c.until);
  }
}

TEST(WalkScript, BadLinesAreRefusedNamingTheLine) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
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
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<cWalkStep> steps;
    std::string error;
    EXPECT_FALSE(ParseWalkScript(c.text, steps, error));
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
