// The level runner's command line, run as the program: every argument it cannot use ends it
// with status 2 and a line that names the argument or file, before any level starts.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "test_paths.h"

namespace {

// A status of -1 means the program did not exit by itself, for example after a crash.
struct Outcome {
  int status = -1;
  std::string err;
};

// levelrun with the words in the folder (the run folder of a run), its stderr kept.
Outcome RunLevelrun(const testsupport::TempDir& dir, const std::vector<std::string>& words) {
  // Relative names such as content and work are resolved from the temporary folder because of the
  // cd. Each word stands in single quotes, which keeps spaces together but means that a word must
  // not hold a single quote itself.
  std::string command = "cd '" + dir.path() + "' && '" + HV_LEVELRUN + "'";
  for (const std::string& word : words) command += " '" + word + "'";
  // Both files are written anew by each run, so the text read below belongs to this run alone.
  command += " > out.txt 2> err.txt";
  const int status = std::system(command.c_str());
  Outcome outcome;
  // std::system gives a wait status, and the exit code is valid only after a normal exit.
  if (WIFEXITED(status)) outcome.status = WEXITSTATUS(status);
  outcome.err = testsupport::readFile(dir.file("err.txt"));
  return outcome;
}

TEST(LevelrunArguments, WhatCannotBeUsedIsNamedAndEndsTheRunWithStatusTwo) {
  testsupport::TempDir dir;
  // A content folder without dataTest/, a script of level 1, a script of a level past 32 bits.
  dir.write("content/game.ini", "[main]\nname=LevelrunArguments\n");
  // The file is there to make the data/ folder exist, so that the content folder passes that
  // check.
  dir.write("content/data/animations.xml", "");
  // Has a game.ini but no data/ folder, for the case that must be told apart from a missing
  // content folder.
  dir.write("noLevels/game.ini", "[main]\n");
  const std::string script = dir.write("level1.txt", "level 1\n0 Start\n");
  // The number is found out of range when the script is read, so the message must begin with this
  // file's path and the line.
  const std::string big = dir.write("big.txt", "level 99999999999\n");
  // The words are the command line behind the program's name, and the message is what stderr must
  // begin with.
  struct Case {
    const char* what;
    std::vector<std::string> words;
    std::string message;
  };
  // Apart from the fault it is about, a case gives usable arguments, so the message can be traced
  // to one cause. Cases that are not about levels pass "." as the levels folder, which exists. The
  // replay case fails because the temporary folder has no data/save.bin. 4294967296 is one more
  // than the largest 32-bit seed, and -5 lies below the range of --draws.
  const Case cases[] = {
      {"no dataTest/ and no --levels",
       {"check", "--content", "content", "--script", script, "--work", "work"},
       "the content folder content (--content) has no dataTest/ folder: name one with --levels\n"},
      {"a missing content folder",
       {"check", "--content", "missing", "--script", script, "--work", "work"},
       "the content folder missing (--content) does not exist\n"},
      {"a content folder without data/",
       {"check", "--content", "noLevels", "--levels", ".", "--script", script, "--work", "work"},
       "the content folder noLevels (--content) has no data/ folder\n"},
      {"a missing levels folder",
       {"check", "--content", "content", "--levels", "missing", "--script", script, "--work", "work"},
       "the levels folder missing (--levels) does not exist\n"},
      {"check: a missing script",
       {"check", "--content", "content", "--levels", ".", "--script", "/nonexistent.txt", "--work", "work"},
       "/nonexistent.txt: the script cannot be read (No such file or directory)\n"},
      {"check: no --content", {"check", "--script", script, "--work", "work"}, "--content is missing\n"},
      {"run: a missing script",
       {"run", "--script", "/nonexistent.txt", "--mode", "record", "--trace", "trace.txt"},
       "/nonexistent.txt: the script cannot be read (No such file or directory)\n"},
      {"run: a folder as the script",
       {"run", "--script", dir.path(), "--mode", "record", "--trace", "trace.txt"},
       dir.path() + ": the script cannot be read (Is a directory)\n"},
      {"a replay without a recording",
       {"run", "--script", script, "--mode", "fast", "--trace", "trace.txt"},
       "data/save.bin is missing: a replay needs a recording (--mode record first)\n"},
      {"a level past 32 bits",
       {"run", "--script", big, "--mode", "record", "--trace", "trace.txt"},
       big + ": line 1: the level number 99999999999 is too large\n"},
      {"negative draws",
       {"run", "--script", script, "--mode", "visible", "--draws", "-5", "--seed", "7", "--trace", "trace.txt"},
       "--draws needs a whole number from 0 to 100, not \"-5\"\n"},
      {"a seed that is no number",
       {"run", "--script", script, "--mode", "visible", "--seed", "abc", "--trace", "trace.txt"},
       "--seed needs a whole number from 0 to 4294967295, not \"abc\"\n"},
      {"a seed past 32 bits",
       {"run", "--script", script, "--mode", "visible", "--seed", "4294967296", "--trace", "trace.txt"},
       "--seed needs a whole number from 0 to 4294967295, not \"4294967296\"\n"},
      {"an unknown mode",
       {"run", "--script", script, "--mode", "slow", "--trace", "trace.txt"},
       "--mode needs record, fast, visible or fast-then-visible, not \"slow\"\n"},
      {"an unknown option",
       {"run", "--script", script, "--mdoe", "fast", "--trace", "trace.txt"},
       "unknown option --mdoe\n"},
      {"an option without its value", {"run", "--script", script, "--mode"}, "--mode needs a value\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one folder, so anything an earlier case left behind would also fail the
    // checks of the later ones.
    const Outcome outcome = RunLevelrun(dir, c.words);
    EXPECT_EQ(outcome.status, 2);
    // Compares the beginning of stderr, so further text such as a usage hint may follow the
    // message. The whole of it is printed on a mismatch.
    EXPECT_EQ(outcome.err.substr(0, c.message.size()), c.message) << outcome.err;
    // These two would be left by a start that went too far: data/test.ini in the run folder and
    // the work folder of a check. Neither may exist after a refusal.
    EXPECT_FALSE(testsupport::fileExistsOnDisk(dir.file("data/test.ini")));
    EXPECT_FALSE(testsupport::fileExistsOnDisk(dir.file("work")));
  }
}

}  // namespace
