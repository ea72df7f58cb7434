#pragma once
// The millisecond clock that paces the game.
#include "engine/sys/types.h"

void timerInit();
void timerDone();
// Milliseconds since timerInit.
float timerGetTime();
// Milliseconds since the previous call (or timerInit); never negative.
float timerGetDelta();
