/*
 * Owns the cursor, the interface root and the marker through file-level pointers, which the
 * getters lend out without passing on ownership. Creation first takes down what an earlier call
 * left, so a repeated call replaces the objects.
 */
#include "game/ui/cursor/game_interface.h"

#include <new>

#include "engine/sys/sys.h"
#include "engine/ui/ui_wnd.h"
#include "game/ui/cursor/mouse_cursor.h"
#include "game/ui/interface/interface_root.h"

namespace {

cMouseCursor* gMouseCursor = nullptr;
UIWnd* gInterfaceRoot = nullptr;
GameInterfaceSentinel* gSentinel = nullptr;

}  // namespace

void CreateGameInterface() {
  DestroyGameInterface();
  gMouseCursor = new (std::nothrow) cMouseCursor;
  gAppCursor = gMouseCursor;
  sysShowCursor(0);
  gInterfaceRoot = CreateInterfaceRoot();
  gSentinel = new (std::nothrow) GameInterfaceSentinel;
}

void DestroyGameInterface() {
  if (gMouseCursor) {
    gMouseCursor->hidden = 1;
    sysShowCursor(1);
    // Cleared before the delete so that it doesn't dangle, and only if another cursor hasn't taken
    // its place.
    if (gAppCursor == gMouseCursor) gAppCursor = nullptr;
    delete gMouseCursor;
    gMouseCursor = nullptr;
  }
  delete gInterfaceRoot;
  gInterfaceRoot = nullptr;
  delete gSentinel;
  gSentinel = nullptr;
}

cMouseCursor* GetMouseCursor() { return gMouseCursor; }

UIWnd* GetInterfaceRoot() { return gInterfaceRoot; }

GameInterfaceSentinel* GetGameInterfaceSentinel() { return gSentinel; }
