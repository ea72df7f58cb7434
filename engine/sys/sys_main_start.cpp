// The engine start and end: services in their order, the configuration, the window.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/sys/crash.h"
#include "engine/sys/ini.h"
#include "engine/sys/joystick.h"
#include "engine/sys/loop.h"
#include "engine/sys/pack.h"
#include "engine/sys/str.h"
#include "engine/sys/subsystems.h"
#include "engine/sys/sys_main.h"
#include "engine/sys/timer.h"
#include "engine/sys/trig.h"
#include "engine/sys/user.h"
#include "platform/fs.h"
#include "platform/messagebox.h"

namespace {

constexpr const char* kGameIni = "game.ini";
constexpr const char* kMain = "main";
constexpr const char* kNoDisplay = "No display found: set DISPLAY or run headless with SDL_VIDEODRIVER=dummy";

void printLine(const std::string& text) {
  std::fprintf(stderr, "%s\n", text.c_str());
  std::fflush(stderr);
}

// Ends the start-up with the message in a box, which goes to stderr when it cannot be shown, and
// on stderr beside a shown box; a failed start is not a success.
[[noreturn]] void sysFatalStart(const std::string& text) {
  if (sysMessageBox(text.c_str(), "Error", 0) != plat::kMessageBoxPrinted) printLine(text);
  std::exit(EXIT_FAILURE);
}

// Without a display there is no box to show: the message goes to stderr alone.
[[noreturn]] void sysFatalNoDisplay() {
  printLine(kNoDisplay);
  std::exit(EXIT_FAILURE);
}

bool hasSection(const char* file, const char* wanted) {
  std::vector<char> names(64 * 1024, '\0');
  iniGetSections(file, names.data(), static_cast<int>(names.size()));
  for (const char* name = names.data(); *name; name += std::strlen(name) + 1)
    if (strEqualNoCase(name, wanted)) return true;
  return false;
}

}  // namespace

std::string sysCheckGameIni() {
  const std::string path = plat::fsResolvePath(kGameIni);
  const std::string shown = plat::fsAbsolutePath(path);
  std::string problem = plat::fsReadableFileProblem(path);
  if (problem.empty() && !hasSection(path.c_str(), kMain)) problem = "no [main] section";
  return problem.empty() ? problem : shown + ": " + problem;
}

SysConfig sysReadConfig() {
  SysConfig c;
  c.name = iniGetString(kGameIni, kMain, "name", "");
  profGameGetInt(kMain, "xs", &c.xs);
  profGameGetInt(kMain, "ys", &c.ys);
  profGameGetInt(kMain, "x", &c.x);
  profGameGetInt(kMain, "y", &c.y);
  profGameGetInt(kMain, "FullScreen", &c.fullScreen);
  c.iniXs = iniGetInt(kGameIni, kMain, "xs", 0);
  c.iniYs = iniGetInt(kGameIni, kMain, "ys", 0);
  c.alwaysActive = iniGetInt(kGameIni, kMain, "AlwaysActive", 0);
  c.minimize = iniGetInt(kGameIni, kMain, "Minimize", 0);
  c.debug = iniGetInt(kGameIni, kMain, "debug", 0);
  return c;
}

int sysInit() {
  if (std::string problem = sysCheckGameIni(); !problem.empty()) sysFatalStart(problem);
  packInit();
  timerInit();
  sysInitTrigTables();
  crashInit("dump", "", "0.0");
  const SysConfig config = sysReadConfig();
  // Without a display nothing runs and nothing is written to the user folder.
  if (!config.name.empty() && !plat::videoInit()) sysFatalNoDisplay();
  sysCreateUserFolder();
  int result = sysOpenWindow(config);
  if (result == kSysNoDisplay) sysFatalNoDisplay();
  if (result == kSysNoWindow) sysFatalStart("Window not created");
  if (result == kSysOtherInstance)
    printLine("Another copy of " + config.name + " is already running (name=" + config.name + " in game.ini)");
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
  // Another copy runs the name: this start did not run the game.
  if (sysInit() == kSysOtherInstance) return EXIT_FAILURE;
  sysRunGame(game);
  sysDone();
  return sysShell().exitStatus;
}
