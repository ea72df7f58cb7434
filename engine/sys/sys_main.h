#pragma once
// The shell's process-wide state and its start and end steps, shared by start-up, the window
// procedure and the loop. Owned by sys_main.cpp.
#include <string>

#include "engine/sys/sys.h"
#include "platform/video/video.h"

// The settings of game.ini [main] (the window keys with the user's profgame.ini first).
struct SysConfig {
  std::string name;  // 8-bit, kept whole
  i32 xs = 0, ys = 0, x = 0, y = 0;
  i32 iniXs = 0, iniYs = 0;  // game.ini's own size: what an out-of-range user size falls back to
  i32 fullScreen = 0;
  i32 alwaysActive = 0;
  i32 minimize = 0;
  i32 debug = 0;
};

struct SysShell {
  const void* instance = nullptr;
  std::string name;          // the configured name, 8-bit
  std::u16string windowName;  // the same, widened byte by byte: class name and title
  plat::WindowHandle window = 0;
  i32 xs = 0, ys = 0, x = 0, y = 0;
  i32 fullScreen = 0;
  i32 alwaysActive = 0;
  i32 minimize = 0;  // > 0 minimise on deactivation; -1 minimised by that rule; else off
  i32 active = 1;
  u8 running = 0;          // set once GameInit returned; until then no message reaches the game
  i8 systemCursor = 1;     // 1 = shown
  i32 frameCursor = 0;     // 1 while shown because the pointer is over the frame
  int exitStatus = 0;      // what sysMain returns after the game's end (sysSetExitStatus)
  GameCallbacks game{};
};

SysShell& sysShell();
// The graphics start records the mode it set up.
void sysSetFullScreen(i32 fullScreen);
// Back to the values before start (tests).
void sysResetShell();

int WinMain(const void* instance, const void* previous, const char* commandLine, int show);
// The program after WinMain kept the instance: sysInit, sysRunGame, sysDone; the exit code.
int sysMain(const GameCallbacks& game);

SysConfig sysReadConfig();
// What is wrong with game.ini in the current folder (missing, unreadable, empty, no [main]
// section), naming the file; empty when it can be used.
std::string sysCheckGameIni();
// A position outside [0, screen) centres the window: (screen - size) / 2.
i32 sysCentre(i32 position, i32 size, i32 screen);
// A client size outside 1..screen falls back to the given one when that fits, else to the
// nearest size that fits; the correction is logged. A screen of 0 (unknown) checks nothing.
i32 sysFitSize(const char* key, i32 size, i32 fallback, i32 screen);
// The position after centring (sysCentre), moved so that the whole window lies on the screen;
// a move is logged.
i32 sysFitPosition(const char* key, i32 position, i32 size, i32 screen);

enum SysOpenResult : int { kSysOpened = 0, kSysOtherInstance = 1, kSysNoWindow = -1, kSysNoDisplay = -2 };
// sysInit's window steps with a configuration read before: the window's size and place fitted
// to the desktop, then the window. kSysNoDisplay when no display could be used.
int sysOpenWindow(const SysConfig& config);
// sysDone's window steps after the settings are saved: joystick, window, cursor.
void sysCloseWindow();
