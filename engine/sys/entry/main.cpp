// The program entry: the engine shell with the game's own callbacks and hooks.
#include "engine/sys/sys_main.h"
#include "game/core/app/app_flow.h"
#include "game/core/app/game_sound.h"
#include "game/core/level/level_lifecycle.h"

namespace {

// What the application callbacks call in the game: one set for the whole run.
cAppFlow gameFlow() {
  cAppFlow flow;
  flow.initGameSound = InitGameSound;
  flow.loadLevelNow = LoadLevelNow;
  return flow;
}

}  // namespace

int WinMain(const void* instance, const void*, const char*, int) {
  sysShell().instance = instance;
  SetAppFlow(gameFlow());
  return sysMain(GameCallbacks{GameInit, GameFrame, OnWindowMessage, GameShutdown});
}

int main(int, char**) {
  static const char kInstance = 0;
  return WinMain(&kInstance, nullptr, "", 1);
}
