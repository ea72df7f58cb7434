#include "platform/messagebox.h"

#include <SDL.h>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <mutex>
#include <thread>
#include <utility>

namespace plat {

namespace {

constexpr int kCloseSignals[] = {SIGTERM, SIGINT, SIGHUP};

MessageBoxPresenter& presenter() {
  static MessageBoxPresenter shown;
  return shown;
}

int g_signalPipe[2] = {-1, -1};  // the close signal's number, from the handler to the watcher

void forwardCloseSignal(int signal) {
  const int saved = errno;
  const unsigned char number = static_cast<unsigned char>(signal);
  if (write(g_signalPipe[1], &number, 1) < 0) {
    // Nothing to do: the pipe never fills, a box waits for at most one signal.
  }
  errno = saved;
}

// Ends the processes this one started: a box may be shown by a child of its own.
void endChildren() {
  DIR* folder = opendir("/proc");
  if (!folder) return;
  const pid_t self = getpid();
  while (dirent* entry = readdir(folder)) {
    char path[300];
    std::snprintf(path, sizeof path, "/proc/%s/stat", entry->d_name);
    std::FILE* stat = entry->d_name[0] >= '1' && entry->d_name[0] <= '9' ? std::fopen(path, "r") : nullptr;
    if (!stat) continue;
    int pid = 0, parent = 0;
    char state = 0;
    // pid (comm) state ppid: the name may hold spaces and parentheses, so it is skipped to its last ")".
    char line[512] = {};
    if (std::fgets(line, sizeof line, stat)) {
      const char* close = std::strrchr(line, ')');
      if (close && std::sscanf(line, "%d", &pid) == 1 && std::sscanf(close + 1, " %c %d", &state, &parent) == 2 &&
          parent == self)
        kill(pid, SIGKILL);  // it shares this process's handlers, which no longer answer there
    }
    std::fclose(stat);
  }
  closedir(folder);
}

// While a box waits for its button, a close request ends the program: the watcher ends the
// box's own processes, then raises the signal again with its default action.
class CloseSignalsEndTheProgram {
public:
  CloseSignalsEndTheProgram() {
    if (g_signalPipe[0] < 0 && pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    if (pipe2(stop_, O_CLOEXEC) != 0) return;
    unsigned char stale = 0;
    while (read(g_signalPipe[0], &stale, 1) == 1) {
    }
    struct sigaction action {};
    action.sa_handler = forwardCloseSignal;
    action.sa_flags = SA_RESTART;  // the box's own waits go on until the watcher ends the program
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < std::size(kCloseSignals); ++i) sigaction(kCloseSignals[i], &action, &earlier_[i]);
    installed_ = true;
    watcher_ = std::thread([this] { watch(); });
  }
  ~CloseSignalsEndTheProgram() {
    if (!installed_) return;
    const char stop = 's';
    if (write(stop_[1], &stop, 1) == 1) watcher_.join();
    else watcher_.detach();
    for (size_t i = 0; i < std::size(kCloseSignals); ++i) sigaction(kCloseSignals[i], &earlier_[i], nullptr);
    close(stop_[0]);
    close(stop_[1]);
  }
  CloseSignalsEndTheProgram(const CloseSignalsEndTheProgram&) = delete;
  CloseSignalsEndTheProgram& operator=(const CloseSignalsEndTheProgram&) = delete;

private:
  void watch() {
    pollfd waits[2] = {{g_signalPipe[0], POLLIN, 0}, {stop_[0], POLLIN, 0}};
    for (;;) {
      if (poll(waits, 2, -1) < 0 && errno != EINTR) return;
      if (waits[1].revents) return;
      unsigned char number = 0;
      if (!(waits[0].revents & POLLIN) || read(g_signalPipe[0], &number, 1) != 1) continue;
      endChildren();
      std::signal(number, SIG_DFL);
      std::raise(number);
      _exit(128 + number);
    }
  }

  bool installed_ = false;
  int stop_[2] = {-1, -1};
  std::thread watcher_;
  struct sigaction earlier_[std::size(kCloseSignals)] {};
};

// True when a box was shown and closed.
bool showBox(const char* text, const char* caption) {
  if (presenter()) {
    CloseSignalsEndTheProgram closing;
    return presenter()(text, caption);
  }
  if (isHeadless()) return false;
  CloseSignalsEndTheProgram closing;
  return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption, text, nullptr) == 0;
}

}  // namespace

bool isHeadless() {
  const char* headless = std::getenv("HV_HEADLESS");
  if (headless && *headless && std::strcmp(headless, "0") != 0) return true;
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  return driver && std::strcmp(driver, "dummy") == 0;
}

int messageBox(const char* text, const char* caption, unsigned /*flags*/) {
  static std::mutex lock;
  std::lock_guard<std::mutex> guard(lock);
  text = text ? text : "";
  caption = caption ? caption : "";
  if (showBox(text, caption)) return kMessageBoxOk;
  std::fprintf(stderr, "[message box] %s: %s\n", caption, text);
  return kMessageBoxPrinted;
}

void messageBoxSetPresenter(MessageBoxPresenter shown) { presenter() = std::move(shown); }

}  // namespace plat
