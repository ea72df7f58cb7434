#pragma once
// The tables the fog's animation reads, shared by the program and built by cFog::Resize.
#include "engine/sys/types.h"
#include "game/map/fog/fog.h"

namespace Map {

constexpr i32 kFogNoiseSize = 64;
constexpr i32 kFogOctaves = 5;

// One axis weight of an octave: the table entries i and i - 1 and their shares.
struct cFogWeight {
  f32 frac = 0.0f;
  f32 rest = 0.0f;  // 1 - frac
  u16 i0 = 0;       // i & 63
  u16 i1 = 0;       // (i - 1) & 63
};

struct cFogTables {
  f32 noise[kFogNoiseSize][kFogNoiseSize][kFogNoiseSize];  // [z][y][x] in [0, 1)
  cFogWeight columnWeights[kFogOctaves][cFog::kMaxColumns];
  cFogWeight rowWeights[kFogOctaves][cFog::kMaxRows];
  f32 vertexPositions[cFog::kMaxRows][2 * cFog::kMaxColumns][2];  // x, y of each vertex
};

cFogTables& FogTables();
// The weight of index at octave c: t = index / 2^c.
cFogWeight FogWeight(i32 index, i32 octave);

}  // namespace Map
