/*
 * Produces the emitters' random numbers from one shared Mersenne Twister state. A seeding fills
 * the words and marks them used up, so the next draw regenerates the whole block before handing
 * out a word; later draws repeat that every 624 words. NextUnit and Uniform are built on Next and
 * use up one output per call, so changing the number or order of calls shifts everything drawn
 * afterwards.
 */
#include "game/fx/particles/random_mt.h"

#include <cstdio>
#include <ctime>

namespace RandomMT {
namespace {

constexpr i32 kWords = 624;
constexpr i32 kMiddle = 397;
constexpr u32 kMatrix = 0x9908B0DFu;
constexpr u32 kUpper = 0x80000000u;
constexpr u32 kLower = 0x7FFFFFFFu;

struct State {
  u32 words[kWords] = {};
  i32 position = kWords;  // next word to hand out
  i32 left = 0;           // words left before the next regeneration
  bool seeded = false;    // until a seeding, the first draw seeds with the reference default
};

// Constant-initialised, so a seeding from another file's static initialiser is never undone.
constinit State g_state{};
constinit u32 g_timeSeedCount = 0;

void Initialise(State& s, u32 seed) {
  s.words[0] = seed;
  for (i32 i = 1; i < kWords; ++i) {
    const u32 prev = s.words[i - 1];
    s.words[i] = 1812433253u * (prev ^ (prev >> 30)) + u32(i);
  }
  s.position = kWords;
  s.left = 0;
  s.seeded = true;
}

// Works in place, and later words rely on earlier ones being already replaced: word 227 reads word
// 0 of the new block.
void Regenerate(State& s) {
  for (i32 i = 0; i < kWords; ++i) {
    const u32 y = (s.words[i] & kUpper) | (s.words[(i + 1) % kWords] & kLower);
    s.words[i] = s.words[(i + kMiddle) % kWords] ^ (y >> 1) ^ ((y & 1u) ? kMatrix : 0u);
  }
  s.position = 0;
  s.left = kWords;
}

u32 HashBytes(const void* data, size_t n) {
  const auto* bytes = static_cast<const u8*>(data);
  u32 h = 0;
  // The multiplier makes byte order count: 1, 2 gives 259 while 2, 1 gives 515.
  for (size_t i = 0; i < n; ++i) h = h * 257u + bytes[i];
  return h;
}

}  // namespace

void SeedByValue(u32 seed) { Initialise(g_state, seed); }

void SeedByArray(const u32* key, i32 length) {
  Initialise(g_state, 19650218u);
  if (key == nullptr || length < 1) return;
  u32* mt = g_state.words;
  i32 i = 1;
  i32 j = 0;
  // Runs for the longer of state and key, so every key word is mixed in and a short key is
  // repeated.
  for (i32 k = kWords > length ? kWords : length; k > 0; --k) {
    mt[i] = (mt[i] ^ ((mt[i - 1] ^ (mt[i - 1] >> 30)) * 1664525u)) + key[j] + u32(j);
    ++i;
    ++j;
    if (i >= kWords) {
      mt[0] = mt[kWords - 1];
      i = 1;
    }
    if (j >= length) j = 0;
  }
  for (i32 k = kWords - 1; k > 0; --k) {
    mt[i] = (mt[i] ^ ((mt[i - 1] ^ (mt[i - 1] >> 30)) * 1566083941u)) - u32(i);
    ++i;
    if (i >= kWords) {
      mt[0] = mt[kWords - 1];
      i = 1;
    }
  }
  // A set top bit guarantees a state that is not all zeros, from which the generator could never
  // leave zero.
  mt[0] = 0x80000000u;
}

u32 TimeSeed() {
  const i64 now = i64(std::time(nullptr));
  const u32 ticks = u32(std::clock());
  const u32 h1 = HashBytes(&now, sizeof now);
  const u32 h2 = HashBytes(&ticks, sizeof ticks);
  // The counter separates calls made within the same second and clock tick.
  return (h1 + g_timeSeedCount++) ^ h2;
}

void Seed() {
  u32 words[kWords];
  std::FILE* f = std::fopen("/dev/urandom", "rb");
  if (f != nullptr) {
    i32 read = 0;
    while (read < kWords && std::fread(&words[read], 4, 1, f) == 1) ++read;
    std::fclose(f);
    // A partial read is discarded in favour of the time seed.
    if (read == kWords) {
      SeedByArray(words, kWords);
      return;
    }
  }
  SeedByValue(TimeSeed());
  Regenerate(g_state);
}

u32 Next() {
  if (!g_state.seeded) Initialise(g_state, 5489u);
  if (g_state.left <= 0) Regenerate(g_state);
  u32 y = g_state.words[g_state.position++];
  g_state.left -= 1;
  y ^= y >> 11;
  y ^= (y << 7) & 0x9D2C5680u;
  y ^= (y << 15) & 0xEFC60000u;
  y ^= y >> 18;
  return y;
}

// The top 24 bits fit a float exactly, so the largest result is 16777215 / 16777216; converting
// all 32 bits could round up to 1.
f32 NextUnit() { return f32(Next() >> 8) * (1.0f / 16777216.0f); }

f32 Uniform(f32 a, f32 b) { return a + NextUnit() * (b - a); }

}  // namespace RandomMT
