#pragma once
// What the graphics layer needs from the shell and the platform: the engine window, its size and
// style, the presented picture, the error outputs and the graphics library. The program's host
// talks to the real shell; tests install their own.
#include <functional>

#include "engine/sys/types.h"
#include "platform/gr/device.h"

struct grHost {
  std::function<void*()> engineWindow;                  // null: no window
  std::function<bool()> windowHasFocus;
  std::function<void(int fullScreen)> setFullScreenFlag;  // the flag sysIsFullScreen reports
  std::function<void(int fullScreen)> setWindowStyle;
  // Client area xs x ys; windowed: centred and not topmost; full screen: the whole desktop.
  std::function<void(int xs, int ys, int fullScreen)> sizeWindow;
  std::function<int()> clientWidth;
  plat::gr::PresentSink present;
  std::function<void(const char* line)> trace;
  std::function<void(const char* line)> errorLog;
  std::function<void(const char* text, const char* caption)> messageBox;
  std::function<void(int code)> exitProcess;  // does not return in the program
  // "Loading the library": empty when there is none.
  plat::gr::ApiFactory library;
};

// The host in use; grSetHost replaces it (tests), grResetHost restores the program's.
grHost& grGetHost();
void grSetHost(grHost host);
void grResetHost();
// The program's host.
grHost grProgramHost();
