// The real program, headless, in a run folder with the sample content: through the menus with the
// shipped switches (walks of the level runner), it starts graphics, plays lesson 1, stores the
// progress and shuts down in order after Exit; it goes through every menu screen and out through
// the last one; and the direct start on a level without content.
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
#include "tools/levelrun/runner/level_script.h"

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

// The walk of tests/data/walk/<walk>.txt, headless, in the folder with its own user folder
// (home/); its output in out.txt and err.txt; the wait status.
int runWalk(const std::string& folder, const std::string& walk = "menus_lesson1") {
  testsupport::ProgramRuntime runtime;
  const std::string command = "cd '" + folder + "' && env " + runtime.env() + "XDG_DATA_HOME='" + folder +
                              "/home' HOME='" + folder +
                              "' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy HV_HEADLESS=1 timeout 240 '" + HV_LEVELRUN +
                              "' walk --script '" + HV_TEST_DATA + "/walk/" + walk + ".txt' > out.txt 2> err.txt";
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
  const int status = runWalk(folder);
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

// The walk of tests/data/walk/menus_endings.txt through the scores, the book, comics 1, lesson 1
// paused, restarted and left through the game menu, and out through the last screen: the
// program ends well, with no message box and no content problem.
TEST(Program, WalksThroughEveryMenuScreenAndOutThroughTheLastScreen) {
  testsupport::TempDir dir;
  const std::string folder = dir.file("run");
  levelrun::cCheckOptions options;
  options.content = HV_RUN_DIR;
  ASSERT_TRUE(levelrun::MakeRunFolder(options, folder, "endings-" + std::to_string(getpid())));
  const int status = runWalk(folder, "menus_endings");
  const std::string err = testsupport::readFile(folder + "/err.txt");
  ASSERT_TRUE(WIFEXITED(status)) << err;
  EXPECT_EQ(WEXITSTATUS(status), 0) << err;
  EXPECT_EQ(err.find("[message box]"), std::string::npos) << err;
  const std::string problems = testsupport::readFile(folder + "/gerr.log");
  for (const char* word : {"cannot", "ERROR", "missing", "no animation"})
    EXPECT_EQ(problems.find(word), std::string::npos) << problems;
  const std::string settings = findFile(folder + "/home", "profgame.ini");
  ASSERT_FALSE(settings.empty());
  EXPECT_NE(testsupport::readFile(settings).find("player1=Ada"), std::string::npos);
}

// Lesson 1 through the menus with a pause in it (Escape, the options opened and cancelled,
// Continue), the program recording (Game_Save): the model stood still meanwhile and the menu's
// clicks are not the player's commands, so the recording holds, byte for byte after its seed,
// what the level runner records from the same script, and it replays to the script's pinned end.
TEST(Program, ALessonPausedInTheGameMenuRecordsAsWithoutThePause) {
  testsupport::TempDir dir;
  const std::string walked = dir.file("walk"), recorded = dir.file("record");
  levelrun::cCheckOptions options;
  options.content = HV_RUN_DIR;
  ASSERT_TRUE(levelrun::MakeRunFolder(options, walked, "pause-" + std::to_string(getpid())));
  ASSERT_TRUE(levelrun::MakeRunFolder(options, recorded, "pause-record-" + std::to_string(getpid())));
  const std::string shipped = testsupport::readFile(std::string(HV_RUN_DIR) + "/data/test.ini");
  std::error_code e;
  std::filesystem::remove(walked + "/data/test.ini", e);
  dir.write("walk/data/test.ini", testsupport::WithSwitch(shipped, "Game_Save", 1));
  const int status = runWalk(walked, "menus_lesson1_pause");
  const std::string err = testsupport::readFile(walked + "/err.txt");
  ASSERT_TRUE(WIFEXITED(status)) << err;
  ASSERT_EQ(WEXITSTATUS(status), 0) << err;
  const std::string script = std::string(HV_TEST_DATA) + "/level/lesson1_play.txt";
  const std::string replay = dir.file("replay.txt"), record = dir.file("record.txt");
  ASSERT_EQ(levelrun::RunProgramInFolder({HV_LEVELRUN, "run", "--script", script, "--mode", "fast", "--trace", replay},
                                         walked),
            0);
  ASSERT_EQ(levelrun::RunProgramInFolder(
                {HV_LEVELRUN, "run", "--script", script, "--mode", "record", "--trace", record}, recorded),
            0);
  const std::string walkRecording = testsupport::readFile(walked + "/data/save.bin");
  const std::string scriptRecording = testsupport::readFile(recorded + "/data/save.bin");
  ASSERT_GT(walkRecording.size(), 4u);
  EXPECT_EQ(walkRecording.substr(4), scriptRecording.substr(4));  // after the seed
  const std::string replayed = testsupport::readFile(replay);
  const size_t end = replayed.rfind("END ");
  ASSERT_NE(end, std::string::npos) << replayed;
  levelrun::cLevelScript lesson;
  std::string error;
  ASSERT_TRUE(levelrun::LoadLevelScript(script, lesson, error)) << error;
  EXPECT_FALSE(lesson.pinned.empty());
  EXPECT_TRUE(levelrun::UnmetPins(lesson, replayed.substr(end)).empty()) << replayed.substr(end);
}

// The direct start on a level without content, named by the switch or stored as the
// player's current level: the program says so naming the folder (stderr and gerr.log), ends with
// a failure status, and the player's stored progress stays as it was.
TEST(Program, ALevelWithoutContentIsRefusedAndTheProgressKept) {
  testsupport::TempDir dir;
  ASSERT_TRUE(makeSampleRunFolder(dir));
  // The stored level 30 ships with the game: its folder is taken out of this copy.
  std::filesystem::remove_all(dir.file("data/maps/30"));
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
  const int status = runWalk(folder, "level101_statistics");
  const std::string err = testsupport::readFile(folder + "/err.txt");
  ASSERT_TRUE(WIFEXITED(status)) << err;
  EXPECT_EQ(WEXITSTATUS(status), 0) << err;
  EXPECT_EQ(err.find("[message box]"), std::string::npos) << err;
}

}  // namespace uitest
