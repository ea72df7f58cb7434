#pragma once
// Running the game in the shell's message loop.
#include "engine/sys/sys.h"

// GameInit, the running flag, the message loop (when there is a window), GameShutdown.
void sysRunGame(const GameCallbacks& game);
// Takes and dispatches messages, runs a frame when none are waiting, until the quit message.
void sysMessageLoop();
