#pragma once
// The fog of war: one veil over the whole map, a colour and a density per grid vertex, sized
// once for the map at start-up and reloaded from each level's fog block.
#include "engine/sys/types.h"
#include "game/core/util/float_ramp.h"
#include "game/core/util/geometry.h"
#include "game/core/util/small_vector.h"
#include "game/core/util/timer_counter.h"
#include "game/map/core/map_object.h"

class cBinaryStream;

namespace Map {

// One animated reveal: after its delay both radii grow over the duration.
struct cFogReveal {
  cTimerCounter delay;
  cFloatRamp radiusX;
  cFloatRamp radiusY;
  i32 x = 0;
  i32 y = 0;
};

class cFog : public cObject {
public:
  static constexpr i32 kMaxColumns = 104;
  static constexpr i32 kMaxRows = 78;
  static constexpr i32 kCellSize = 10;
  static constexpr i32 kObjectId = 10000;
  static constexpr i32 kLayer = 90;
  // Bytes of the fog block of map.bin for the full grid: two densities per column and row.
  static constexpr u32 kBlockBytes = u32(kMaxColumns) * kMaxRows * 2 * 4;

  // Neither operable nor pickable, and never deleted or destroyed by a map.
  cFog();
  cFog(const cFog&) = delete;
  cFog& operator=(const cFog&) = delete;

  // Events 23 (reveal: at once, or animated when w14 gives a duration), 24 (cover again) and 28
  // (a totem lit); not passed to child observers.
  void OnEvent(const cGameEvent& event) override;
  // The fade (every step while fading), and after a drawn frame the churning colours.
  void UpdateAnimation(i32 dt) override;
  // Runs the animated reveals; never asks to be removed.
  bool Update(i32 dt) override;
  // Each row as one triangle strip in screen coordinates (the view offset is not applied).
  void Draw(const cMapDrawContext* context) override;
  // Writes the fog block (each vertex's alpha / alphaScale) and nothing else.
  void SaveBinary(cBinaryStream& stream) override;

  // Sizes the grid for a map of w x h pixels (at most the fixed grid), sets the colour range and
  // fills the program's noise table (262,144 draws of RandomLcg), octave weights and vertices.
  void Resize(i32 w, i32 h);
  // The level's fog block from the level map stream; the totem counts start again.
  void LoadFromMapStream();
  // The fog block at the stream's read offset; every vertex clear (logged) when the stream
  // does not hold the whole block.
  void LoadFromStream(cBinaryStream& stream);
  // Vertex index of a row: 2k the top, 2k + 1 the bottom vertex of column k. The value is
  // clamped to 0..1; with onlyLower the fog only thins.
  void SetVertexAlpha(i32 row, i32 index, f32 value, bool onlyLower);
  u8 VertexAlpha(i32 row, i32 index) const;
  // Soft: thins the fog inside the ellipse (clear within d < 0.2, rising towards 0.9 of full fog
  // at the rim); hard: full fog inside it. The centre snaps to its cell's centre; ry 0 means rx;
  // the rows visited are sized by rx; rx 0 changes nothing.
  void ClearEllipse(Point at, i32 rx, i32 ry, bool soft);
  // Whether the point's cell (its top-left vertex) holds nearly full fog; outside the grid it is
  // covered. The hidden flag is not consulted.
  bool IsCovered(Point at) const;
  // A reveal whose radii grow from 0 over duration ms (a negative one shrinks them) once delay
  // ms have passed; run by Update.
  void StartReveal(Point at, i32 rx, i32 ry, i32 duration, i32 delay);
  // Writes the blue, green and red bytes of colour for H, S, L in 0..255; alpha is kept.
  static void HslToRgb(i32 hue, i32 saturation, i32 lightness, u32& colour);
  u32 VertexColour(i32 row, i32 index) const;

  i32 Columns() const { return columns; }
  i32 Rows() const { return rows; }

  i32 hueMin = 0;
  i32 hueMax = 0;
  i32 saturationMin = 0;
  i32 saturationMax = 0;
  i32 lightnessMin = 0;
  i32 lightnessMax = 0;
  f32 timeSpeed = 0.0f;
  f32 alphaScale = 245.0f;
  i32 columns = 0;
  i32 rows = 0;
  u32 colourGrid[kMaxRows][2 * kMaxColumns];
  f32 noiseGrid[kMaxRows][kMaxColumns];
  f32 noiseTime = 0.0f;
  u8 isFading = 0;
  u8 areTotemsDone = 0;
  u8 wasDrawn = 1;
  u8 areColoursStale = 0;  // the look was not worked out while the fog was clear
  u8 isFadeOver = 0;        // every vertex below row 0 is clear: the fade has nothing left to thin
  i32 expectedTotems = 0;
  i32 litTotems = 0;
  cSmallVector<cFogReveal, 5> reveals;

private:
  void RunReveals(i32 dt);
  void ComputeNoise();
  void ComputeColours();
  void StitchRows();
  void ComputeLook();
  bool IsClear() const;
  void Fade();
  u32& Vertex(i32 row, i32 index);
  // SetVertexAlpha on a vertex of the grid; a vertex left with fog starts the fade again.
  void SetAlpha(u32& vertex, f32 value, bool onlyLower);
  const u32& Vertex(i32 row, i32 index) const { return const_cast<cFog*>(this)->Vertex(row, index); }
};

// The one fog of the program; null before its start-up stage and after the program ends.
extern cFog* gFog;

}  // namespace Map
