// The program entry: the engine shell with the game's own callbacks.
#include "engine/sys/sys_main.h"
#include "game/core/app/app_flow.h"
#include "game/core/level/level_lifecycle.h"

namespace {

// The game's parts that the application callbacks reach through the flow hooks.
void installAppFlow() {
  cAppFlow flow = GetAppFlow();
  flow.loadLevelNow = LoadLevelNow;
  SetAppFlow(flow);
}

}  // namespace

int WinMain(const void* instance, const void*, const char*, int) {
  sysShell().instance = instance;
  installAppFlow();
  return sysMain(GameCallbacks{GameInit, GameFrame, OnWindowMessage, GameShutdown});
}

int main(int, char**) {
  static const char kInstance = 0;
  return WinMain(&kInstance, nullptr, "", 1);
}
