/*
 * Turns window messages into the engine's own codes for the game's onWindowMessage callback, and
 * keeps the activation, cursor and position fields of the shared SysShell up to date. Mouse
 * buttons are sorted out first and a switch handles the rest; what does not return early ends in
 * the default window procedure. Both activation and size messages lead to sysSetActive, which
 * minimises the window and pauses sound.
 */
#include "engine/sys/wndproc.h"

#include "engine/sys/keywords.h"
#include "engine/sys/subsystems.h"
#include "engine/sys/sys_main.h"

namespace {

// Drops the message unless the shell is running and the game has set a callback.
void toGame(u32 code, uintptr_t wParam, intptr_t lParam) {
  SysShell& s = sysShell();
  if (s.running && s.game.onWindowMessage) s.game.onWindowMessage(code, wParam, lParam);
}

// Mouse buttons reach the game as the key codes 1 (left), 2 (right) and 4 (middle).
bool mouseButton(u32 message, u32* code, uintptr_t* key) {
  using namespace plat;
  switch (message) {
    // A double click arrives in place of the second button-down message, so it must count as a
    // press too.
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: *code = kSysCodeKeyDown; *key = 1; return true;
    case WM_LBUTTONUP: *code = kSysCodeKeyUp; *key = 1; return true;
    case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK: *code = kSysCodeKeyDown; *key = 2; return true;
    case WM_RBUTTONUP: *code = kSysCodeKeyUp; *key = 2; return true;
    case WM_MBUTTONDOWN: case WM_MBUTTONDBLCLK: *code = kSysCodeKeyDown; *key = 4; return true;
    case WM_MBUTTONUP: *code = kSysCodeKeyUp; *key = 4; return true;
    default: return false;
  }
}

// Typed characters: keywords first; a matching keyword keeps its last character from the game.
intptr_t onChar(plat::WindowHandle window, u32 message, uintptr_t wParam, intptr_t lParam) {
  if (wParam == 0xFFFF) return 1;
  sysTypeChar(static_cast<u32>(wParam));
  if (!sysRunTypedKeyword()) toGame(kSysCodeChar, wParam, lParam);
  return plat::defWindowProc(window, message, wParam, lParam);
}

void onDestroy(plat::WindowHandle window) {
  SysShell& s = sysShell();
  plat::Rect r;
  // A full-screen rectangle must not replace the remembered position of the window.
  if (plat::windowGetRect(window, &r) && !s.fullScreen) {
    s.x = r.x;
    s.y = r.y;
  }
  plat::postQuitMessage(0);
}

}  // namespace

// A positive minimize asks for minimising on deactivation. It then becomes -1, so a second
// deactivation does not minimise again, and the next activation sets it back to 1. Zero stays
// zero.
void sysSetActive(bool active) {
  SysShell& s = sysShell();
  if (active) {
    s.active = 1;
    if (s.minimize == -1) s.minimize = 1;
  } else {
    s.active = 0;
    if (s.minimize > 0) {
      plat::windowShow(s.window, plat::ShowCommand::Minimized);
      // active is read again after the window call: if it has become 1 meanwhile, minimize stays
      // positive.
      if (s.active != 1) s.minimize = -1;
    }
  }
  sysCallSndPauseAll(s.active);
}

intptr_t sysWndProc(plat::WindowHandle window, u32 message, uintptr_t wParam, intptr_t lParam) {
  using namespace plat;
  SysShell& s = sysShell();
  u32 code = 0;
  uintptr_t key = 0;
  if (mouseButton(message, &code, &key)) {
    toGame(code, key, lParam);
    return defWindowProc(window, message, wParam, lParam);
  }
  switch (message) {
    case WM_MOUSEMOVE:
      toGame(kSysCodeMouseMove, wParam, lParam);
      break;
    case WM_MOUSEWHEEL:
      toGame(kSysCodeWheel, wParam, lParam);
      break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      toGame(kSysCodeKeyDown, wParam, lParam);
      // Alt alone must not open the system menu.
      if (message == WM_SYSKEYDOWN && wParam == 18) return 0;
      break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      toGame(kSysCodeKeyUp, wParam, lParam);
      break;
    case WM_CHAR:
      return onChar(window, message, wParam, lParam);
    case WM_IME_CHAR:
      toGame(kSysCodeChar, wParam, lParam);
      break;
    case WM_NCHITTEST:
      // Hides only a cursor that WM_NCMOUSEMOVE showed over the frame, which frameCursor records.
      if (s.frameCursor == 1) {
        sysShowCursor(0);
        s.frameCursor = 0;
      }
      toGame(kSysCodeNone, 3, 1);
      break;
    case WM_NCMOUSEMOVE:
      if (!s.systemCursor) {
        sysShowCursor(1);
        s.frameCursor = 1;
      }
      toGame(kSysCodeNone, 3, 0);
      break;
    case WM_ACTIVATEAPP:
      toGame(kSysCodeActivate, wParam, lParam);
      sysSetActive(wParam == 1 || wParam == 2);
      return 0;
    case WM_SIZE:
      sysSetActive(wParam != SIZE_MINIMIZED && wParam != SIZE_MAXHIDE);
      break;
    case WM_ERASEBKGND:
      // Returning here keeps the default procedure from filling the window with its background
      // brush.
      return 0;
    case WM_DESTROY:
      onDestroy(window);
      break;
    default:
      break;
  }
  return defWindowProc(window, message, wParam, lParam);
}
