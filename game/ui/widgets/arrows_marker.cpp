/*
 * Draws one sprite four times around a window, turned for each corner and shifted by a shared sine
 * pulse. LoadFromIni sets up the sprite and the pulse, Update advances the phase, and Draw asks
 * ArrowPlace for each centre and angle before building the rotated quad.
 */
#include "game/ui/widgets/arrows_marker.h"

#include <cmath>
#include <string>

#include "engine/gr/grprim.h"
#include "engine/gr/sprite_load.h"
#include "engine/sys/ini.h"

namespace Core {

namespace {

struct Corner {
  int cornerX, cornerY;  // 0 the window's left or top, 1 its right or bottom
  f32 angle;
};
constexpr Corner kCorners[4] = {{0, 0, 1.57f}, {1, 0, 0.0f}, {1, 1, 4.71f}, {0, 1, 3.14f}};

}  // namespace

UIArrowsMarker::~UIArrowsMarker() {
  // The marker owns its sprite, so it is released here and also before a reload replaces it.
  grReleaseSprite(arrow);
  arrow = nullptr;
}

void UIArrowsMarker::LoadFromIni(const char* file, const char* section) {
  UIWnd::LoadFromIni(file, section);
  grReleaseSprite(arrow);
  const std::string name = iniGetString(file, section, "ignore", "");
  arrow = name.empty() ? nullptr : grLoadSprite(name.c_str(), nullptr, 0);
  SineWaveSet(pulse, iniGetInt(file, section, "period", 0), f32(iniGetInt(file, section, "ampl", 0)), 0.0f, 6.28f);
  pulse.phase.Restart();
}

int UIArrowsMarker::Update(int dt) {
  pulse.phase.Update(dt);
  return UIWnd::Update(dt);
}

// The arrow for corner p stands at the corner diagonally opposite, 2c - p, moved along the
// diagonal by the pulse: outwards while it is positive.
void UIArrowsMarker::ArrowPlace(int i, f32* cx, f32* cy, f32* angle) const {
  // The mask keeps any index within the four table entries.
  const Corner& k = kCorners[i & 3];
  const f32 px = f32(x + k.cornerX * xs), py = f32(y + k.cornerY * ys);
  const f32 mx = f32(x + xs / 2), my = f32(y + ys / 2);
  f32 ux = mx - px, uy = my - py;
  const f32 length = std::sqrt(ux * ux + uy * uy);
  // A window of zero size has no diagonal; the direction then stays zero and the pulse moves
  // nothing. For a 60 by 80 window at the origin, corner 0 gives the direction (0.6, 0.8), so its
  // arrow stands at (60, 80), and at (63, 84) with a pulse of 5.
  if (length > 0.0f) {
    ux /= length;
    uy /= length;
  }
  const f32 off = SineWaveValue(pulse);
  *cx = 2.0f * mx - px + off * ux;
  *cy = 2.0f * my - py + off * uy;
  *angle = k.angle;
}

int UIArrowsMarker::Draw() {
  if (IsHidden() || !arrow) return 0;
  const int hw = arrow->width / 2, hh = arrow->frameHeight / 2;
  const f32 w = f32(arrow->width), h = f32(arrow->frameHeight);
  const int dx[4] = {-hw, hw, hw, -hw}, dy[4] = {-hh, -hh, hh, hh};
  for (int i = 0; i < 4; ++i) {
    f32 cx, cy, a;
    ArrowPlace(i, &cx, &cy, &a);
    const f32 c = std::cos(a), s = std::sin(a);
    f32 qx[4], qy[4];
    for (int k = 0; k < 4; ++k) {
      // Turns each corner offset about the centre; at 1.57 the offset (-hw, -hh) becomes about
      // (-hh, hw), a counterclockwise quarter turn on screen.
      qx[k] = cx + f32(dx[k]) * c + f32(dy[k]) * s;
      qy[k] = cy + f32(dy[k]) * c - f32(dx[k]) * s;
    }
    grDrawQuad(grModeSprite, qx[0], qy[0], qx[1], qy[1], qx[2], qy[2], qx[3], qy[3], arrow, 0, 0, w, 0, w, h, 0, h,
               0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0, 0, 0, 0, time);
  }
  return 0;
}

}  // namespace Core
