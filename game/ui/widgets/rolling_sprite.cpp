/*
 * Scrolls a picture by cutting strips from it at a moving offset. LoadFromIni sets a ramp from 0
 * to the picture width, Update advances it, and Draw asks SourceColumn where in the picture each
 * strip begins. Without a picture the ramp is left unset and nothing is drawn.
 */
#include "game/ui/widgets/rolling_sprite.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/gr/blit.h"
#include "engine/gr/sprite_load.h"
#include "engine/sys/ini.h"

namespace Core {

namespace {

// The second remainder lifts negative values into 0..m-1: -30 with m 100 gives -30, then 70. m
// must be above 0.
int positiveMod(i64 v, int m) { return static_cast<int>(((v % m) + m) % m); }

}  // namespace

UIRollingSprite::~UIRollingSprite() {
  grReleaseSprite(picture);
  picture = nullptr;
}

void UIRollingSprite::LoadFromIni(const char* file, const char* section) {
  UIWnd::LoadFromIni(file, section);
  grReleaseSprite(picture);
  const std::string name = iniGetString(file, section, "ignore", "");
  picture = name.empty() ? nullptr : grLoadSprite(name.c_str(), nullptr, 0);
  const i32 period = iniGetInt(file, section, "period", 0);
  if (picture) {
    offset.Set(period, 0.0f, f32(picture->width));
    offset.Restart();
  }
  isMoveRight = iniGetInt(file, section, "isMoveRight", 0) != 0;
}

int UIRollingSprite::Update(int dt) {
  offset.Update(dt);
  return UIWnd::Update(dt);
}

int UIRollingSprite::SourceColumn(int c) const {
  const int wp = picture ? picture->width : 0;
  if (wp <= 0) return 0;
  const f32 o = std::floor(offset.current);
  // The clamp comes before the cast because converting a float outside the integer's range is
  // undefined; a non-finite offset counts as 0.
  const i64 s = std::isfinite(o) ? static_cast<i64>(std::clamp(o, -1e9f, 1e9f)) : 0;
  // With a picture 100 wide, a window 250 wide and offset 30, column 0 shows picture column 30
  // when moving left, and -280 wrapped to 20 when moving right.
  return isMoveRight ? positiveMod(i64(c) - xs - s, wp) : positiveMod(i64(c) + s, wp);
}

int UIRollingSprite::Draw() {
  if (!picture || picture->width <= 0 || xs <= 0 || ys <= 0) return 0;
  const int wp = picture->width, band = std::min<int>(ys, picture->frameHeight);
  for (int c = 0; c < xs;) {
    // A strip ends at the window's edge or the picture's, whichever is nearer. Since src stays
    // below wp, w is at least 1 and the loop ends.
    const int src = SourceColumn(c), w = std::min(xs - c, wp - src);
    grDrawSpriteScaled(x + c, y, w, band, picture, src, 0, w, band, 0);
    c += w;
  }
  return 0;
}

}  // namespace Core
