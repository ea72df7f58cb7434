// The whole shell in a child process started in a run folder of its own: start, loop, end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/sys/sys_main.h"
#include "platform/fs.h"
#include "platform/video/headless/video_headless.h"
#include "support/temp_dir.h"

namespace {

std::string g_calls;

GameCallbacks closingGame() {
  return {[] { g_calls += "I"; },
          [] {
            g_calls += "f";
            return g_calls.size() >= 3;
          },
          [](u32, uintptr_t, intptr_t) {},
          [] { g_calls += "S"; }};
}

struct RunFolder {
  testsupport::TempDir dir;
  std::string userData() const { return dir.file("user"); }
};

int runShell(void* argument) {
  auto* run = static_cast<RunFolder*>(argument);
  if (chdir(run->dir.path().c_str()) != 0) return 90;
  setenv("XDG_DATA_HOME", run->userData().c_str(), 1);
  setenv("HV_HEADLESS", "1", 1);
  plat::headlessSetScreenSize(1600, 900);
  g_calls.clear();
  const std::uint64_t saved = plat::fsReplacedFiles();
  int code = sysMain(closingGame());
  if (code != 0) return 91;
  if (g_calls != "IffS") return 92;
  // The window keys written at exit are saved together: profgame.ini is replaced once.
  return plat::fsReplacedFiles() - saved == 1 ? 0 : 93;
}

std::string findUserFile(const RunFolder& run, const char* name) {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(run.userData()))
    if (entry.path().filename() == name) return testsupport::readFile(entry.path().string());
  return "";
}

std::string gameIni(const std::string& extra) {
  return "[main]\nname=ShellRun" + std::to_string(getpid()) + "\npath=ShellRun\nxs=800\nys=600\n" + extra;
}

TEST(SysMain, RunsTheGameAndSavesTheWindowPlace) {
  RunFolder run;
  run.dir.write("game.ini", gameIni("x=-1\ny=0\nFullScreen=0\n"));
  int status = testsupport::runInChild(runShell, &run);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  std::string saved = findUserFile(run, "profgame.ini");
  EXPECT_NE(saved.find("x=400"), std::string::npos) << saved;
  EXPECT_NE(saved.find("y=0"), std::string::npos) << saved;
  EXPECT_NE(saved.find("xs=800"), std::string::npos) << saved;
  EXPECT_NE(saved.find("ys=600"), std::string::npos) << saved;
  EXPECT_NE(saved.find("FullScreen=0"), std::string::npos) << saved;
}

TEST(SysMain, UserSettingsWinOverGameIni) {
  RunFolder run;
  run.dir.write("game.ini", gameIni("x=-1\ny=-1\n"));
  run.dir.write("user/ShellRun/profgame.ini", "[main]\nx=12\ny=34\n");
  int status = testsupport::runInChild(runShell, &run);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  std::string saved = findUserFile(run, "profgame.ini");
  EXPECT_NE(saved.find("x=12"), std::string::npos) << saved;
  EXPECT_NE(saved.find("y=34"), std::string::npos) << saved;
}

TEST(SysMain, EmptyNameRunsInitAndShutdownOnly) {
  RunFolder run;
  run.dir.write("game.ini", "[main]\nname=\n");
  struct Body {
    static int run(void* argument) {
      auto* folder = static_cast<RunFolder*>(argument);
      if (chdir(folder->dir.path().c_str()) != 0) return 90;
      setenv("XDG_DATA_HOME", folder->userData().c_str(), 1);
      g_calls.clear();
      sysMain(closingGame());
      return g_calls == "IS" ? 0 : 92;
    }
  };
  int status = testsupport::runInChild(Body::run, &run);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
