/*
 * Draws a medal and its icon with one alpha and one scale: at factor 0.5 an earned item gets 127,
 * an unearned one 25. The icon's offset is not scaled.
 */
#include "game/core/anim/medal_item.h"

#include "game/core/anim/animation.h"

namespace Game {

void DrawMedal(const cAchievement& item, f32 alphaFactor, Point at, f32 scaleFactor) {
  if (item.medal == nullptr || item.icon == nullptr) return;
  const f32 alpha = (item.earned != 0 ? 255.0f : 50.0f) * alphaFactor;
  const i32 drawn = alpha >= 255.0f ? 255 : alpha > 0.0f ? i32(alpha) : 0;
  const f32 scale = item.scale * scaleFactor;
  item.medal->DrawScaledAlpha(at, drawn, scale);
  item.icon->DrawScaledAlpha({at.x + item.iconOffset.x, at.y + item.iconOffset.y}, drawn, scale);
}

}  // namespace Game
