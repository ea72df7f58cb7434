// The real program, headless, with the shipped switches and lesson 1's recording played back:
// it plays the lesson to its win, stores the result in the player's profile, and ends with 0
// on SIGTERM, with no message box and nothing but known notes in gerr.log.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/debug_switch_text.h"
#include "support/temp_dir.h"
#include "test_paths.h"
#include "tools/levelrun/runner/level_check.h"
#include "tools/levelrun/runner/level_script.h"

namespace {

namespace fs = std::filesystem;

constexpr auto kResultWait = std::chrono::seconds(60);

// The values of the recording's END line by key.
std::string EndValue(const std::string& trace, const std::string& key) {
  std::istringstream lines(trace);
  std::string line, value;
  while (std::getline(lines, line)) {
    if (line.rfind("END ", 0) != 0) continue;
    for (const levelrun::cPinnedField& f : levelrun::EndLineFields(line)) {
      if (f.key == key) value = f.value;
    }
  }
  return value;
}

// The profile file of the user folder, once written; "" before.
std::string ProfileText(const std::string& home) {
  std::error_code e;
  for (const auto& entry : fs::recursive_directory_iterator(home, e)) {
    if (entry.path().filename() == "profile.ini") return testsupport::readFile(entry.path().string());
  }
  return "";
}

// The program started in the folder with its own user folder, headless; stderr into err.txt.
pid_t StartProgram(const std::string& folder) {
  const pid_t child = fork();
  if (child != 0) return child;
  if (chdir(folder.c_str()) != 0) _exit(126);
  setenv("XDG_DATA_HOME", (folder + "/home").c_str(), 1);
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("HV_HEADLESS", "1", 1);
  const int err = open("err.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (err >= 0) dup2(err, 2);
  execl(HV_PROGRAM, HV_PROGRAM, static_cast<char*>(nullptr));
  _exit(127);
}

TEST(LessonProgram, PlaysLessonOnesRecordingToItsResultAndEndsWithZeroOnSigterm) {
  testsupport::TempDir dir;
  const std::string folder = dir.file("run");
  levelrun::cCheckOptions options;
  options.content = HV_RUN_DIR;
  ASSERT_TRUE(levelrun::MakeRunFolder(options, folder, "lessonprogram-" + std::to_string(getpid())));
  const std::string script = std::string(HV_TEST_DATA) + "/level/lesson1_play.txt";
  ASSERT_EQ(levelrun::RunProgramInFolder({HV_LEVELRUN, "run", "--script", script, "--mode", "record", "--trace",
                                          folder + "/record.txt"},
                                         folder),
            0);
  const std::string trace = testsupport::readFile(folder + "/record.txt");
  ASSERT_EQ(EndValue(trace, "won"), "1");
  // The tips were on: the recording's clicks closed tips, events the trace leaves out.
  EXPECT_NE(testsupport::readFile(folder + "/log.txt").find("[Event] 10\n"), std::string::npos);
  std::istringstream traced(trace);
  for (std::string line; std::getline(traced, line);) {
    std::istringstream words(line);
    std::string time, id;
    words >> time >> id;
    EXPECT_NE(id, "10") << line;
  }
  // The stored total is the result's parts (the profile keeps the total after level n under
  // "scores_level" n + 1); the time is in whole seconds.
  i64 total = 0;
  for (const char* part : {"tasks", "resources", "walk", "bonus", "events"}) total += std::stoll(EndValue(trace, part));
  const std::string score = "Test_scores_level2=" + std::to_string(total);
  const std::string seconds = "Test_time_level1=" + std::to_string(std::stoll(EndValue(trace, "used")) / 1000);

  // The shipped switches with the direct start into lesson 1 and the playback on, a fresh user
  // folder and logs.
  std::string switches = testsupport::readFile(std::string(HV_RUN_DIR) + "/data/test.ini");
  switches = testsupport::WithSwitch(switches, "Game_No_Menu", 1);
  switches = testsupport::WithSwitch(switches, "Game_Test_Level", 1);
  std::error_code e;
  fs::remove(folder + "/data/test.ini", e);
  dir.write("run/data/test.ini", testsupport::WithSwitch(switches, "Game_Playback", 1));
  fs::remove_all(folder + "/home", e);
  fs::create_directories(folder + "/home", e);
  for (const char* log : {"gerr.log", "log.txt"}) fs::remove(folder + "/" + log, e);

  const pid_t program = StartProgram(folder);
  ASSERT_GT(program, 0);
  bool stored = false;
  const auto deadline = std::chrono::steady_clock::now() + kResultWait;
  while (!stored && std::chrono::steady_clock::now() < deadline) {
    const std::string profile = ProfileText(folder + "/home");
    stored = profile.find(score) != std::string::npos && profile.find(seconds) != std::string::npos;
    if (!stored) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  kill(program, SIGTERM);
  int status = 0;
  ASSERT_EQ(waitpid(program, &status, 0), program);
  EXPECT_TRUE(stored) << "profile.ini holds no " << score << " and " << seconds << ":\n"
                      << ProfileText(folder + "/home");
  EXPECT_TRUE(ProfileText(folder + "/home").find("Test_levelMax=2") != std::string::npos) << "lesson 2 is next";
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const std::string err = testsupport::readFile(folder + "/err.txt");
  EXPECT_EQ(err.find("[message box]"), std::string::npos) << err;
  // gerr.log holds its header and notes about parts that come later: one per object kind made
  // as a plain object, the score spawner's bonus chest (lesson 2 runs on once the recording has
  // ended) that is no bonus yet, and the level hooks' count with the parts pending. Any other
  // line reports bad content (or a level hook left unfilled).
  std::istringstream log(testsupport::readFile(folder + "/gerr.log"));
  bool hooksLogged = false;
  for (std::string line; std::getline(log, line);) {
    const bool header = line.rfind("-------------------", 0) == 0;
    const bool hooks = line.rfind("level hooks: ", 0) == 0 && line.find(" filled; pending: ") != std::string::npos;
    const bool laterKind = line.find("made as a plain object") != std::string::npos ||
                           line.find("bonus \"BonusChest\" of data/bonus/bonuses.ini is no bonus object") != std::string::npos;
    hooksLogged = hooksLogged || hooks;
    EXPECT_TRUE(header || hooks || laterKind) << line;
  }
  EXPECT_TRUE(hooksLogged) << "the start-up logs the level hooks";
}

}  // namespace
