// The shared part of the window facility: the window record, the message queue, sending,
// dispatching and the default window procedure. The back end owns the system window.
#include "platform/video/video.h"

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>

#include "platform/messagebox.h"
#include "platform/present.h"
#include "platform/video/keymap.h"
#include "platform/video/video_backend.h"

namespace plat {
namespace {

// The state of the one window this facility supports. The queue is guarded by queueLock and two
// fields are atomic; the others have no protection of their own.
struct VideoState {
  std::unique_ptr<VideoDevice> device;
  bool headless = false;
  WindowHandle window = 0;
  // Counts up and is not reset by videoInit, so an old handle does not match a newer window.
  WindowHandle lastHandle = 0;
  WindowProc proc = nullptr;
  bool cursorShown = true;
  std::atomic<bool> showRequested{false};
  std::mutex queueLock;
  std::deque<Message> queue;
  std::atomic<std::uint64_t> presented{0};
};

// Built on first use, so it does not depend on the order in which other globals are initialised.
VideoState& state() {
  static VideoState s;
  return s;
}

void enqueue(const Message& m) {
  VideoState& s = state();
  std::lock_guard<std::mutex> guard(s.queueLock);
  s.queue.push_back(m);
}

// A message from outside the back end's own event pump: a blocked wait must see it.
void enqueueAndWake(const Message& m) {
  enqueue(m);
  VideoState& s = state();
  if (s.device) s.device->wake();
}

// Copies and removes under one lock, so no other reader can take the same message in between. A
// null out skips the copy.
bool popMessage(Message* out, bool remove) {
  VideoState& s = state();
  std::lock_guard<std::mutex> guard(s.queueLock);
  if (s.queue.empty()) return false;
  if (out) *out = s.queue.front();
  if (remove) s.queue.pop_front();
  return true;
}

// A request of a second program start: bring the window up by minimising and restoring it.
void serveShowRequest() {
  VideoState& s = state();
  // The window is tested first, so a request made before it exists stays pending. The exchange
  // clears the flag as it reads it, so one request is served once.
  if (!s.window || !s.showRequested.exchange(false)) return;
  windowShow(s.window, ShowCommand::Minimized);
  windowShow(s.window, ShowCommand::Restored);
}

}  // namespace

// For use from inside the event pump, which is already awake, so it does not call wake(). The
// message is addressed to the current window.
void videoQueueMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  enqueue(Message{state().window, message, wParam, lParam});
}

bool videoHasQueuedMessage() {
  VideoState& s = state();
  std::lock_guard<std::mutex> guard(s.queueLock);
  return !s.queue.empty();
}

bool videoInit(VideoBackend backend) {
  VideoState& s = state();
  // A repeated call keeps the running device, whichever back end it names.
  if (s.device) return true;
  if (backend == VideoBackend::Auto) backend = isHeadless() ? VideoBackend::Headless : VideoBackend::Sdl;
  s.headless = backend == VideoBackend::Headless;
  // A failed creation leaves the device null, so videoInit can be called again.
  s.device.reset(s.headless ? createHeadlessVideoDevice() : createSdlVideoDevice());
  s.cursorShown = true;
  s.showRequested = false;
  s.presented = 0;
  {
    std::lock_guard<std::mutex> guard(s.queueLock);
    s.queue.clear();
  }
  return s.device != nullptr;
}

void videoQuit() {
  VideoState& s = state();
  // Must come before the device is reset, because destroying the window uses it. Messages posted
  // by the WM_DESTROY handler are cleared below with the others.
  if (s.window) windowDestroy(s.window);
  s.device.reset();
  std::lock_guard<std::mutex> guard(s.queueLock);
  s.queue.clear();
}

bool videoIsHeadless() { return state().headless; }

bool screenSize(int* width, int* height) {
  VideoState& s = state();
  return s.device && s.device->screenSize(width, height);
}

WindowHandle windowCreate(const WindowDesc& desc) {
  VideoState& s = state();
  // A second window is refused while the first exists, and so is a window without a procedure.
  if (!s.device || s.window || !desc.proc) return 0;
  if (!s.device->createWindow(desc)) return 0;
  s.proc = desc.proc;
  s.window = ++s.lastHandle;
  return s.window;
}

void windowDestroy(WindowHandle window) {
  VideoState& s = state();
  if (!window || window != s.window) return;
  // Sent while the handle is still valid, so the procedure can still use the window. Once the
  // handle is cleared below, sendMessage ignores it.
  sendMessage(window, WM_DESTROY, 0, 0);
  s.device->destroyWindow();
  s.window = 0;
  s.proc = nullptr;
}

WindowHandle windowCurrent() { return state().window; }

void windowShow(WindowHandle window, ShowCommand command) {
  VideoState& s = state();
  if (window && window == s.window) s.device->show(window, command);
}

