#include "game/ui/interface/game_message.h"

#include <cmath>

#include "game/core/app/layout.h"

namespace Interface {

UIGameMessage::UIGameMessage() {
  messagePulse.run = cTimerCounter{0, 0, kTimerFinished};
  messagePulse.pause = cTimerCounter{0, 0, kTimerFinished};
}

void UIGameMessage::LoadFromIni(const char* file, const char* section) {
  UIWnd::LoadFromIni(file, section);
  CreateLayoutChild(this, file, "Start", true);
  SetSectionName("Message");
  focus = 0;
  cCurveTimer pulse;
  pulse.run = cTimerCounter{0, kFadeMs, 0};
  pulse.knots[0] = 0.0f;
  pulse.knots[1] = 0.5f;
  pulse.knots[2] = 1.0f;
  pulse.values[0] = 0.0f;
  pulse.values[1] = 255.0f;
  pulse.values[2] = 0.0f;
  pulse.restartImmediately = 0;
  pulse.pause = cTimerCounter{0, kPauseMs, kTimerFinished};
  pulse.cycles = 0;
  pulse.repeatCount = -1;
  messagePulse = pulse;
  messagePulse.run.Rewind();
}

int UIGameMessage::Update(int dt) {
  messagePulse.Update(dt);
  return UIWnd::Update(dt);
}

i32 UIGameMessage::PulseAlpha() const { return i32(std::nearbyint(messagePulse.GetValue())); }

int UIGameMessage::Draw() {
  if (IsHidden()) return 0;
  const u32 alpha = u32(PulseAlpha()) & 0xFF;
  SetColor((color & 0x00FFFFFF) | (alpha << 24));
  return UIWnd::Draw();
}

}  // namespace Interface
