#pragma once
// A medal item, the record the achievements' book, the achievement pads and DrawMedal share:
// the medal and icon animations, the icon's offset, the scales, the earned flag and the texts.
#include <string>

#include "engine/sys/types.h"
#include "game/core/util/geometry.h"

class cAnimation;

namespace Game {

struct cAchievement {
  const cAnimation* medal = nullptr;
  const cAnimation* icon = nullptr;
  Point iconOffset{0, 0};
  f32 hoverScale = 1.1f;
  f32 baseScale = 1.0f;
  f32 scale = 1.0f;
  u8 earned = 0;
  f32 radius = 0.0f;  // half the smaller of the medal frame's halved width and height
  std::u16string text;
  std::u16string longText;

  // Takes every field of the other item.
  void Assign(const cAchievement& other) { *this = other; }
};

// Nothing without both animations; alpha = (255 earned, else 50) x factor, at most 255; scale =
// the item's x factor; the medal at the point, then the icon at the point plus its offset.
void DrawMedal(const cAchievement& item, f32 alphaFactor, Point at, f32 scaleFactor);

}  // namespace Game
