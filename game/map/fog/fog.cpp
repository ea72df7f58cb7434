/*
 * Holds the fog's vertex grid and moves it between the level's map data and memory. Resize comes
 * first: it fixes the used rows and columns, the alpha scale and the shared tables, and both
 * loading and saving take the block's size from it. Loading turns each stored density into an
 * alpha through SetAlpha and resets the reveal, fade and totem state; saving divides by the same
 * scale to get the density back. The colour bits of a vertex are left alone throughout, as only
 * its top byte is replaced.
 */
#include "game/map/fog/fog.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/sys/log.h"
#include "game/core/debug/frame_profiler.h"
#include "game/core/util/binary_stream.h"
#include "game/core/util/random_lcg.h"
#include "game/map/core/map_file.h"
#include "game/map/fog/fog_tables.h"

namespace Map {

cFog* gFog = nullptr;

namespace {

constexpr u32 kOpaqueBlack = 0xFF000000;
constexpr f32 kNoiseStep = 3.0517578125e-05f;  // 1 / 32768

u8 AlphaOf(u32 colour) { return u8(colour >> 24); }
u32 WithAlpha(u32 colour, u8 alpha) { return (colour & 0x00FFFFFF) | u32(alpha) << 24; }

}  // namespace

cFog::cFog() {
  SetFlag(ObjectFlags::Operable | ObjectFlags::Pickable | ObjectFlags::DeleteOnRemove |
              ObjectFlags::DestructOnRemove,
          false);
  id = kObjectId;
  layer = kLayer;
  // Neither grid has an initialiser in the class, so both get their first values here: full black
  // and no noise.
  for (auto& row : colourGrid) {
    for (u32& colour : row) colour = kOpaqueBlack;
  }
  for (auto& row : noiseGrid) {
    for (f32& value : row) value = 0.0f;
  }
}

u32& cFog::Vertex(i32 row, i32 index) {
  static u32 spare;
  // The bounds are those of the fixed grid, not of the rows and columns in use, so a vertex beyond
  // the used part is still a real one. Past the fixed grid, reads give 0 and writes are lost.
  if (row < 0 || row >= kMaxRows || index < 0 || index >= 2 * kMaxColumns) {
    spare = 0;
    return spare;
  }
  return colourGrid[row][index];
}

u8 cFog::VertexAlpha(i32 row, i32 index) const { return AlphaOf(Vertex(row, index)); }

u32 cFog::VertexColour(i32 row, i32 index) const { return Vertex(row, index); }

void cFog::SetVertexAlpha(i32 row, i32 index, f32 value, bool onlyLower) {
  SetAlpha(Vertex(row, index), value, onlyLower);
}

void cFog::SetAlpha(u32& vertex, f32 value, bool onlyLower) {
  // Written so that NaN clamps to 0.
  if (!(value > 0.0f)) value = 0.0f;
  if (value > 1.0f) value = 1.0f;
  // With a scale of 241 a value of 1 gives 241 and 0.25 gives 60.25, rounded to 60. The scale has
  // to stay at or below 255 for the result to fit the alpha byte.
  f32 target = alphaScale * value;
  // A vertex already as thin as the target or thinner keeps its alpha, so overlapping reveals
  // cannot bring fog back.
  if (onlyLower && f32(AlphaOf(vertex)) <= target) target = f32(AlphaOf(vertex));
  vertex = WithAlpha(vertex, u8(std::nearbyint(target)));
  if (AlphaOf(vertex) != 0) isFadeOver = 0;
}

void cFog::Resize(i32 w, i32 h) {
  cProfileScope profile("FOG");
  const i32 n = w / kCellSize + 2;
  // Adds the remainder by 4: a width of 800 gives 82 and then 84. A map of 1024 x 768 gives 104
  // columns and 78 rows, exactly the fixed grid; larger ones are cut to it and negative counts
  // become 0.
  columns = n + n % 4;
  rows = h / kCellSize + 2;
  if (columns > kMaxColumns || columns < 0) columns = columns < 0 ? 0 : kMaxColumns;
  if (rows > kMaxRows || rows < 0) rows = rows < 0 ? 0 : kMaxRows;
  alphaScale = 241.0f;
  isFadeOver = 0;
  timeSpeed = 0.0025f;
  hueMin = 0;
  hueMax = 0;
  saturationMin = 0;
  saturationMax = 0;
  lightnessMin = 125;
  lightnessMax = 255;

  cFogTables& tables = FogTables();
  // The tables are filled for the fixed grid whatever the map's size, so the shared random
  // sequence moves on by the same number of draws each time.
  for (auto& plane : tables.noise) {
    for (auto& line : plane) {
      for (f32& value : line) value = f32(RandomLcgNext()) * kNoiseStep;
    }
  }
  for (i32 c = 0; c < kFogOctaves; ++c) {
    for (i32 k = 0; k < kMaxColumns; ++k) tables.columnWeights[c][k] = FogWeight(k, c);
    for (i32 r = 0; r < kMaxRows; ++r) tables.rowWeights[c][r] = FogWeight(r, c);
  }
  for (i32 r = 0; r < kMaxRows; ++r) {
    for (i32 k = 0; k < kMaxColumns; ++k) {
      f32* top = tables.vertexPositions[r][2 * k];
      f32* bottom = tables.vertexPositions[r][2 * k + 1];
      top[0] = bottom[0] = f32(kCellSize * k);
      top[1] = f32(kCellSize * r);
      bottom[1] = f32(kCellSize * r + kCellSize);
    }
  }
}

void cFog::LoadFromMapStream() { LoadFromStream(LevelMapStream()); }

void cFog::LoadFromStream(cBinaryStream& stream) {
  // Each column has two vertices of 4 bytes, hence 8; the full grid takes 78 * 104 * 8 = 64896
  // bytes.
  const u32 bytes = u32(rows) * u32(columns) * 8;
  if (!stream.HasData() || stream.Remaining() < bytes) {
    logPrintf("[cFog] no fog block in the map file (%u of %u bytes): the fog is clear\n",
              stream.HasData() ? stream.Remaining() : 0, bytes);
    // The grid may still hold the constructor's black or an earlier level's fog, so it has to be
    // cleared explicitly.
    for (i32 r = 0; r < rows; ++r) {
      for (i32 i = 0; i < 2 * columns; ++i) SetAlpha(colourGrid[r][i], 0.0f, false);
    }
  } else {
    // One read for the block, one little-endian float per vertex.
    std::vector<u8> block(bytes);
    stream.ReadBytes(block.data(), bytes);
    const u8* at = block.data();
    for (i32 r = 0; r < rows; ++r) {
      for (i32 i = 0; i < 2 * columns; ++i, at += 4) {
        // Putting the bytes together one by one gives the same value whatever the machine's byte
        // order.
        const u32 bits = u32(at[0]) | u32(at[1]) << 8 | u32(at[2]) << 16 | u32(at[3]) << 24;
        f32 value = 0.0f;
        std::memcpy(&value, &bits, 4);
        // Densities outside 0..1 and NaN are clamped in SetAlpha, so a damaged block cannot give
        // an alpha beyond the scale.
        SetAlpha(colourGrid[r][i], value, false);
      }
    }
  }
  // Reveals still running belong to the level before.
  reveals.Clear();
  isFading = 0;
  // Lets the fade examine the newly loaded fog instead of trusting a result from the level before.
  isFadeOver = 0;
  areColoursStale = 0;
  areTotemsDone = 0;
  litTotems = 0;
}

void cFog::SaveBinary(cBinaryStream& stream) {
  // One write for the whole block: every write of a stream goes to its file at once.
  std::vector<u8> block(size_t(rows) * size_t(columns) * 8);
  u8* at = block.data();
  for (i32 r = 0; r < rows; ++r) {
    for (i32 i = 0; i < 2 * columns; ++i, at += 4) {
      // The inverse of SetAlpha: an alpha of 120 is stored as about 0.498 and loads as 120 again
      // under the same scale. The constructor's 255 would be stored as about 1.06 and load as 241.
      const f32 value = f32(AlphaOf(colourGrid[r][i])) / alphaScale;
      u32 bits;
      std::memcpy(&bits, &value, 4);
      at[0] = u8(bits);
      at[1] = u8(bits >> 8);
      at[2] = u8(bits >> 16);
      at[3] = u8(bits >> 24);
    }
  }
  stream.WriteBytes(block.data(), u32(block.size()));
}

}  // namespace Map
