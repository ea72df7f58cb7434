#include "game/map/fog/fog_tables.h"

#include <cmath>

namespace Map {

cFogTables& FogTables() {
  static cFogTables tables{};
  return tables;
}

cFogWeight FogWeight(i32 index, i32 octave) {
  // index / 2^c is exact in 16 fraction bits for the five octaves.
  const f32 t = f32(index) / f32(1 << octave);
  const i32 i = i32(std::floor(t));
  const f32 frac = t - f32(i);
  return {frac, 1.0f - frac, u16(i & 63), u16((i - 1) & 63)};
}

}  // namespace Map
