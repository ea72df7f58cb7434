// The real program, headless, in a run folder with the sample content: through the menus with the
// shipped switches (a walk of the level runner), it starts graphics, plays lesson 1, stores the
// progress and shuts down in order after Exit; and the direct start on a level without content.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/debug_switch_text.h"
#include "support/temp_dir.h"
#include "test_paths.h"
#include "tests/ui/sample_run.h"
#include "tools/levelrun/runner/level_check.h"

namespace uitest {
namespace {

std::string findFile(const std::string& folder, const std::string& name) {
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
    if (e.is_regular_file() && e.path().filename() == name) return e.path().string();
  return "";
}

// The program started headless in the folder with its own user folder (home/), its output in
// out.txt and err.txt; the wait status.
int runProgram(const testsupport::TempDir& dir) {
  testsupport::ProgramRuntime runtime;
  const std::string command = "cd '" + dir.path() + "' && env " + runtime.env() + "XDG_DATA_HOME='" + dir.file("home") +
                              "' HOME='" + dir.path() +
                              "' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy HV_HEADLESS=1 timeout 120 '" +
                              HV_PROGRAM + "' > out.txt 2> err.txt";
  return std::system(command.c_str());
}

// The walk of tests/data/walk/<script>, headless, in the folder with its own user folder
// (home/); its output in out.txt and err.txt; the wait status.
int runWalk(const std::string& folder, const std::string& script) {
  testsupport::ProgramRuntime runtime;
  const std::string command = "cd '" + folder + "' && env " + runtime.env() + "XDG_DATA_HOME='" + folder +
                              "/home' HOME='" + folder +
                              "' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy HV_HEADLESS=1 timeout 240 '" + HV_LEVELRUN +
                              "' walk --script '" + HV_TEST_DATA + "/walk/" + script + "' > out.txt 2> err.txt";
  return std::system(command.c_str());
}

TEST(Program, WalksThroughTheMenusIntoLessonOneAndOutWithTheProgressStored) {
  testsupport::TempDir dir;
  const std::string folder = dir.file("run");
  levelrun::cCheckOptions options;
  options.content = HV_RUN_DIR;
  ASSERT_TRUE(levelrun::MakeRunFolder(options, folder, "walk-" + std::to_string(getpid())));
  // The shipped switches start at the logo; the game log is opened at start-up and written at
  // shutdown when memory statistics are on.
  const std::string shipped = testsupport::readFile(std::string(HV_RUN_DIR) + "/data/test.ini");
  for (const char* key : {"Game_No_Menu=0", "Game_Test_Level=0"})
    EXPECT_NE(shipped.find(key), std::string::npos) << key;
  std::error_code e;
  std::filesystem::remove(folder + "/data/test.ini", e);
  dir.write("run/data/test.ini", testsupport::WithSwitch(shipped, "Game_Dump_Memory_Statistics", 1));
  const int status = runWalk(folder, "menus_lesson1.txt");
  const std::string err = testsupport::readFile(folder + "/err.txt");
  ASSERT_TRUE(WIFEXITED(status)) << err;
  EXPECT_EQ(WEXITSTATUS(status), 0) << err;
  // A message box here would mean graphics or sound outlived the game's shutdown.
  EXPECT_EQ(err.find("[message box]"), std::string::npos) << err;
  // No content problem: the log holds only the notes of kinds still to come.
  const std::string problems = testsupport::readFile(folder + "/gerr.log");
  for (const char* word : {"cannot", "ERROR", "missing"}) EXPECT_EQ(problems.find(word), std::string::npos) << problems;
  EXPECT_TRUE(testsupport::fileExistsOnDisk(folder + "/log.txt"));
  const std::string settings = findFile(folder + "/home", "profgame.ini");
  ASSERT_FALSE(settings.empty());
  const std::string text = testsupport::readFile(settings);
  for (const char* key : {"FullScreen=0", "xs=1024", "ys=768", "player1=Ada"})
    EXPECT_NE(text.find(key), std::string::npos) << key;
  const std::string profile = testsupport::readFile(findFile(folder + "/home", "profile.ini"));
  EXPECT_NE(profile.find("Ada_levelMax=2"), std::string::npos) << profile;
}

// Test level 101 in the program (tests/data/walk/level101_statistics.txt): won by its commands,
// the statistics counting line by line, a key skipping to the seal, "StatisticsOK" handing over
// to level 102, then out through the menus.
TEST(Program, ATestLevelWonCountsItsStatisticsAndOkHandsOver) {
  testsupport::TempDir dir;
  const std::string folder = dir.file("run");
  levelrun::cCheckOptions options;
  options.content = HV_RUN_DIR;
  ASSERT_TRUE(levelrun::MakeRunFolder(options, folder, "walk101-" + std::to_string(getpid())));
  std::string switches = testsupport::readFile(std::string(HV_RUN_DIR) + "/data/test.ini");
  switches = testsupport::WithSwitch(switches, "Game_No_Menu", 1);
  switches = testsupport::WithSwitch(switches, "Game_Test_Level", 101);
  switches = testsupport::WithSwitch(switches, "Game_Chit", 1);  // the script's "Complete"
  std::error_code e;
  std::filesystem::remove(folder + "/data/test.ini", e);
  dir.write("run/data/test.ini", switches);
  const int status = runWalk(folder, "level101_statistics.txt");
  const std::string err = testsupport::readFile(folder + "/err.txt");
  ASSERT_TRUE(WIFEXITED(status)) << err;
  EXPECT_EQ(WEXITSTATUS(status), 0) << err;
  EXPECT_EQ(err.find("[message box]"), std::string::npos) << err;
}

// The direct start on a level without content, named by the switch or stored as the
// player's current level: the program says so naming the folder (stderr and gerr.log), ends with
// a failure status, and the player's stored progress stays as it was.
TEST(Program, ALevelWithoutContentIsRefusedAndTheProgressKept) {
  testsupport::TempDir dir;
  ASSERT_TRUE(makeSampleRunFolder(dir));
  const std::string shipped =
      testsupport::WithSwitch(testsupport::readFile(dir.file("data/test.ini")), "Game_No_Menu", 1);
  const std::string user = dir.file("home/Hearthvale");  // path= of game.ini
  struct Case {
    int testLevel;
    const char* refusal;
  } cases[] = {
      {31, "Level 31 cannot be played: data/maps/31/ holds no map, balance.ini or task.ini\n"},
      {999, "Level 999 cannot be played: dataTest/maps/999/ holds no map, balance.ini or task.ini\n"},
      {-5, "Level -5 cannot be played: data/maps/-5/ holds no map, balance.ini or task.ini\n"},
      {0, "Level 30 cannot be played: data/maps/30/ holds no map, balance.ini or task.ini\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.testLevel);
    dir.write("data/test.ini", testsupport::WithSwitch(shipped, "Game_Test_Level", c.testLevel));
    dir.write("home/Hearthvale/profgame.ini", "[Players]\r\namount=1\r\nplayer1=Test\r\ncurrent=0\r\n");
    dir.write("home/Hearthvale/profile.ini", "[Test]\r\nTest_version=0\r\nTest_level=30\r\nTest_levelMax=30\r\n");
    const int status = runProgram(dir);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), EXIT_FAILURE);
    const std::string err = testsupport::readFile(dir.file("err.txt"));
    EXPECT_NE(err.find(c.refusal), std::string::npos) << err;
    EXPECT_NE(testsupport::readFile(dir.file("gerr.log")).find(c.refusal), std::string::npos);
    const std::string profile = testsupport::readFile(user + "/profile.ini");
    EXPECT_NE(profile.find("Test_level=30\r\n"), std::string::npos) << profile;
    EXPECT_NE(profile.find("Test_levelMax=30\r\n"), std::string::npos) << profile;
  }
}

}  // namespace
}  // namespace uitest
