// The shell's state, its window steps and its services for the game.
#include "engine/sys/sys_main.h"

#include "engine/sys/joystick.h"
#include "engine/sys/log.h"
#include "engine/sys/str.h"
#include "engine/sys/wndproc.h"
#include "platform/instance.h"
#include "platform/joystick.h"

namespace {

SysShell g_shell;
plat::SingleInstance g_instance;

void applyConfig(const SysConfig& c) {
  SysShell& s = g_shell;
  s.name = c.name;
  s.windowName.clear();
  // Going through unsigned char keeps bytes from 0x80 up from turning negative: 0xE9 becomes
  // U+00E9, not U+FFE9.
  for (unsigned char ch : s.name) s.windowName += static_cast<char16_t>(ch);
  s.xs = c.xs;
  s.ys = c.ys;
  s.x = c.x;
  s.y = c.y;
  s.fullScreen = c.fullScreen;
  s.alwaysActive = c.alwaysActive;
  s.minimize = c.minimize;
  sysSetDebug(c.debug);
}

}  // namespace

SysShell& sysShell() { return g_shell; }

void sysResetShell() {
  // The instance is held outside SysShell, so resetting the struct alone would not release it.
  g_instance.release();
  g_shell = SysShell{};
}

i32 sysCentre(i32 position, i32 size, i32 screen) {
  // Position -1 with size 800 on a screen of 1920 gives 560.
  if (position < 0 || position >= screen) return (screen - size) / 2;
  return position;
}

i32 sysFitSize(const char* key, i32 size, i32 fallback, i32 screen) {
  if (screen <= 0 || (size >= 1 && size <= screen)) return size;
  // Tried in order: the fallback if it fits, 1 for a size below 1, else the screen. On a screen of
  // 1920 with fallback 0, size 3000 becomes 1920 and size 0 becomes 1.
  i32 fitted = fallback >= 1 && fallback <= screen ? fallback : size < 1 ? 1 : screen;
  logPrintf("Window %s=%d is outside 1..%d: %d used\n", key, size, screen, fitted);
  return fitted;
}

i32 sysFitPosition(const char* key, i32 position, i32 size, i32 screen) {
  const i32 centred = sysCentre(position, size, screen);
  if (screen <= 0) return centred;
  // Position 1500 with size 800 on a screen of 1920 moves to 1120.
  i32 fitted = centred > screen - size ? screen - size : centred;
  if (fitted < 0) fitted = 0;
  // Compared with the centred value, so centring alone is not logged.
  if (fitted != centred) logPrintf("Window %s=%d puts the window off the screen: %d used\n", key, centred, fitted);
  return fitted;
}

int sysOpenWindow(const SysConfig& config) {
  applyConfig(config);
  SysShell& s = g_shell;
  // An empty name means a run without a window: this succeeds before video is started, and sysDone
  // skips its window steps by the same test.
  if (s.name.empty()) return kSysOpened;
  if (!plat::videoInit()) return kSysNoDisplay;
  int screenWidth = 0, screenHeight = 0;
  if (!plat::screenSize(&screenWidth, &screenHeight)) screenWidth = screenHeight = 0;
  // Sizes come before positions, because the position checks use the fitted size.
  s.xs = sysFitSize("xs", s.xs, config.iniXs, screenWidth);
  s.ys = sysFitSize("ys", s.ys, config.iniYs, screenHeight);
  s.x = sysFitPosition("x", s.x, s.xs, screenWidth);
  s.y = sysFitPosition("y", s.y, s.ys, screenHeight);
  // Claimed before the window is created, so a second copy with the same name returns without
  // opening one.
  if (g_instance.acquire(s.name, [] { plat::windowRequestShow(); }) == plat::InstanceResult::Other)
    return kSysOtherInstance;
  // desc keeps only a pointer to this text, so it must live until windowCreate has returned.
  std::string title = strLatin1ToUtf8(s.name.c_str(), s.name.size());
  plat::WindowDesc desc;
  desc.titleUtf8 = title.c_str();
  desc.x = s.x;
  desc.y = s.y;
  desc.clientWidth = s.xs;
  desc.clientHeight = s.ys;
  // Only the lowest bit decides: 1 and 3 open full screen, 2 does not.
  desc.fullScreen = (s.fullScreen & 1) != 0;
  desc.proc = sysWndProc;
  s.window = plat::windowCreate(desc);
  if (!s.window) return kSysNoWindow;
  plat::windowShow(s.window, plat::ShowCommand::Normal);
  plat::cursorShow(true);
  joyInit(s.window);
  return kSysOpened;
}

void sysCloseWindow() {
  SysShell& s = g_shell;
  // Takes down what sysOpenWindow set up: joystick first, then the window while video still runs,
  // and the instance name last. Clearing the handle keeps a second call from destroying the window
  // again.
  joySetAbsent();
  plat::joystickQuit();
  if (s.window) plat::windowDestroy(s.window);
  s.window = 0;
  plat::videoQuit();
  g_instance.release();
}

void sysSetIcon(const void* icon, int type) {
  plat::sendMessage(g_shell.window, plat::WM_SETICON, static_cast<uintptr_t>(type), reinterpret_cast<intptr_t>(icon));
}

int sysIsFullScreen() { return g_shell.fullScreen; }

void sysSetFullScreen(i32 fullScreen) { g_shell.fullScreen = fullScreen; }

void sysSetExitStatus(int status) { g_shell.exitStatus = status; }

void sysShowCursor(int show) {
  // Reduced to 0 or 1 so that any nonzero show matches the stored state, and only a real change
  // reaches the platform.
  i8 wanted = show ? 1 : 0;
  if (wanted == g_shell.systemCursor) return;
  plat::cursorShow(wanted != 0);
  g_shell.systemCursor = wanted;
}
