#pragma once
// The keys found so far: the earlier ones stand, the new one fades in over two seconds.
#include "game/ui/quest/quest_ramp.h"
#include "game/ui/quest/quest_content.h"

namespace QuestGui {

class UIKey : public UIQuestContent {
public:
  static constexpr i32 kKeyCount = 3;
  static constexpr i32 kFadeMs = 2000;

  void LoadFromIni(const char* file, const char* section) override;
  int Update(int dt) override;

  // The new key's index (0..2); the found keys are copied from KeysFound.
  void SetKey(i32 index);

  bool foundKeys[kKeyCount] = {};
  i32 keyIndex = 0;
  cFloatRamp alphaRamp = FinishedRamp();
};

}  // namespace QuestGui
