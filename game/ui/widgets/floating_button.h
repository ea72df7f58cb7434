#pragma once
// A button whose picture bobs up and down (or from side to side) while it is not in state 0.
#include "engine/ui/ui_button.h"
#include "game/map/core/sine_oscillator.h"

namespace Core {

class UIFloatingButton : public UIWndButtonIE {
public:
  void LoadFromIni(const char* file, const char* section) override;
  int Update(int dt) override;
  int Draw() override;

  // Where the state sprite is drawn now; false without one.
  bool PicturePlace(f32* px, f32* py) const;

  SineOscillator bob;
  bool isDeltaX = false;
};

}  // namespace Core
