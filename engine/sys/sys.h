#pragma once
// The engine shell: start, the window and its procedure, the loop, the end, and its services.
#include "engine/sys/types.h"

// The game's entry points, called by the shell (the game's own functions of these names).
struct GameCallbacks {
  void (*init)();
  bool (*frame)();
  void (*onWindowMessage)(u32 code, uintptr_t wParam, intptr_t lParam);
  void (*shutdown)();
};

void GameInit();
bool GameFrame();
void OnWindowMessage(u32 code, uintptr_t wParam, intptr_t lParam);
void GameShutdown();

int sysInit();
void sysDone();

// Shell services for the game.
void sysSetIcon(const void* icon, int type);
int sysIsFullScreen();
// The program's exit status once the game has ended (0 unless set): a game that cannot do what
// it was started for ends as a failure.
void sysSetExitStatus(int status);
void sysShowCursor(int show);
int sysIsDebug();
void sysSetDebug(int debug);
// Both texts are 8-bit; returns the box result. Never blocks when headless.
int sysMessageBox(const char* text, const char* caption, u32 flags);
