#pragma once
// Four arrows at the corners of the window, pointing at it and pulsing along its diagonals.
#include "engine/ui/ui_wnd.h"
#include "game/map/core/sine_oscillator.h"

namespace Core {

class UIArrowsMarker : public UIWnd {
public:
  ~UIArrowsMarker() override;
  void LoadFromIni(const char* file, const char* section) override;
  int Update(int dt) override;
  int Draw() override;

  // The centre of arrow i (0-3) and its turn in radians, for the current pulse.
  void ArrowPlace(int i, f32* cx, f32* cy, f32* angle) const;

  CSprite* arrow = nullptr;
  SineOscillator pulse;
};

}  // namespace Core
