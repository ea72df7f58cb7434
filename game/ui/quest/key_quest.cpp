/*
 * Shows the found keys and fades in the newest. SetKey must run before LoadFromIni, which creates
 * widgets only for the flags copied there.
 */
#include "game/ui/quest/key_quest.h"

#include <algorithm>
#include <string>

#include "game/core/util/app_text.h"
#include "game/ui/quest/quest_factory.h"
#include "game/ui/quest/quest_ramp.h"
#include "game/ui/widgets/layout.h"

namespace QuestGui {

namespace {

std::string KeyName(i32 index) { return "Key" + std::to_string(index + 1); }

}  // namespace

void UIKey::SetKey(i32 index) {
  keyIndex = index;
  // A copy, so clearing KeysFound later does not alter an open dialog. The new key's flag must
  // already be set, or its widget is never created.
  std::copy(KeysFound, KeysFound + kKeyCount, foundKeys);
}

void UIKey::LoadFromIni(const char* file, const char* section) {
  UIWnd::LoadFromIni(file, section);
  for (i32 i = kKeyCount - 1; i >= 0; --i) {
    if (!foundKeys[i]) continue;
    // The new key stays hidden until Update has given it a faded colour.
    if (UIWnd* key = CreateLayoutChild(this, file, KeyName(i).c_str(), true)) key->SetHidden(i == keyIndex);
  }
  StartRamp(alphaRamp, kFadeMs, 0.0f, 255.0f);
}

int UIKey::Update(int dt) {
  alphaRamp.Advance(dt);
  if (!alphaRamp.timer.Has(kTimerFinished)) {
    if (UIWnd* key = FindChildByName(this, KeyName(keyIndex).c_str())) {
      key->SetColor(0x00FFFFFFu | (u32(AlphaByte(std::min(alphaRamp.current, 255.0f))) << 24));
      key->SetHidden(false);
    }
  }
  return UIWnd::Update(dt);
}

}  // namespace QuestGui
