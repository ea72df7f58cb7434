// The engine start and end: services in their order, the configuration, the window.
#include <cstdlib>

#include "engine/sys/crash.h"
#include "engine/sys/ini.h"
#include "engine/sys/joystick.h"
#include "engine/sys/loop.h"
#include "engine/sys/pack.h"
#include "engine/sys/subsystems.h"
#include "engine/sys/sys_main.h"
#include "engine/sys/timer.h"
#include "engine/sys/trig.h"
#include "engine/sys/user.h"

namespace {

constexpr const char* kGameIni = "game.ini";
constexpr const char* kMain = "main";

// Ends the start-up with a message; a failed start is not a success.
[[noreturn]] void sysFatalStart(const char* text) {
  sysMessageBox(text, "Error", 0);
  std::exit(EXIT_FAILURE);
}

}  // namespace

SysConfig sysReadConfig() {
  SysConfig c;
  c.name = iniGetString(kGameIni, kMain, "name", "");
  profGameGetInt(kMain, "xs", &c.xs);
  profGameGetInt(kMain, "ys", &c.ys);
  profGameGetInt(kMain, "x", &c.x);
  profGameGetInt(kMain, "y", &c.y);
  profGameGetInt(kMain, "FullScreen", &c.fullScreen);
  c.alwaysActive = iniGetInt(kGameIni, kMain, "AlwaysActive", 0);
  c.minimize = iniGetInt(kGameIni, kMain, "Minimize", 0);
  c.debug = iniGetInt(kGameIni, kMain, "debug", 0);
  return c;
}

int sysInit() {
  packInit();
  timerInit();
  sysInitTrigTables();
  sysCreateUserFolder();
  crashInit("dump", "", "0.0");
  int result = sysOpenWindow(sysReadConfig());
  if (result < 0) sysFatalStart("Window not created");
  return result;
}

void sysDone() {
  if (sysCallSndIsInit()) sysMessageBox("Program inited sound with sndInit()", "Program must deinited sound with sndDone()", 0);
  if (sysCallGrIsInit())
    sysMessageBox("Program inited graphics with grInit()", "Program must deinited graphics with grDone()", 0);
  SysShell& s = sysShell();
  if (!s.name.empty()) {
    joySetAbsent();
    {
      const IniSaveScope together;
      profGameSetInt(kMain, "FullScreen", s.fullScreen);
      profGameSetInt(kMain, "x", s.x);
      profGameSetInt(kMain, "y", s.y);
      profGameSetInt(kMain, "xs", s.xs);
      profGameSetInt(kMain, "ys", s.ys);
    }
    sysCloseWindow();
  }
  timerDone();
  packFree();
  iniFreeAll();
}

int sysMain(const GameCallbacks& game) {
  if (sysInit() == 1) return 0;
  sysRunGame(game);
  sysDone();
  return 0;
}
