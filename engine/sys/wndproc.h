#pragma once
// The window procedure of the engine's window.
#include "engine/sys/types.h"
#include "platform/video/video.h"

// Engine codes handed to the game.
enum : u32 {
  kSysCodeNone = 0,
  kSysCodeActivate = 28,
  kSysCodeKeyDown = 256,
  kSysCodeKeyUp = 257,
  kSysCodeChar = 258,
  kSysCodeMouseMove = 512,
  kSysCodeWheel = 522,
};

intptr_t sysWndProc(plat::WindowHandle window, u32 message, uintptr_t wParam, intptr_t lParam);
// The activation rule: active flag, minimise on deactivation, pausing sound.
void sysSetActive(bool active);
