// The real program, headless, in a run folder with the sample content and switches of its own
// (the menus' path, not the shipped lesson start): it starts graphics, shows its logo, ends its
// frame loop for want of a next screen and shuts down in order.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/debug_switch_text.h"
#include "support/temp_dir.h"
#include "test_paths.h"
#include "tests/ui/sample_run.h"

namespace uitest {
namespace {

std::string findFile(const std::string& folder, const std::string& name) {
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
    if (e.is_regular_file() && e.path().filename() == name) return e.path().string();
  return "";
}

TEST(Program, StartsRunsAndShutsDownInOrder) {
  testsupport::TempDir dir;
  ASSERT_TRUE(makeSampleRunFolder(dir));
  // The game log is opened at start-up and written at shutdown when memory statistics are on.
  std::string switches = testsupport::readFile(dir.file("data/test.ini"));
  switches = testsupport::WithSwitch(switches, "Game_Dump_Memory_Statistics", 1);
  switches = testsupport::WithSwitch(switches, "Game_No_Menu", 0);
  switches = testsupport::WithSwitch(switches, "Game_Test_Level", 0);
  dir.write("data/test.ini", switches);
  testsupport::ProgramRuntime runtime;
  const std::string command = "cd '" + dir.path() + "' && env " + runtime.env() + "XDG_DATA_HOME='" + dir.file("home") +
                              "' HOME='" + dir.path() +
                              "' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy HV_HEADLESS=1 timeout 120 '" +
                              HV_PROGRAM + "' > out.txt 2> err.txt";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const std::string err = testsupport::readFile(dir.file("err.txt"));
  // A message box here would mean graphics or sound outlived the game's shutdown.
  EXPECT_EQ(err.find("[message box]"), std::string::npos) << err;
  EXPECT_TRUE(testsupport::fileExistsOnDisk(dir.file("log.txt")));
  const std::string settings = findFile(dir.file("home"), "profgame.ini");
  ASSERT_FALSE(settings.empty());
  const std::string text = testsupport::readFile(settings);
  for (const char* key : {"FullScreen=0", "xs=1024", "ys=768"}) EXPECT_NE(text.find(key), std::string::npos) << key;
}

}  // namespace
}  // namespace uitest
