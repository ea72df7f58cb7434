#pragma once
// The darkness of a level's overtime: a grid of black vertices over the view whose alpha rises
// over the dark period towards each vertex's target; lights announced by lit totems cut soft
// circles into it for good, and a soft circle follows the pointer.
#include <vector>

#include "engine/sys/types.h"
#include "game/core/util/geometry.h"
#include "game/core/util/small_vector.h"
#include "game/map/core/map_object.h"

namespace Map {

// A light announced before the nightfall: centre and radius.
struct cLightPoint {
  f32 x = 0.0f;
  f32 y = 0.0f;
  f32 radius = 0.0f;
  bool operator==(const cLightPoint&) const = default;
};

class cDark : public cObject {
public:
  static constexpr i32 kObjectId = 10001;
  static constexpr i32 kLayer = 91;
  static constexpr i32 kCellSize = 10;
  static constexpr i32 kNightAlpha = 120;
  static constexpr i32 kPointerRadius = 80;

  enum class Mode { Light, Restore };

  // Hidden, neither operable nor pickable, destroyed in place (never freed) by its map.
  cDark();
  cDark(const cDark&) = delete;
  cDark& operator=(const cDark&) = delete;

  // Event 25 adds a light at (w6, w7) of radius w12, after the children have it.
  void OnEvent(const cGameEvent& event) override;
  // The base step, the nightfall step with the pointer light while it runs, the stitching.
  void UpdateAnimation(i32 dt) override;
  // Counts the nightfall's time and the night's alpha; never asks to be removed.
  bool Update(i32 dt) override;
  // Each row as one triangle strip, unless hidden.
  void Draw(const cMapDrawContext* context) override;

  // Grid for a view of w x h pixels; colours 0, targets the present target alpha.
  void Resize(i32 w, i32 h);
  // Nothing for a period of 0 or less; else the night deepens to alpha 120 over period ms, the
  // lights remembered are cut into it and the darkness shows.
  void StartNightfall(i32 periodMs);
  // Moves the pointer light: the circle left behind gets its darkness back.
  void SetCursorLight(Point at);
  // Before the nightfall the light is remembered; afterwards it is cut in at once.
  void AddLight(Point at, i32 radius);
  // Lights (mode Light) or darkens again (Restore) the vertices within radius of the point's
  // cell centre; permanent lowers the targets too.
  void Reveal(Point at, i32 radius, Mode mode, bool permanent);
  // f is clamped to 0..1 and scales the vertex's target.
  void SetVertex(i32 row, i32 index, f32 f, Mode mode, bool permanent);

  i32 Columns() const { return columns; }
  i32 Rows() const { return rows; }
  u8 VertexAlpha(i32 row, i32 index) const;
  u32 VertexTarget(i32 row, i32 index) const;
  const f32* RowPositions(i32 row) const;
  const u32* RowColours(i32 row) const;

  i32 columns = 0;
  i32 rows = 0;
  u8 running = 0;
  i32 elapsed = 0;
  i32 period = 0;
  i32 alpha = 0;
  i32 targetAlpha = 0;
  Point pointer{};
  cSmallVector<cLightPoint, 10> lights;

private:
  size_t IndexOf(i32 row, i32 index) const;
  u32& Colour(i32 row, i32 index);
  u32& Target(i32 row, i32 index);
  void RunNightfall();
  void StitchRows();
  void DrawRow(i32 row);

  std::vector<f32> positions_;  // x, y per vertex, row after row
  std::vector<u32> colours_;    // ARGB, black
  bool stitchPending_ = false;  // a top vertex changed since the rows were last stitched
  std::vector<u32> targets_;    // 0..255
};

}  // namespace Map
