/*
 * Fills a sine table once for integer lookups and blends packed colours in 8-bit fixed point.
 * sysInitTrigTables has to run before the lookups, which return 0 until then.
 */
#include "engine/sys/trig.h"

#include <cmath>

namespace {

i32 g_sin[kSinTableSize];

u32 lerpChannel(u32 a, u32 b, int k) {
  int from = static_cast<int>(a & 0xFF);
  int to = static_cast<int>(b & 0xFF);
  // From 0 to 255 with k = 128: 32640 >> 8 = 127.
  return static_cast<u32>(from + (((to - from) * k) >> 8)) & 0xFF;
}

}  // namespace

void sysInitTrigTables() {
  const float pi = 3.14159f;
  for (int i = 0; i < kSinTableSize; ++i) {
    float angle = static_cast<float>(i) * 2.0f * pi / static_cast<float>(kSinTableSize);
    auto value = static_cast<float>(std::sin(static_cast<double>(angle)));
    g_sin[i] = static_cast<i32>(static_cast<double>(value) * 4096.0);
  }
}

// The mask wraps any index, negative ones included: -1 reads entry 1023.
i32 sysSin(int i) { return g_sin[i & (kSinTableSize - 1)]; }

// Cosine is sine a quarter turn (256 steps) ahead: sysCos(0) reads entry 256, which is 4096.
i32 sysCos(int i) { return g_sin[(i + kSinTableSize / 4) & (kSinTableSize - 1)]; }

const i32* sysSinTable() { return g_sin; }

void colorLerp(u32* out, u32 a, u32 b, float t) {
  if (!out) return;
  int k = static_cast<int>(std::nearbyint(t * 256.0f));
  u32 result = 0;
  for (int shift = 0; shift < 32; shift += 8)
    result |= lerpChannel(a >> shift, b >> shift, k) << shift;
  *out = result;
}
