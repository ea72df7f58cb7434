// The program entry: the engine shell with the game's own callbacks.
#include "engine/sys/sys_main.h"

int WinMain(const void* instance, const void*, const char*, int) {
  sysShell().instance = instance;
  return sysMain(GameCallbacks{GameInit, GameFrame, OnWindowMessage, GameShutdown});
}

int main(int, char**) {
  static const char kInstance = 0;
  return WinMain(&kInstance, nullptr, "", 1);
}
