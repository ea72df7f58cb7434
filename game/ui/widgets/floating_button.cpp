/*
 * Draws a button's state sprite with a sine offset along one axis. LoadFromIni sets up the wave,
 * Update advances its phase in every state, and PicturePlace turns the phase into a position for
 * Draw.
 */
#include "game/ui/widgets/floating_button.h"

#include <cstdlib>

#include "engine/gr/blit.h"
#include "engine/gr/grprim.h"
#include "engine/sys/ini.h"

namespace Core {

void UIFloatingButton::LoadFromIni(const char* file, const char* section) {
  UIWndButtonIE::LoadFromIni(file, section);
  isDeltaX = iniGetInt(file, section, "isDeltaX", 0) != 0;
  const i32 period = iniGetInt(file, section, "period", 0);
  CSprite* still = StateSprite(kUIIgnore);
  // Without this sprite there is no size to derive a swing from, so the wave keeps its earlier
  // settings.
  if (!still) return;
  i32 delta = iniGetInt(file, section, "delta", 0);
  // A missing or zero delta becomes the difference between window and picture: a 60-high window
  // with a 40-high picture gives 20.
  if (delta == 0) delta = std::abs(isDeltaX ? xs - still->width : ys - still->frameHeight);
  SineWaveSet(bob, period, f32(delta), 0.0f, 6.28f);
  bob.phase.Restart();
}

int UIFloatingButton::Update(int dt) {
  bob.phase.Update(dt);
  return UIWnd::Update(dt);
}

bool UIFloatingButton::PicturePlace(f32* px, f32* py) const {
  CSprite* s = StateSprite(state);
  if (!s) return false;
  *px = f32(x + xs / 2 - s->width / 2);
  *py = f32(y + ys / 2 - s->frameHeight / 2);
  // Sideways the offset is added to the centred place; vertically it counts from the window's top
  // left corner, so the centring is dropped. State 0 stays centred and still.
  if (state != kUIIgnore) {
    const f32 off = SineWaveValue(bob);
    if (isDeltaX) {
      *px += off;
    } else {
      *px = f32(x);
      *py = f32(y) + off;
    }
  }
  // The picture starts to the right of the state's left cap, when there is one.
  if (CSprite* cap = sprites[LeftCap(state)]) *px += f32(cap->width);
  return true;
}

int UIFloatingButton::Draw() {
  if (IsHidden()) return 0;
  f32 px, py;
  if (PicturePlace(&px, &py)) {
    CSprite* s = StateSprite(state);
    // A negative size mirrors the sprite.
    const f32 w = f32(FlipX(state) ? -s->width : s->width), h = f32(FlipY(state) ? -s->frameHeight : s->frameHeight);
    const u32 mode = color == 0xFFFFFFFFu ? grModeSprite : grModeTinted;
    grDrawSpriteScaledF(mode, px, py, w, h, s, 0, 0, s->width, s->frameHeight, color, color, color, color, 0, 0, 0, 0,
                        0);
  }
  DrawBounds();
  return 0;
}

}  // namespace Core
