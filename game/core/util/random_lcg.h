#pragma once
// Random generators of the C runtime's linear congruential kind (15-bit values) with integer,
// range and float draws. Two exist. RandomLcg () is the game's: drawn only by level-load steps
// and model-step logic, in a fixed order, and stored by a recording so that a playback repeats
// exactly. PresentationRandom () serves everything else that draws (drawing, widgets, effects
// the interface starts, screen shakes, audio choices): seeded once at start-up, never recorded.
// A part that only shows things takes a cRandomLcg& and is handed either.
#include <atomic>

#include "engine/sys/types.h"

class cRandomLcg {
public:
  constexpr explicit cRandomLcg(u32 state) : state_(state) {}
  cRandomLcg(const cRandomLcg&) = delete;
  cRandomLcg& operator=(const cRandomLcg&) = delete;

  void Seed(u32 state);
  u32 State() const;
  // One step: state = state * 214013 + 2531011; returns (state >> 16) & 0x7FFF.
  i32 Next();
  // 0..n-1 (value * n / 32768).
  i32 RandInt(i32 n);
  // lo..hi, both ends included.
  i32 RandRange(i32 lo, i32 hi);
  // [0, x).
  f32 RandFloat(f32 x);

private:
  // Atomic only so that the level-loading thread and the main thread never tear the state.
  std::atomic<u32> state_;
};

// The game's generator.
cRandomLcg& RandomLcg();
// The generator of what is only shown or heard.
cRandomLcg& PresentationRandom();

// The game generator's draws.
void RandomLcgSeed(u32 state);
u32 RandomLcgState();
i32 RandomLcgNext();
i32 RandInt(i32 n);
i32 RandRange(i32 lo, i32 hi);
f32 RandFloat(f32 x);
