/*
 * Runs the game's frames between its init and shutdown callbacks, with waiting messages handled
 * before each frame.
 */
#include "engine/sys/loop.h"

#include "engine/sys/joystick.h"
#include "engine/sys/subsystems.h"
#include "engine/sys/sys_main.h"
#include "platform/clock.h"

void sysMessageLoop() {
  SysShell& s = sysShell();
  plat::Message m;
  for (;;) {
    if (plat::peekMessage(&m, true)) {
      if (m.message == plat::WM_QUIT) return;
      plat::translateMessage(m);
      plat::dispatchMessage(m);
      continue;
    }
    // An inactive window blocks until a message comes, unless alwaysActive is set: then frames go
    // on, each after a 100 ms sleep.
    if (!s.active) {
      if (!s.alwaysActive) {
        plat::waitMessage();
        continue;
      }
      plat::clockSleep(100);
    }
    joyPoll();
    sysCallSndUpdate(0);
    if (s.game.frame && s.game.frame()) plat::sendMessage(s.window, plat::WM_CLOSE, 0, 0);
  }
}

void sysRunGame(const GameCallbacks& game) {
  SysShell& s = sysShell();
  s.game = game;
  if (game.init) game.init();
  s.running = 1;
  if (!s.name.empty()) sysMessageLoop();
  if (game.shutdown) game.shutdown();
  s.running = 0;
}
