// Xlib ends the program when its connection breaks, unless its I/O error handler and the
// connection's exit handler return, and when a request fails, unless its error handler returns.
// These handlers are set here; Xlib is the one SDL has loaded, reached by name, so nothing links
// to it directly.
#include "platform/video/sdl/display_link.h"

#include <SDL_syswm.h>
#include <dlfcn.h>

#include <atomic>
#include <cstdio>

namespace plat {
namespace {

std::atomic<bool> g_lost{false};
Window g_window = 0;                // the watched window
XErrorHandler g_otherErrors = nullptr;  // the handler before ours, for every other error

using SetIOErrorHandler = XIOErrorHandler (*)(XIOErrorHandler);
using SetIOErrorExitHandler = void (*)(Display*, void (*)(Display*, void*), void*);
using SetErrorHandler = XErrorHandler (*)(XErrorHandler);

void lose(const char* why) {
  if (!g_lost.exchange(true)) std::fprintf(stderr, "%s: closing the window\n", why);
}

int onIOError(Display*) {
  lose("The display connection broke");
  return 0;
}

void onIOErrorExit(Display*, void*) { g_lost = true; }

// A request about the window fails once another client destroyed it (BadWindow, BadDrawable,
// or the GLX error of a buffer swap): the window is gone.
int onError(Display* display, XErrorEvent* error) {
  const bool windowGone = g_window != 0 && error->resourceid == g_window;
  if (windowGone) lose("The window was destroyed from outside");
  if (windowGone || g_lost) return 0;
  return g_otherErrors ? g_otherErrors(display, error) : 0;
}

}  // namespace

void displayLinkWatch(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (!xlib) return;
  auto setIOHandler = reinterpret_cast<SetIOErrorHandler>(dlsym(xlib, "XSetIOErrorHandler"));
  auto setExitHandler = reinterpret_cast<SetIOErrorExitHandler>(dlsym(xlib, "XSetIOErrorExitHandler"));
  auto setErrorHandler = reinterpret_cast<SetErrorHandler>(dlsym(xlib, "XSetErrorHandler"));
  // Without the exit handler (Xlib before 1.7) a broken connection still ends the program.
  if (setIOHandler && setExitHandler) {
    setIOHandler(onIOError);
    setExitHandler(info.info.x11.display, onIOErrorExit, nullptr);
  }
  if (setErrorHandler) {
    g_window = info.info.x11.window;
    XErrorHandler earlier = setErrorHandler(onError);
    if (earlier != onError) g_otherErrors = earlier;
  }
  dlclose(xlib);
}

bool displayLinkLost() { return g_lost; }

}  // namespace plat
