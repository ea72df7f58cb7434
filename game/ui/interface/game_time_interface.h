#pragma once
// The level clock: the time left as minutes and seconds in the colour of the clock's phase, and
// the level score counting smoothly toward the model's total.
#include "engine/ui/ui_wnd.h"

namespace Interface {

// The time text's colour by clock phase: bonus time, normal time, overtime.
constexpr i32 kClockPhases = 3;
u32* ClockColors();

class UIGameTimeInterface : public UIWnd {
public:
  // The time and score children, placed at the clock, then the three phase colours of the file.
  // The window's own keys are not read here.
  void LoadFromIni(const char* file, const char* section) override;
  int OnMouseMove(u32 buttons, u32 position) override;
  // The score steps a tenth of the way (at least 1) toward the total; the texts follow the model.
  int Update(int dt) override;

  // The level start: every level counts up from 0.
  void ResetScore();

  f32 displayedScore = 0.0f;
  f32 targetScore = 0.0f;
  f32 scoreStep = 0.0f;
};

}  // namespace Interface
