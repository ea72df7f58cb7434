/*
 * Plays a registry animation by name: Reset rewinds its clock, Update advances it and hides the
 * window at the end, and Draw paints the current sprite.
 */
#include "game/ui/widgets/anim_wnd.h"

#include <string>

#include "engine/sys/ini.h"
#include "game/core/anim/animation_manager.h"

namespace Core {

void UIAnimWnd::LoadFromIni(const char* file, const char* section) {
  UIWndSprite::LoadFromIni(file, section);
  const std::string name = iniGetString(file, section, "anim", "");
  if (const cAnimation* prototype = name.empty() ? nullptr : AnimationManager().Get(name.c_str())) {
    animation.Assign(*prototype);
    animation.clock.Set(kTimerFinished, true);
  }
}

int UIAnimWnd::Update(int dt) {
  if (animation.clock.Update(dt)) {
    // A looping animation is hidden at the end of a pass too; the rewind just readies its clock.
    if (animation.Has(kAnimLoop)) animation.clock.Rewind();
    SetHidden(true);
  }
  return UIWnd::Update(dt);
}

void UIAnimWnd::Reset() { animation.clock.Rewind(); }

int UIAnimWnd::Draw() {
  if (IsHidden()) return 0;
  const CSprite* s = animation.sprite;
  // Wanted size over frame size, so 64 over 32 gives 2; a zero on either side gives 1 and avoids
  // dividing by zero.
  const f32 sx = xsSpr != 0 && s && s->width != 0 ? f32(xsSpr) / f32(s->width) : 1.0f;
  const f32 sy = ysSpr != 0 && s && s->frameHeight != 0 ? f32(ysSpr) / f32(s->frameHeight) : 1.0f;
  animation.DrawScaledXYAlpha(Point{x, y}, sx, sy, 255);
  return 0;
}

}  // namespace Core
