/*
 * Supplies the graphics layer with one replaceable set of callbacks. The set is built from the
 * real shell and platform on first use, and grSetHost and grResetHost assign over the same object,
 * so a reference from grGetHost stays valid while its callbacks change. Some callbacks go back
 * through grGetHost, so a replaced callback also takes effect inside them.
 */
#include "engine/gr/gr_host.h"

#include <cstdio>
#include <cstdlib>

#include "engine/sys/log.h"
#include "engine/sys/sys.h"
#include "engine/sys/sys_main.h"
#include "platform/present.h"
#include "platform/video/video.h"
#include "platform/gr/soft_api.h"

namespace {

grHost& current() {
  static grHost host = grProgramHost();
  return host;
}

}  // namespace

grHost& grGetHost() { return current(); }
void grSetHost(grHost host) { current() = std::move(host); }
void grResetHost() { current() = grProgramHost(); }

namespace {

plat::WindowHandle windowOf(void* handle) {
  return static_cast<plat::WindowHandle>(reinterpret_cast<std::uintptr_t>(handle));
}

}  // namespace

grHost grProgramHost() {
  grHost h;
  // The integer window handle travels as a pointer; windowOf turns it back.
  h.engineWindow = [] { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(sysShell().window)); };
  h.windowHasFocus = [] { return sysShell().window != 0 && sysShell().active != 0; };
  h.setFullScreenFlag = [](int fs) { sysSetFullScreen(fs); };
  h.setWindowStyle = [](int) {};  // the style changes with the size, below
  h.sizeWindow = [](int xs, int ys, int fs) {
    plat::WindowHandle window = windowOf(grGetHost().engineWindow());
    plat::windowSetFullScreen(window, fs != 0, xs, ys);
    int screenW = 0, screenH = 0;
    // Centres only in windowed mode: 800 wide on a 1920 screen starts at x 560.
    if (fs == 0 && plat::screenSize(&screenW, &screenH)) plat::windowMove(window, (screenW - xs) / 2, (screenH - ys) / 2);
  };
  h.clientWidth = [] {
    plat::Rect r;
    return plat::windowGetRect(sysShell().window, &r) ? r.width : 0;
  };
  h.present = [](const std::uint32_t* px, int w, int hgt, int pitch) { return plat::presentFrame(px, w, hgt, pitch); };
  h.trace = [](const char* line) { std::fputs(line, stderr); };
  h.errorLog = [](const char* line) { logPrintf("%s", line); };
  h.messageBox = [](const char* text, const char* caption) { sysMessageBox(text, caption, 0); };
  h.exitProcess = [](int code) { std::exit(code); };
  h.library = [] {
    return plat::gr::createSoftwareApi([](const std::uint32_t* px, int w, int hgt, int pitch) {
      // Looked up for each picture, so a host installed after the library was created still
      // receives it.
      return grGetHost().present(px, w, hgt, pitch);
    });
  };
  return h;
}
