// The program entry: the engine shell run with the game's own callbacks and hooks.
#include "engine/sys/sys_main.h"
#include "game/core/app/game_flow_install.h"

int WinMain(const void* instance, const void*, const char*, int) {
  sysShell().instance = instance;
  InstallGameFlow();
  return sysMain(GameCallbacks{GameInit, GameFrame, OnWindowMessage, GameShutdown});
}

int main(int, char**) {
  static const char kInstance = 0;
  return WinMain(&kInstance, nullptr, "", 1);
}
