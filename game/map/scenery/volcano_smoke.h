#pragma once
// Smoke over a volcano: two layers of slot 0's picture scrolling upward and wrapping, the second
// mirrored, each at its own period and opacity; the current animation (slot 1) drawn on top.
#include "engine/sys/types.h"
#include "game/core/util/float_ramp.h"
#include "game/map/core/map_object.h"

namespace Map {

class cVolcanoSmoke : public cObject {
public:
  static constexpr i32 kSmokeSlot = 0;
  static constexpr i32 kTopSlot = 1;
  static constexpr u32 kLayerMode = 0x1E010204;

  // Not operable; periods 2000 and 3000 ms, opacities 255 and 100.
  cVolcanoSmoke();

  bool LoadBinary(cBinaryStream& stream) override;
  bool LoadIni(const char* file, const char* section) override;
  // Both scrolls, started over at their ends; the current animation's clock stands still.
  void UpdateAnimation(i32 dt) override;
  void Draw(const cMapDrawContext* context) override;
  // Resolves the parent; both scrolls set from 0 to the picture's height and started; slot 1
  // becomes current.
  void PostLoadInit() override;
  void SaveBinary(cBinaryStream& stream) override;
  void SaveIni(const char* file) override;

  // The opacity a stored value draws with: 255 above 255, else its low byte (-1 is 255).
  static i32 DrawnAlpha(i32 stored);
  // Whole rows scrolled: ceil (ramp) within 0..h.
  static i32 ScrollRows(const cFloatRamp& ramp, i32 h);

  i32 period1 = 2000;
  i32 period2 = 3000;
  // Kept as drawn, 0..255, in both map forms.
  i32 alpha1 = 255;
  i32 alpha2 = 100;
  cFloatRamp scroll1{cTimerCounter{0, 0, kTimerFinished}};
  cFloatRamp scroll2{cTimerCounter{0, 0, kTimerFinished}};

private:
  void DrawLayer(Point at, i32 rows, i32 alpha, bool mirrored) const;
};

}  // namespace Map
