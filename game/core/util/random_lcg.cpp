/*
 * Implements the generator and its two separate instances. The integer, range and float draws each
 * take exactly one step through Next, so the number and order of calls determine the sequence. The
 * free functions work on the game's instance.
 */
#include "game/core/util/random_lcg.h"

#include <cmath>

namespace {
constexpr u32 kMultiplier = 214013u;
constexpr u32 kIncrement = 2531011u;

// Initialised at compile time, so start-up code in other files can draw at once.
constinit cRandomLcg g_game{1};
constinit cRandomLcg g_presentation{1};
}  // namespace

void cRandomLcg::Seed(u32 state) { state_.store(state, std::memory_order_relaxed); }

u32 cRandomLcg::State() const { return state_.load(std::memory_order_relaxed); }

i32 cRandomLcg::Next() {
  u32 old = state_.load(std::memory_order_relaxed);
  u32 next;
  // A failed exchange reloads old and the step is computed again, so two threads never consume the
  // same step.
  do {
    next = old * kMultiplier + kIncrement;
  } while (!state_.compare_exchange_weak(old, next, std::memory_order_relaxed));
  return i32((next >> 16) & 0x7FFFu);
}

// Widened to 64 bits because the product can exceed 32. A draw of 16384 with n = 10 gives 5.
i32 cRandomLcg::RandInt(i32 n) { return i32(i64(Next()) * n / 32768); }

i32 cRandomLcg::RandRange(i32 lo, i32 hi) {
  const f32 f = f32(f64(Next()) / 32767.0);
  const f32 r = f * f32(hi - lo);
  return lo + i32(std::nearbyint(r));
}

f32 cRandomLcg::RandFloat(f32 x) {
  const f32 scaled = f32(Next()) * x;
  return scaled * (1.0f / 32768.0f);
}

cRandomLcg& RandomLcg() { return g_game; }
cRandomLcg& PresentationRandom() { return g_presentation; }

void RandomLcgSeed(u32 state) { g_game.Seed(state); }
u32 RandomLcgState() { return g_game.State(); }
i32 RandomLcgNext() { return g_game.Next(); }
i32 RandInt(i32 n) { return g_game.RandInt(n); }
i32 RandRange(i32 lo, i32 hi) { return g_game.RandRange(lo, hi); }
f32 RandFloat(f32 x) { return g_game.RandFloat(x); }
