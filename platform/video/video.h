#pragma once
// The window-and-events facility: one window, a message queue of window messages, the system
// cursor. Back ends side by side: SDL2 (sdl/) and headless (headless/), chosen by videoInit.
#include <cstdint>

namespace plat {

// Window messages, numbered as the Windows messages of the same meaning.
enum : std::uint32_t {
  WM_NULL = 0x0000,
  WM_DESTROY = 0x0002,
  WM_SIZE = 0x0005,
  WM_CLOSE = 0x0010,
  WM_QUIT = 0x0012,
  WM_ERASEBKGND = 0x0014,
  WM_ACTIVATEAPP = 0x001C,
  WM_SETICON = 0x0080,
  WM_NCHITTEST = 0x0084,
  WM_NCMOUSEMOVE = 0x00A0,
  WM_KEYDOWN = 0x0100,
  WM_KEYUP = 0x0101,
  WM_CHAR = 0x0102,
  WM_SYSKEYDOWN = 0x0104,
  WM_SYSKEYUP = 0x0105,
  WM_SYSCHAR = 0x0106,
  WM_MOUSEMOVE = 0x0200,
  WM_LBUTTONDOWN = 0x0201,
  WM_LBUTTONUP = 0x0202,
  WM_LBUTTONDBLCLK = 0x0203,
  WM_RBUTTONDOWN = 0x0204,
  WM_RBUTTONUP = 0x0205,
  WM_RBUTTONDBLCLK = 0x0206,
  WM_MBUTTONDOWN = 0x0207,
  WM_MBUTTONUP = 0x0208,
  WM_MBUTTONDBLCLK = 0x0209,
  WM_MOUSEWHEEL = 0x020A,
  WM_IME_CHAR = 0x0286,
};

// wParam of WM_SIZE.
enum : std::uintptr_t { SIZE_RESTORED = 0, SIZE_MINIMIZED = 1, SIZE_MAXIMIZED = 2, SIZE_MAXHIDE = 4 };
// Results of WM_NCHITTEST.
enum : std::intptr_t { HTCLIENT = 1, HTCAPTION = 2 };
// Mouse-key flags in wParam of mouse messages.
enum : std::uintptr_t { MK_LBUTTON = 0x01, MK_RBUTTON = 0x02, MK_SHIFT = 0x04, MK_CONTROL = 0x08, MK_MBUTTON = 0x10 };
// lParam of key messages.
constexpr std::uint32_t kKeyAltDown = 1u << 29;
constexpr std::uint32_t kKeyWasDown = 1u << 30;
constexpr std::uint32_t kKeyReleased = 1u << 31;
// Wheel distance of one notch.
constexpr int kWheelDelta = 120;

using WindowHandle = std::uint32_t;  // 0 = none
using WindowProc = std::intptr_t (*)(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                                     std::intptr_t lParam);

struct Message {
  WindowHandle window = 0;
  std::uint32_t message = WM_NULL;
  std::uintptr_t wParam = 0;
  std::intptr_t lParam = 0;
};

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
};

struct WindowDesc {
  const char* titleUtf8 = "";
  int x = 0, y = 0;                  // position
  int clientWidth = 0, clientHeight = 0;
  bool fullScreen = false;           // borderless, desktop-sized; frames are scaled to fit
  WindowProc proc = nullptr;
};

// A window icon: width x height pixels, 0xAARRGGBB, rows top down (lParam of WM_SETICON).
struct Icon {
  int width = 0, height = 0;
  const std::uint32_t* pixels = nullptr;
};

enum class VideoBackend { Auto, Sdl, Headless };
enum class ShowCommand { Normal, Minimized, Restored };

// Auto: headless when isHeadless() (messagebox.h), else SDL. False when no display is usable.
bool videoInit(VideoBackend backend = VideoBackend::Auto);
void videoQuit();
bool videoIsHeadless();

// The desktop size of the main screen.
bool screenSize(int* width, int* height);

// One window at a time. Returns 0 when it cannot be created.
WindowHandle windowCreate(const WindowDesc& desc);
// Sends WM_DESTROY, then closes the window.
void windowDestroy(WindowHandle window);
WindowHandle windowCurrent();
void windowShow(WindowHandle window, ShowCommand command);
bool windowIsMinimized(WindowHandle window);
bool windowGetRect(WindowHandle window, Rect* rect);
// Switches between the framed style at the client size and full screen.
void windowSetFullScreen(WindowHandle window, bool fullScreen, int clientWidth, int clientHeight);
// Moves a window's client area to (x, y) on the screen; the size stays.
void windowMove(WindowHandle window, int x, int y);
// Thread-safe: the window is shown minimised and restored from the next queue check.
void windowRequestShow();

// The message queue of the main thread.
bool peekMessage(Message* out, bool remove);
// Blocks until a message is queued.
void waitMessage();
// Thread-safe.
void postMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);
void postQuitMessage(int exitCode);
std::intptr_t sendMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);
// Characters already arrive as their own messages, so translation has nothing to add.
inline void translateMessage(const Message&) {}
std::intptr_t dispatchMessage(const Message& message);
std::intptr_t defWindowProc(WindowHandle window, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);

void cursorShow(bool show);
bool cursorIsShown();

// Key and mouse data packing.
std::intptr_t packPoint(int x, int y);
std::intptr_t packKeyData(bool altDown, bool wasDown, bool released);

}  // namespace plat
