// The game's entry points called by the engine shell. The application flow (graphics,
// screens, frame loop) is built on top of these; until then the window stays empty.
#include "engine/sys/sys.h"

void GameInit() {}
bool GameFrame() { return false; }
void OnWindowMessage(u32, uintptr_t, intptr_t) {}
void GameShutdown() {}
