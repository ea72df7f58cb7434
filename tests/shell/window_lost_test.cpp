// A window that another X client destroys, or whose connection it kills, is a close request: the
// game shuts down, the settings are saved and the program ends with 0. Runs on a display of its
// own (Xvfb, installed by tools/setup.sh).
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "engine/sys/sys_main.h"
#include "platform/clock.h"
#include "support/temp_dir.h"

// Last: Xlib's macros (None, Bool, True) would clash with the names above.
#include <X11/Xlib.h>

namespace {

using namespace std::chrono_literals;

// Asks every 20 ms and once more after the limit, so a condition that came true during the last
// sleep still counts. done is not called again after it has returned true, which matters for
// conditions that reap a child.
bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  for (auto end = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < end;
       std::this_thread::sleep_for(20ms))
    if (done()) return true;
  return done();
}

// An X server of its own for the test's life.
class OwnDisplay {
public:
  OwnDisplay() {
    // Display numbers start between 200 and 699 depending on the process id, which keeps parallel
    // runs apart: process 1234 begins at 434. A number with a lock file is passed over and uses up
    // one of the 20 tries.
    for (int n = 200 + getpid() % 500, tries = 0; tries < 20 && pid_ <= 0; ++n, ++tries) {
      if (std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock")) continue;
      name_ = ":" + std::to_string(n);
      pid_ = fork();
      if (pid_ == 0) {
        execlp("Xvfb", "Xvfb", name_.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", nullptr);
        // Reached only when Xvfb could not be started. _exit ends the forked copy without running
        // the test program's exit handlers.
        _exit(127);
      }
      const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
      if (!waitFor([&] { return std::filesystem::exists(socket) || exited(); }, 10s) || exited()) pid_ = -1;
    }
  }
  ~OwnDisplay() {
    // The guard matters: kill with -1 would signal every process this user may signal.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  bool up() const { return pid_ > 0; }
  const std::string& name() const { return name_; }

private:
  bool exited() {
    int status = 0;
    return waitpid(pid_, &status, WNOHANG) == pid_;
  }
  pid_t pid_ = -1;
  std::string name_;
};

// The top-level window titled title, or 0.
Window findWindow(Display* display, Window parent, const std::string& title) {
  // Searches depth first, so a titled window is found however deep it lies below parent. Each name
  // and child list comes from Xlib and is released with XFree.
  Window root = 0, above = 0, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, parent, &root, &above, &children, &count)) return 0;
  Window found = 0;
  for (unsigned i = 0; i < count && !found; ++i) {
    char* name = nullptr;
    // A window without a title is passed over, but its children are still searched.
    if (XFetchName(display, children[i], &name) && name) {
      if (title == name) found = children[i];
      XFree(name);
    }
    if (!found) found = findWindow(display, children[i], title);
  }
  if (children) XFree(children);
  return found;
}

// Everything the child needs, handed over through the single void pointer of runUntilClosed.
struct ShellRun {
  testsupport::TempDir dir;
  std::string display;
  std::string title;
};

int g_running[2] = {-1, -1};  // the child's first frame tells the parent its window is up

// The shell with a game that runs until its window closes.
int runUntilClosed(void* argument) {
  auto* run = static_cast<ShellRun*>(argument);
  if (chdir(run->dir.path().c_str()) != 0) return 90;
  setenv("DISPLAY", run->display.c_str(), 1);
  setenv("XDG_DATA_HOME", run->dir.file("user").c_str(), 1);
  // Either variable could steer the shell to a back end without a display, where no other X client
  // could reach the window.
  unsetenv("SDL_VIDEODRIVER");
  unsetenv("HV_HEADLESS");
  // Static because the callbacks capture nothing. Each case forks a new child, so both start
  // afresh there.
  static int frames = 0;
  static bool shutDown = false;
  GameCallbacks game{[] {},
                     [] {
                       if (frames == 0) {
                         const char up = 'u';
                         if (write(g_running[1], &up, 1) != 1) _exit(93);
                       }
                       // Paces the loop: 12000 frames of 5 ms make 60 seconds.
                       plat::clockSleep(5);
                       if (++frames > 12000) _exit(91);  // a minute without the close request
                       return false;
                     },
                     [](u32, uintptr_t, intptr_t) {}, [] { shutDown = true; }};
  const int code = sysMain(game);
  // A clean return alone is not enough; the shutdown callback must have run as well.
  return code == 0 && shutDown ? 0 : 92;
}

TEST(WindowLost, DestroyedOrKilledFromOutsideIsACloseRequest) {
  struct Case {
    const char* what;
    void (*act)(Display*, Window);
  };
  // The first act removes the window and leaves the program's connection open; the second closes
  // the connection itself.
  const Case cases[] = {
      {"window destroyed", [](Display* d, Window w) { XDestroyWindow(d, w); }},
      {"client killed", [](Display* d, Window w) { XKillClient(d, w); }},
  };
  OwnDisplay display;
  if (!display.up()) GTEST_SKIP() << "no Xvfb to run a display on (tools/setup.sh installs it)";
  for (const Case& c : cases) {
    ShellRun run;
    run.display = display.name();
    run.title = "WindowLost" + std::to_string(getpid());
    run.dir.write("game.ini", "[main]\nname=" + run.title + "\npath=WindowLost\nxs=320\nys=200\nx=10\ny=20\n");
    ASSERT_EQ(pipe(g_running), 0);
    const pid_t child = fork();
    // The child must leave here with _exit: returning into the test would run its destructors, and
    // that of OwnDisplay would stop the server for both processes.
    if (child == 0) _exit(runUntilClosed(&run));
    // With the parent's copy closed, the child holds the write end, and poll also wakes if the
    // child ends early.
    close(g_running[1]);
    pollfd running{g_running[0], POLLIN, 0};
    const bool up = poll(&running, 1, 30000) == 1;
    close(g_running[0]);
    EXPECT_TRUE(up) << c.what << ": the game never ran";
    Display* x = XOpenDisplay(display.name().c_str());
    ASSERT_NE(x, nullptr) << c.what;
    Window window = 0;
    // A running frame loop does not prove that the title can already be found on the server, so
    // the tree is searched until it is.
    EXPECT_TRUE(waitFor([&] { return (window = findWindow(x, DefaultRootWindow(x), run.title)) != 0; }, 20s))
        << c.what << ": the window never came up";
    if (window) c.act(x, window);
    // Waits until the server has carried out the request before the connection closes.
    XSync(x, False);
    XCloseDisplay(x);
    int status = 0;
    // Polls instead of blocking, so a program that ignores the lost window fails the test after 30
    // seconds. It is then killed and reaped, and the next case still runs.
    if (!waitFor([&] { return waitpid(child, &status, WNOHANG) == child; }, 30s)) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      ADD_FAILURE() << c.what << ": the program did not end";
      continue;
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.what << ": status " << status;
    const std::string saved = testsupport::readFile(run.dir.file("user/WindowLost/profgame.ini"));
    EXPECT_NE(saved.find("xs=320"), std::string::npos) << c.what << ": settings not saved\n" << saved;
  }
}

}  // namespace
