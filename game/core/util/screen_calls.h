#pragma once
// What the ending screens and the game menu call in the screen flow and the level lifecycle
// above them. The program's wiring fills the table once; an unset call does nothing.
#include "engine/sys/types.h"

struct cScreenCalls {
  void (*onComicsDone)(i32 number) = nullptr;
  void (*onWinScreenDone)() = nullptr;
  void (*onFinalScoresClosed)() = nullptr;
  void (*onBookClosed)(i32 mode) = nullptr;
  void (*exitToMainMenu)() = nullptr;
  void (*restartLevel)() = nullptr;
};

void SetScreenCalls(const cScreenCalls& calls);
const cScreenCalls& GetScreenCalls();
