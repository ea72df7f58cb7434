// A close request (SIGTERM, SIGINT, SIGHUP) ends the program while a message box waits for its
// button, also after the window layer has taken those signals for itself; a box shown by a
// process of its own (as the X11 boxes are) goes with it.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "platform/messagebox.h"
#include "platform/video/video.h"

namespace {

int g_ready[2] = {-1, -1};

// A box in a process of its own that never gets its button pressed; the parent learns its
// process id once it is up.
int waitInABox(void*) {
  close(g_ready[0]);
  // The SDL window layer turns close signals into quit events for the message loop.
  if (!plat::videoInit(plat::VideoBackend::Sdl)) return 90;
  plat::messageBoxSetPresenter([](const char*, const char*) {
    const pid_t box = fork();
    if (box == 0) {
      for (;;) pause();
    }
    if (write(g_ready[1], &box, sizeof box) != sizeof box) _exit(91);
    int status = 0;
    while (waitpid(box, &status, 0) < 0 && errno == EINTR) {
    }
    return true;
  });
  plat::messageBox("Window not created", "Error", 0);
  return 92;
}

// True once the process is gone or only waits to be reaped (within a few seconds).
bool hasEnded(pid_t pid) {
  for (int tries = 0; tries < 100; ++tries) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return true;
    const size_t close = line.rfind(')');
    if (close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z') return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

TEST(MessageBox, CloseSignalEndsTheProgramWhileABoxIsUp) {
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    ASSERT_EQ(pipe(g_ready), 0);
    const pid_t child = fork();
    if (child == 0) _exit(waitInABox(nullptr));
    close(g_ready[1]);
    pollfd ready{g_ready[0], POLLIN, 0};
    ASSERT_EQ(poll(&ready, 1, 20000), 1) << "the box never came up";
    pid_t box = 0;
    ASSERT_EQ(read(g_ready[0], &box, sizeof box), static_cast<ssize_t>(sizeof box));
    close(g_ready[0]);
    kill(child, signal);
    int status = 0;
    pid_t ended = 0;
    for (int waited = 0; waited < 200 && ended == 0; ++waited) {
      ended = waitpid(child, &status, WNOHANG);
      if (ended == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (ended == 0) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      ADD_FAILURE() << "signal " << signal << " did not end the program while the box was up";
      continue;
    }
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "signal " << signal << ", status " << status;
    EXPECT_TRUE(hasEnded(box)) << "signal " << signal << ": the box's process is still up";
  }
}

}  // namespace
