#pragma once
// One value of the resource bar: the resource's picture with the stock's amount over it. The
// picture pulses when the stock cannot pay an order; the number pops when the resource is added.
#include "engine/ui/ui_sprite.h"
#include "game/core/util/curve_timer.h"

namespace Interface {

class UIResourceValue : public UIWndSprite {
public:
  static constexpr i32 kPulseMs = 300;
  static constexpr i32 kPulsePauseMs = 25;
  static constexpr i32 kPulseRuns = 3;
  static constexpr i32 kPopMs = 500;
  static constexpr u32 kPopColour = 0x000F9202;  // R 15, G 146, B 2

  UIResourceValue();

  // The sprite window's keys, then "numberX", "numberY", "imageX", "imageY".
  void LoadFromIni(const char* file, const char* section) override;
  int Update(int dt) override;
  // The picture (pulsing) and the number (popping); no children, no outline.
  int Draw() override;
  // Starts the number pop.
  void Reset() override;

  // Three 300 ms pulses to 1.5 times the size, 25 ms apart.
  void StartLackPulse();
  bool LackPulseRunning() const;
  bool NumberPopRunning() const { return !numberPop.Has(kTimerFinished); }
  // The picture's size now (the state-0 sprite's, scaled by a running pulse).
  void ImageSize(i32& w, i32& h) const;
  // The number's scale now.
  f32 NumberScale() const;

  i32 numberX = 0;
  i32 numberY = 0;
  i32 imageX = 0;
  i32 imageY = 0;
  cCurveTimer lackPulse;
  cTimerCounter numberPop{0, 0, kTimerFinished};
  f32 popKnots[3] = {0.0f, 0.5f, 1.0f};
  f32 popValues[3] = {1.0f, 2.0f, 1.0f};
  u8 popRestart = 0;
};

}  // namespace Interface
