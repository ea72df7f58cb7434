#pragma once
// The one program-wide random generator of game logic (the C runtime's linear congruential
// constants, 15-bit values). A recording stores its state so that a playback repeats exactly.
// Drawn by game logic only, never while drawing.
#include "engine/sys/types.h"

void RandomLcgSeed(u32 state);
u32 RandomLcgState();
// One step: state = state * 214013 + 2531011; returns (state >> 16) & 0x7FFF.
i32 RandomLcgNext();

// 0..n-1 (value * n / 32768).
i32 RandInt(i32 n);
// lo..hi, both ends included.
i32 RandRange(i32 lo, i32 hi);
// [0, x).
f32 RandFloat(f32 x);
