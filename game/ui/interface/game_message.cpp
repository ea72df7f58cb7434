/*
 * Makes a message fade in and out by feeding a repeating pulse into the alpha of its colour;
 * Update advances the pulse and Draw applies it.
 */
#include "game/ui/interface/game_message.h"

#include <cmath>

#include "game/ui/widgets/layout.h"

namespace Interface {

UIGameMessage::UIGameMessage() {
  // Both timers start finished, so the pulse rests until the load starts it.
  messagePulse.run = cTimerCounter{0, 0, kTimerFinished};
  messagePulse.pause = cTimerCounter{0, 0, kTimerFinished};
}

void UIGameMessage::LoadFromIni(const char* file, const char* section) {
  UIWnd::LoadFromIni(file, section);
  CreateLayoutChild(this, file, "Start", true);
  SetSectionName("Message");
  focus = 0;
  StartCurvePulse(messagePulse, kFadeMs, 0.0f, 255.0f, 0.0f, kPauseMs, -1);
}

int UIGameMessage::Update(int dt) {
  messagePulse.Update(dt);
  return UIWnd::Update(dt);
}

i32 UIGameMessage::PulseAlpha() const { return i32(std::nearbyint(messagePulse.GetValue())); }

int UIGameMessage::Draw() {
  if (IsHidden()) return 0;
  const u32 alpha = u32(PulseAlpha()) & 0xFF;
  // Replaces only the top byte: 0xFF336699 at alpha 128 becomes 0x80336699.
  SetColor((color & 0x00FFFFFF) | (alpha << 24));
  return UIWnd::Draw();
}

}  // namespace Interface
