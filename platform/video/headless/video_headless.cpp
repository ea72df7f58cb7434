// The headless window back end: keeps the window as a record, shows nothing, counts frames.
// SIGINT and SIGTERM close the window, so a headless program still ends cleanly.
#include "platform/video/headless/video_headless.h"

#include <csignal>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "platform/video/video_backend.h"

namespace plat {
namespace {

// A signal handler may portably write little else than this type, so it only sets the flag;
// pumpEvents() turns it into WM_CLOSE.
volatile std::sig_atomic_t g_closeSignal = 0;

void onCloseSignal(int) { g_closeSignal = 1; }

// Lives outside the device, so the screen size and the wait hook can be set before a device exists
// and the window record read after it is gone. lock guards all the other members.
struct HeadlessSettings {
  std::mutex lock;
  int screenWidth = 1920;
  int screenHeight = 1080;
  std::function<void()> waitHook;
  HeadlessWindow window;
  int waits = 0;
};

HeadlessSettings& settings() {
  static HeadlessSettings s;
  return s;
}

class HeadlessVideoDevice final : public VideoDevice {
public:
  HeadlessVideoDevice() {
    // A signal left over from an earlier device must not close this one's window.
    g_closeSignal = 0;
    struct sigaction action {};
    action.sa_handler = onCloseSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &oldInt_);
    sigaction(SIGTERM, &action, &oldTerm_);
    HeadlessSettings& s = settings();
    std::lock_guard<std::mutex> guard(s.lock);
    s.window = HeadlessWindow{};
    s.waits = 0;
  }
  ~HeadlessVideoDevice() override {
    // Puts back the handlers found at construction, so devices that overlap would have to end in
    // reverse order.
    sigaction(SIGINT, &oldInt_, nullptr);
    sigaction(SIGTERM, &oldTerm_, nullptr);
  }

  bool screenSize(int* width, int* height) override {
    HeadlessSettings& s = settings();
    std::lock_guard<std::mutex> guard(s.lock);
    *width = s.screenWidth;
    *height = s.screenHeight;
    return true;
  }

  bool createWindow(const WindowDesc& desc) override {
    HeadlessSettings& s = settings();
    std::lock_guard<std::mutex> guard(s.lock);
    // Starting from a fresh record also clears the minimized state and both counters.
    s.window = HeadlessWindow{};
    s.window.exists = true;
    s.window.title = desc.titleUtf8 ? desc.titleUtf8 : "";
    s.window.fullScreen = desc.fullScreen;
    s.window.rect = desc.fullScreen ? Rect{0, 0, s.screenWidth, s.screenHeight}
                                    : Rect{desc.x, desc.y, desc.clientWidth, desc.clientHeight};
    return true;
  }

  void destroyWindow() override {
    std::lock_guard<std::mutex> guard(settings().lock);
    // Only exists changes; the title, rectangle and counts stay readable through headlessWindow().
    settings().window.exists = false;
  }

  void show(WindowHandle window, ShowCommand command) override {
    HeadlessSettings& s = settings();
    std::unique_lock<std::mutex> guard(s.lock);
    bool minimize = command == ShowCommand::Minimized;
    // Asking for the present state sends no message and counts nothing, so the counters hold real
    // changes only.
    if (s.window.minimized == minimize) return;
    s.window.minimized = minimize;
    ++(minimize ? s.window.minimizeCount : s.window.restoreCount);
    Rect r = s.window.rect;
    // The lock is not recursive, and a window procedure that asks isMinimized() or windowRect()
    // would block on it. The rectangle is copied beforehand for the same reason.
    guard.unlock();
    // As a system window does, the change is reported to the window at once.
    if (minimize)
      sendMessage(window, WM_SIZE, SIZE_MINIMIZED, 0);
    else
      sendMessage(window, WM_SIZE, SIZE_RESTORED, packPoint(r.width, r.height));
  }

  bool isMinimized() override {
    std::lock_guard<std::mutex> guard(settings().lock);
    return settings().window.minimized;
  }

