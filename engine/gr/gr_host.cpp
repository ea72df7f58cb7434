#include "engine/gr/gr_host.h"

#include <cstdio>
#include <cstdlib>

#include "engine/sys/sys.h"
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

grHost grProgramHost() {
  grHost h;
  static int windowToken = 0;
  static int fullScreenFlag = 0;
  h.engineWindow = [] { return static_cast<void*>(&windowToken); };
  h.windowHasFocus = [] { return true; };
  h.setFullScreenFlag = [](int fs) { fullScreenFlag = fs; };
  h.setWindowStyle = [](int) {};
  h.sizeWindow = [](int, int, int) {};
  h.clientWidth = [] { return 0; };
  h.present = [](const std::uint32_t*, int, int, int) { return true; };
  h.trace = [](const char* line) { std::fputs(line, stderr); };
  h.errorLog = [](const char* line) { std::fputs(line, stderr); };
  h.messageBox = [](const char* text, const char* caption) { sysMessageBox(text, caption, 0); };
  h.exitProcess = [](int code) { std::exit(code); };
  h.library = [] {
    return plat::gr::createSoftwareApi([](const std::uint32_t* px, int w, int hgt, int pitch) {
      return grGetHost().present(px, w, hgt, pitch);
    });
  };
  return h;
}
