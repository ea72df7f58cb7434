/*
 * Shows two simple quest contents: a "Scheme" picture whose alpha follows a ramp started at load
 * and advanced on each update, and a still harvest choice that only creates its children.
 */
#include "game/ui/quest/baloon_quest.h"

#include "game/core/util/app_text.h"
#include "game/ui/quest/quest_ramp.h"
#include "game/ui/widgets/layout.h"

namespace QuestGui {

void UIBaloon::LoadFromIni(const char* file, const char* section) {
  UIWnd::LoadFromIni(file, section);
  CreateLayoutChild(this, file, "Scheme", true);
  StartRamp(alphaRamp, kFadeMs, 0.0f, 255.0f);
}

int UIBaloon::Update(int dt) {
  alphaRamp.Advance(dt);
  // SetAlpha accepts null, so a file without a "Scheme" does no harm.
  SetAlpha(FindChildByName(this, "Scheme"), alphaRamp.current);
  return UIWnd::Update(dt);
}

void UIHarvestOptionQuest::LoadFromIni(const char* file, const char* section) {
  UIWnd::LoadFromIni(file, section);
  for (const char* name : {"Pick", "Name", "Text", "Close"}) CreateLayoutChild(this, file, name, true);
}

}  // namespace QuestGui
