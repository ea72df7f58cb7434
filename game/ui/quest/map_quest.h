#pragma once
// A map pieced together: one piece fades in and plays "Fx1", or two pieces fade in, slide 15
// pixels towards each other, show their "Seam" and play "Fx2". The effects draw over the frame.
#include "game/ui/quest/quest_ramp.h"
#include "game/ui/quest/quest_content.h"

namespace QuestGui {

class UIMapQuest : public UIQuestContent {
public:
  static constexpr i32 kFadeMs = 1500;
  static constexpr i32 kSlideMs = 1000;
  static constexpr f32 kSlide = 15.0f;

  // The section's own keys are not read: the position stays the factory's.
  void LoadFromIni(const char* file, const char* section) override;
  int Update(int dt) override;
  void DrawContent() override;
  void DrawOverFrame() override;

  // 0 one piece, 1 two pieces; starts the fade.
  void SetVariant(i32 value);

  i32 variant = 0;
  i32 phase = 0;
  cFloatRamp leftRamp = FinishedRamp(), rightRamp = FinishedRamp(), alphaRamp = FinishedRamp();
};

}  // namespace QuestGui
