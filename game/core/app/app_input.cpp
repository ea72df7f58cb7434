// Input from the shell to the current screen, and the Alt+Enter switch.
#include "engine/sys/sys.h"
#include "engine/sys/user.h"
#include "engine/ui/ui_wnd.h"
#include "game/core/app/app.h"
#include "game/core/util/app_cursor.h"
#include "game/core/util/app_screen.h"
#include "game/core/players/player_list.h"

namespace {

constexpr u32 kCodeKeyDown = 256, kCodeKeyUp = 257, kCodeChar = 258, kCodeMouseMove = 512;

}  // namespace

// Only asks for the switch; RenderFrame carries it out at the start of the next drawn frame.
// Without players there is no profile to store the choice in.
void ToggleFullscreen() {
  if (gPlayerList.Count() == 0) {
    RequestFullscreenSwitch();
    return;
  }
  cPlayerProfile& profile = gPlayerList.Profile();
  profile.fullScreen = profile.fullScreen ? 0 : 1;
  // The flag has just been flipped. If it now equals the window's real mode there is nothing to
  // switch, and the setting is not written either.
  if (profile.fullScreen == (sysIsFullScreen() & 1)) return;
  RequestFullscreenSwitch();
  profGameSetInt("main", "fullscreen", profile.fullScreen);
}

void ForwardWindowMessage(u32 code, uintptr_t p1, intptr_t p2) {
  UIWnd* root = GetScreenRoot();
  if (!root) return;
  const u32 key = static_cast<u32>(p1), data = static_cast<u32>(p2);
  switch (code) {
    case kCodeKeyDown:
      // The shift state is updated before the key is passed on, so the screen's handler already
      // sees the new state.
      if (key == kUIKeyShift) uiSetShiftHeld(true);
      if (key == kUIKeyEnter && (data & kUIKeyAltBit)) {
        ToggleFullscreen();
        // Alt+Enter is used up here: the screen gets no key-down for it.
        return;
      }
      root->OnKeyDown(key, data);
      break;
    case kCodeKeyUp:
      if (key == kUIKeyShift) uiSetShiftHeld(false);
      root->OnKeyUp(key, data);
      break;
    case kCodeChar:
      root->OnChar(key, data);
      break;
    case kCodeMouseMove:
      // The cursor may not exist yet. It is moved before the screen's handler runs, so both work
      // with the same position.
      if (gAppCursor) {
        gAppCursor->x = uiPointX(data);
        gAppCursor->y = uiPointY(data);
      }
      root->OnMouseMove(key, data);
      break;
    default:
      break;
  }
}