bool windowIsMinimized(WindowHandle window) {
  VideoState& s = state();
  return window && window == s.window && s.device->isMinimized();
}

bool windowGetRect(WindowHandle window, Rect* rect) {
  VideoState& s = state();
  return window && window == s.window && rect && s.device->windowRect(rect);
}

void windowSetFullScreen(WindowHandle window, bool fullScreen, int clientWidth, int clientHeight) {
  VideoState& s = state();
  if (window && window == s.window) s.device->setFullScreen(fullScreen, clientWidth, clientHeight);
}

void windowMove(WindowHandle window, int x, int y) {
  VideoState& s = state();
  if (window && window == s.window) s.device->move(x, y);
}

void windowRequestShow() {
  VideoState& s = state();
  // The flag is set before the wake; the other way round, a waiting thread could wake, miss the
  // request and block again. The window itself is changed later, from peekMessage or waitMessage.
  s.showRequested = true;
  if (s.device) s.device->wake();
}

bool peekMessage(Message* out, bool remove) {
  VideoState& s = state();
  serveShowRequest();
  // Queued messages come first, and the system is pumped only when there are none. Without remove,
  // the message stays and the next call finds it again.
  if (popMessage(out, remove)) return true;
  if (s.device) s.device->pumpEvents(s.window, false);
  return popMessage(out, remove);
}

void waitMessage() {
  VideoState& s = state();
  if (!s.device) return;
  // A pump can end without a message, for example after a wake for a show request, so the queue is
  // tested again each time.
  while (!videoHasQueuedMessage()) {
    s.device->pumpEvents(s.window, true);
    serveShowRequest();
  }
}

void postMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  enqueueAndWake(Message{window, message, wParam, lParam});
}

// The handle is 0, so dispatching this message does nothing; the message loop has to look for
// WM_QUIT itself and take the exit code from wParam.
void postQuitMessage(int exitCode) { enqueueAndWake(Message{0, WM_QUIT, static_cast<std::uintptr_t>(exitCode), 0}); }

// Calls the procedure directly, past the queue and on the caller's thread. A handle other than the
// current window's gives 0.
std::intptr_t sendMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  VideoState& s = state();
  if (!window || window != s.window || !s.proc) return 0;
  return s.proc(window, message, wParam, lParam);
}

std::intptr_t dispatchMessage(const Message& message) {
  // Messages left for a window that no longer exists are dropped.
  return sendMessage(message.window, message.message, message.wParam, message.lParam);
}

std::intptr_t defWindowProc(WindowHandle window, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  VideoState& s = state();
  switch (message) {
    case WM_CLOSE:
      // A procedure that wants to keep the window open must handle WM_CLOSE itself and not pass it
      // on to here.
      windowDestroy(window);
      return 0;
    case WM_SYSKEYDOWN:
      // Alt+F4 closes the window.
      if (wParam == static_cast<std::uintptr_t>(VK_F1 + 3) && (static_cast<std::uint32_t>(lParam) & kKeyAltDown))
        sendMessage(window, WM_CLOSE, 0, 0);
      return 0;
    case WM_NCHITTEST:
      return HTCLIENT;
    case WM_SETICON:
      // lParam carries the address of an Icon, which must stay valid until this call returns.
      if (lParam && window == s.window) s.device->setIcon(*reinterpret_cast<const Icon*>(lParam));
      return 0;
    default:
      return 0;
  }
}

void cursorShow(bool show) {
  VideoState& s = state();
  s.cursorShown = show;
  if (s.device) s.device->showCursor(show);
}

bool cursorIsShown() { return state().cursorShown; }

std::intptr_t packPoint(int x, int y) {
  // x goes into the low 16 bits and y into the high 16. The casts keep a negative x from spilling
  // into y: (-1, 2) packs to 0x0002FFFF.
  std::uint32_t packed = static_cast<std::uint16_t>(x) | (static_cast<std::uint32_t>(static_cast<std::uint16_t>(y)) << 16);
  return static_cast<std::intptr_t>(packed);
}

std::intptr_t packKeyData(bool altDown, bool wasDown, bool released) {
  std::uint32_t data = 1;  // repeat count
  if (altDown) data |= kKeyAltDown;
  if (wasDown) data |= kKeyWasDown;
  if (released) data |= kKeyReleased;
  return static_cast<std::intptr_t>(data);
}

bool presentFrame(const std::uint32_t* pixels, int width, int height, int pitch) {
  VideoState& s = state();
  // The pitch counts pixels, so a value below the width would make rows overlap.
  if (!s.device || !s.window || !pixels || width <= 0 || height <= 0 || pitch < width) return false;
  if (!s.device->present(pixels, width, height, pitch)) return false;
  // Counts only the frames the device accepted.
  ++s.presented;
  return true;
}

std::uint64_t presentedFrames() { return state().presented; }

}  // namespace plat
