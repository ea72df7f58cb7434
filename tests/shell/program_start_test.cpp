// The real program's start in a run folder of its own, where it cannot go on: a broken game.ini
// or no display. Each start fails plainly, names the problem and writes nothing for the user.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/instance.h"
#include "support/temp_dir.h"
#include "test_paths.h"

namespace {

// The exit code stays -1 when the shell did not exit normally, which no test accepts.
struct Start {
  int exitCode = -1;
  std::string err;
};

// Runs the program in dir with the given environment settings (after env -u ... VAR=...), its
// single-instance lock in the runtime folder.
Start runProgram(const testsupport::TempDir& dir, const std::string& environment,
                 const testsupport::ProgramRuntime& runtime = testsupport::ProgramRuntime()) {
  // The host's display variables are removed first and the caller's settings come later, so a case
  // can put DISPLAY back. The program runs inside dir to pick up its game.ini, and its data folder
  // is dir/home, where stray writes can be seen. A program that hangs is ended after 60 seconds,
  // and timeout's own exit code then fails the test.
  const std::string command = "cd '" + dir.path() + "' && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
                              "-u HV_HEADLESS " + runtime.env() + "XDG_DATA_HOME='" + dir.file("home") + "' HOME='" + dir.path() +
                              "' SDL_AUDIODRIVER=dummy " + environment + " timeout 60 '" + HV_PROGRAM +
                              "' > out.txt 2> err.txt";
  const int status = std::system(command.c_str());
  Start start;
  if (WIFEXITED(status)) start.exitCode = WEXITSTATUS(status);
  start.err = testsupport::readFile(dir.file("err.txt"));
  return start;
}

// A missing folder and an empty one both count, so creating the folder without writing into it is
// allowed.
bool userFolderIsUntouched(const testsupport::TempDir& dir) {
  return !std::filesystem::exists(dir.file("home")) || std::filesystem::is_empty(dir.file("home"));
}

// Complete enough to get past the game.ini checks, so that the display is what stops the start.
const char* const kGoodIni = "[main]\nname=StartTest\npath=StartTest\nxs=1024\nys=768\n";

TEST(ProgramStart, BrokenGameIniIsNamedWithItsProblem) {
  struct Case {
    const char* what;
    std::function<void(const testsupport::TempDir&)> make;
    const char* problem;
  };
  // The unreadable file is a link to itself, which fails to open even for root, unlike a file
  // without permissions. In the garbage case the split literal keeps the E out of the hex escape,
  // and the length 9 keeps the two zero bytes.
  const Case cases[] = {
      {"missing", [](const testsupport::TempDir&) {}, "file not found"},
      {"empty", [](const testsupport::TempDir& d) { d.write("game.ini", ""); }, "file is empty"},
      {"a folder", [](const testsupport::TempDir& d) { mkdir(d.file("game.ini").c_str(), 0755); },
       "is a folder, not a file"},
      {"unreadable", [](const testsupport::TempDir& d) { symlink("game.ini", d.file("game.ini").c_str()); },
       "Too many levels of symbolic links"},
      {"garbage", [](const testsupport::TempDir& d) { d.write("game.ini", std::string("\x7F" "ELF\x02\x01\x01\0\0", 9)); },
       "no [main] section"},
  };
  for (const Case& c : cases) {
    testsupport::TempDir dir;
    c.make(dir);
    // Headless, so that a lack of display cannot be the reason for the failure.
    const Start start = runProgram(dir, "HV_HEADLESS=1");
    EXPECT_EQ(start.exitCode, 1) << c.what;
    // The program names the resolved path, while the temporary folder's own path may run through
    // links.
    const std::string expected = std::filesystem::canonical(dir.path()).string() + "/game.ini: " + c.problem;
    EXPECT_NE(start.err.find(expected), std::string::npos) << c.what << "\n" << start.err;
    // The start must stop at game.ini, before it tries to open a window.
    EXPECT_EQ(start.err.find("Window not created"), std::string::npos) << c.what;
    EXPECT_TRUE(userFolderIsUntouched(dir)) << c.what;
  }
}

TEST(ProgramStart, WithoutADisplayNothingRunsAndNothingIsWritten) {
  struct Case {
    const char* what;
    const char* environment;
  };
  // No display variable at all, and one that is set but leads to no server, must end in the same
  // message.
  const Case cases[] = {
      {"no DISPLAY", ""},
      {"DISPLAY of no server", "DISPLAY=:97"},
  };
  for (const Case& c : cases) {
    testsupport::TempDir dir;
    dir.write("game.ini", kGoodIni);
    const Start start = runProgram(dir, c.environment);
    EXPECT_EQ(start.exitCode, 1) << c.what << "\n" << start.err;
    EXPECT_NE(start.err.find("No display found: set DISPLAY or run headless with SDL_VIDEODRIVER=dummy\n"),
              std::string::npos)
        << c.what << "\n" << start.err;
    EXPECT_TRUE(userFolderIsUntouched(dir)) << c.what;
  }
}

TEST(ProgramStart, ASecondCopyOfTheNameSaysSoAndFails) {
  testsupport::TempDir dir;
  // The process id keeps the name apart from other test runs.
  const std::string name = "StartTest-" + std::to_string(getpid());
  dir.write("game.ini", "[main]\nname=" + name + "\npath=StartTest\nxs=1024\nys=768\n");
  // The running copy is this process, holding the name in the runtime folder the program gets.
  testsupport::ProgramRuntime runtime;
  const char* runtimeBefore = std::getenv("XDG_RUNTIME_DIR");
  // Copied, because the pointer from getenv may no longer be valid after setenv.
  const std::string saved = runtimeBefore != nullptr ? runtimeBefore : "";
  // The variable has to point at the shared folder while acquire runs, so that the lock is placed
  // where the program will look.
  setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
  std::atomic<int> shows{0};
  plat::SingleInstance running;
  const plat::InstanceResult held = running.acquire(name, [&] { ++shows; });
  // Put back before the assertions, since a failing ASSERT leaves the test at once.
  if (runtimeBefore != nullptr) setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
  else unsetenv("XDG_RUNTIME_DIR");
  ASSERT_EQ(held, plat::InstanceResult::First);
  ASSERT_TRUE(running.holdsLock());

  // Passing the same runtime folder makes the two copies meet; the default argument would give the
  // program a fresh one, and it would not find the held name.
  const Start start = runProgram(dir, "SDL_VIDEODRIVER=dummy HV_HEADLESS=1", runtime);
  EXPECT_EQ(start.exitCode, 1) << start.err;
  EXPECT_NE(start.err.find("Another copy of " + name + " is already running (name=" + name + " in game.ini)\n"),
            std::string::npos)
      << start.err;
  // The refused copy still asked the running one to show itself.
  EXPECT_EQ(shows.load(), 1);
}

}  // namespace
