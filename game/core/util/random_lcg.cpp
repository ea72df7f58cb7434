#include "game/core/util/random_lcg.h"

#include <atomic>
#include <cmath>

namespace {
constexpr u32 kMultiplier = 214013u;
constexpr u32 kIncrement = 2531011u;

// Atomic only so that the level-loading thread and the main thread never tear the state.
std::atomic<u32> g_state{1};
}  // namespace

void RandomLcgSeed(u32 state) { g_state.store(state, std::memory_order_relaxed); }

u32 RandomLcgState() { return g_state.load(std::memory_order_relaxed); }

i32 RandomLcgNext() {
  u32 old = g_state.load(std::memory_order_relaxed);
  u32 next;
  do {
    next = old * kMultiplier + kIncrement;
  } while (!g_state.compare_exchange_weak(old, next, std::memory_order_relaxed));
  return i32((next >> 16) & 0x7FFFu);
}

i32 RandInt(i32 n) { return i32(i64(RandomLcgNext()) * n / 32768); }

i32 RandRange(i32 lo, i32 hi) {
  const f32 f = f32(f64(RandomLcgNext()) / 32767.0);
  const f32 r = f * f32(hi - lo);
  return lo + i32(std::nearbyint(r));
}

f32 RandFloat(f32 x) {
  const f32 scaled = f32(RandomLcgNext()) * x;
  return scaled * (1.0f / 32768.0f);
}
