#pragma once
// A vehicle's scheme fading in over one second.
#include "game/ui/quest/quest_ramp.h"
#include "game/ui/quest/quest_content.h"

namespace QuestGui {

class UIBaloon : public UIQuestContent {
public:
  static constexpr i32 kFadeMs = 1000;

  void LoadFromIni(const char* file, const char* section) override;
  int Update(int dt) override;

  cFloatRamp alphaRamp = FinishedRamp();
};

// The harvest choice: a picture, a name, a text and its own "Close"; its buttons report on.
class UIHarvestOptionQuest : public UIQuestContent {
public:
  void LoadFromIni(const char* file, const char* section) override;
};

}  // namespace QuestGui