  bool windowRect(Rect* rect) override {
    std::lock_guard<std::mutex> guard(settings().lock);
    *rect = settings().window.rect;
    return true;
  }

  void move(int x, int y) override {
    HeadlessSettings& s = settings();
    std::lock_guard<std::mutex> guard(s.lock);
    s.window.rect.x = x;
    s.window.rect.y = y;
  }

  void setFullScreen(bool fullScreen, int clientWidth, int clientHeight) override {
    HeadlessSettings& s = settings();
    std::lock_guard<std::mutex> guard(s.lock);
    // Saved only on the change to full screen; a repeated call would otherwise replace it with the
    // screen's rectangle. Leaving full screen takes the saved position but the size asked for:
    // from 100,50 with 800x600 comes {100, 50, 800, 600}.
    if (fullScreen && !s.window.fullScreen) windowed_ = s.window.rect;
    if (fullScreen)
      s.window.rect = Rect{0, 0, s.screenWidth, s.screenHeight};
    else if (s.window.fullScreen)
      s.window.rect = Rect{windowed_.x, windowed_.y, clientWidth, clientHeight};
    else
      s.window.rect = Rect{s.window.rect.x, s.window.rect.y, clientWidth, clientHeight};
    s.window.fullScreen = fullScreen;
  }

  void setIcon(const Icon& icon) override {
    std::lock_guard<std::mutex> guard(settings().lock);
    settings().window.iconWidth = icon.width;
  }

  void showCursor(bool) override {}

  void pumpEvents(WindowHandle window, bool wait) override {
    // Tested before any waiting, so a pending signal is handled at once. With no window it is used
    // up without a message.
    if (g_closeSignal) {
      g_closeSignal = 0;
      if (window) videoQueueMessage(WM_CLOSE, 0, 0);
      return;
    }
    // Calls that return here are not counted in waits.
    if (!wait || videoHasQueuedMessage()) return;
    HeadlessSettings& s = settings();
    std::function<void()> hook;
    {
      std::lock_guard<std::mutex> guard(s.lock);
      ++s.waits;
      // Copied so that it runs without the lock and may itself call the headless functions, which
      // take it.
      hook = s.waitHook;
    }
    if (hook) {
      hook();
      return;
    }
    std::unique_lock<std::mutex> guard(wakeLock_);
    // The handler cannot notify this condition, so the 100 ms limit bounds how long a close signal
    // goes unnoticed. woken_ keeps a wake() that came before the wait began.
    wakeSignal_.wait_for(guard, std::chrono::milliseconds(100), [this] { return woken_; });
    woken_ = false;
  }

  void wake() override {
    {
      std::lock_guard<std::mutex> guard(wakeLock_);
      // Set under the lock, so it cannot slip in between the waiter's check and its sleep and be
      // missed.
      woken_ = true;
    }
    wakeSignal_.notify_all();
  }

  bool present(const std::uint32_t*, int, int, int) override { return true; }

private:
  struct sigaction oldInt_ {};
  struct sigaction oldTerm_ {};
  Rect windowed_;
  std::mutex wakeLock_;
  std::condition_variable wakeSignal_;
  bool woken_ = false;
};

}  // namespace

VideoDevice* createHeadlessVideoDevice() { return new HeadlessVideoDevice(); }

// A window already in full screen keeps its old rectangle until setFullScreen() or createWindow()
// sets it again.
void headlessSetScreenSize(int width, int height) {
  std::lock_guard<std::mutex> guard(settings().lock);
  settings().screenWidth = width;
  settings().screenHeight = height;
}

HeadlessWindow headlessWindow() {
  std::lock_guard<std::mutex> guard(settings().lock);
  // A copy made under the lock, so later changes to the window do not show in it.
  return settings().window;
}

void headlessSetWaitHook(std::function<void()> hook) {
  std::lock_guard<std::mutex> guard(settings().lock);
  settings().waitHook = std::move(hook);
}

int headlessWaitCount() {
  std::lock_guard<std::mutex> guard(settings().lock);
  // Starts again from zero with each new device.
  return settings().waits;
}

}  // namespace plat
