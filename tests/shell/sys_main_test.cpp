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

// The frame callback adds its letter before it looks at the length: after the first frame the text
// is "If" (2, go on), after the second "Iff" (3, close). A full run therefore leaves "IffS",
// provided g_calls was empty at the start.
GameCallbacks closingGame() {
  return {[] { g_calls += "I"; },
          [] {
            g_calls += "f";
            return g_calls.size() >= 3;
          },
          [](u32, uintptr_t, intptr_t) {},
          [] { g_calls += "S"; }};
}

// The user data folder lies inside the run folder, which keeps the settings of one run apart from
// another's and from the real user's.
struct RunFolder {
  testsupport::TempDir dir;
  std::string userData() const { return dir.file("user"); }
};

// Runs in the child, where a failed EXPECT would not reach the parent's results. Each failure has
// its own exit code instead: 90 no run folder, 91 sysMain failed, 92 wrong callbacks, 93 wrong
// number of replaced files.
int runShell(void* argument) {
  auto* run = static_cast<RunFolder*>(argument);
  if (chdir(run->dir.path().c_str()) != 0) return 90;
  setenv("XDG_DATA_HOME", run->userData().c_str(), 1);
  setenv("HV_HEADLESS", "1", 1);
  // The expected places and limits in the tests below are worked out from this 1600 x 900 desktop.
  plat::headlessSetScreenSize(1600, 900);
  g_calls.clear();
  // The counter keeps running, so only its growth across sysMain counts.
  const std::uint64_t saved = plat::fsReplacedFiles();
  int code = sysMain(closingGame());
  if (code != 0) return 91;
  if (g_calls != "IffS") return 92;
  // The window keys written at exit are saved together: profgame.ini is replaced once.
  return plat::fsReplacedFiles() - saved == 1 ? 0 : 93;
}

// Searches the whole tree and returns the first match, or "" when there is none. The folder itself
// must exist, as the directory iterator throws otherwise.
std::string findUserFile(const RunFolder& run, const char* name) {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(run.userData()))
    if (entry.path().filename() == name) return testsupport::readFile(entry.path().string());
  return "";
}

// extra continues the [main] section, so it has to consist of whole key lines.
std::string gameIni(const std::string& extra) {
  return "[main]\nname=ShellRun" + std::to_string(getpid()) + "\npath=ShellRun\nxs=800\nys=600\n" + extra;
}

// x=-1 asks for centring: (1600 - 800) / 2 = 400. y=0 is a real place and stays 0.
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
  // The folder under user/ has to match the path key in game.ini.
  run.dir.write("user/ShellRun/profgame.ini", "[main]\nx=12\ny=34\n");
  int status = testsupport::runInChild(runShell, &run);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  std::string saved = findUserFile(run, "profgame.ini");
  EXPECT_NE(saved.find("x=12"), std::string::npos) << saved;
  EXPECT_NE(saved.find("y=34"), std::string::npos) << saved;
}

// The value of key in the saved settings text ("" when missing).
std::string savedValue(const std::string& text, const std::string& key) {
  // The leading line break ties the match to the start of a line, so "s" cannot match inside
  // "xs=". A key on the very first line is not found; the section header stands there.
  size_t at = text.find("\n" + key + "=");
  if (at == std::string::npos) return "";
  // Steps over the line break, the key and the equals sign. Without a line end after the value,
  // substr stops at the end of the text.
  at += key.size() + 2;
  return text.substr(at, text.find_first_of("\r\n", at) - at);
}

// Stored sizes and places that cannot be shown are fitted to the 1600 x 900 desktop (a size out
// of range falls back to game.ini's, else to the nearest that fits), logged, and saved so.
TEST(SysMain, WindowSettingsOutsideTheDesktopAreFittedAndSaved) {
  struct Case {
    const char* what;
    std::string gameSize;  // game.ini's xs and ys lines
    std::string stored;    // the user's profgame.ini [main]
    const char *xs, *ys, *x, *y;
    const char* logged;    // a line of gerr.log, or "" for none
  };
  // A place of -1 is centred with the fitted size: height 600 gives y = (900 - 600) / 2 = 150, and
  // height 1 gives 899 / 2 = 449. A place too far out is pulled back until the window ends at the
  // edge: 1600 - 800 = 800 and 900 - 600 = 300.
  const Case cases[] = {
      {"huge stored height", "xs=800\nys=600\n", "ys=99999\ny=-1\n", "800", "600", "0", "150",
       "Window ys=99999 is outside 1..900: 600 used"},
      {"zero and negative sizes", "xs=800\nys=600\n", "xs=0\nys=-7\nx=-1\ny=-1\n", "800", "600", "400", "150",
       "Window xs=0 is outside 1..1600: 800 used"},
      {"game.ini too big as well", "xs=5000\nys=0\n", "x=-1\ny=-1\n", "1600", "1", "0", "449",
       "Window xs=5000 is outside 1..1600: 1600 used"},
      {"place off the right and bottom edges", "xs=800\nys=600\n", "x=1500\ny=880\n", "800", "600", "800", "300",
       "Window x=1500 puts the window off the screen: 800 used"},
      {"everything fits", "xs=800\nys=600\n", "x=5\ny=6\n", "800", "600", "5", "6", ""},
  };
  for (const Case& c : cases) {
    RunFolder run;
    run.dir.write("game.ini", "[main]\nname=ShellRun" + std::to_string(getpid()) + "\npath=ShellRun\n" + c.gameSize);
    run.dir.write("user/ShellRun/profgame.ini", "[main]\n" + c.stored);
    int status = testsupport::runInChild(runShell, &run);
    ASSERT_TRUE(WIFEXITED(status)) << c.what;
    EXPECT_EQ(WEXITSTATUS(status), 0) << c.what;
    const std::string saved = findUserFile(run, "profgame.ini");
    EXPECT_EQ(savedValue(saved, "xs"), c.xs) << c.what << "\n" << saved;
    EXPECT_EQ(savedValue(saved, "ys"), c.ys) << c.what << "\n" << saved;
    EXPECT_EQ(savedValue(saved, "x"), c.x) << c.what << "\n" << saved;
    EXPECT_EQ(savedValue(saved, "y"), c.y) << c.what << "\n" << saved;
    const std::string log = testsupport::readFile(run.dir.file("gerr.log"));
    // The rows with several bad values check one log line only; the row that fits must log no
    // window line at all.
    if (*c.logged) EXPECT_NE(log.find(c.logged), std::string::npos) << c.what << "\n" << log;
    else EXPECT_EQ(log.find("Window"), std::string::npos) << c.what << "\n" << log;
  }
}

TEST(SysMain, EmptyNameRunsInitAndShutdownOnly) {
  RunFolder run;
  run.dir.write("game.ini", "[main]\nname=\n");
  // A static member of a local struct gives the plain function pointer that runInChild takes.
  // sysMain's own result is not looked at, only the callbacks.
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
