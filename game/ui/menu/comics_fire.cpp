/*
 * Draws a sprite whose size and brightness flicker: Update picks a new pair of values whenever the
 * cyclic timer fires, and Draw uses the latest pair.
 */
#include "game/ui/menu/comics_fire.h"

#include <cmath>

#include "engine/gr/blit.h"
#include "engine/gr/gr_sprite.h"
#include "game/core/util/random_lcg.h"

namespace Menu {

UIComicsFire::UIComicsFire() : random(&PresentationRandom()) {
  flickerTimer.period = kFlickerPeriod;
  flickerTimer.flags = kTimerCyclic;
}

void UIComicsFire::LoadFromIni(const char* file, const char* section) {
  UIWnd::LoadFromIni(file, section);
  flickerTimer.Rewind();
}

int UIComicsFire::Update(int dt) {
  if (flickerTimer.Update(dt)) {
    const i32 r1 = random->Next(), r2 = random->Next();
    // A draw of 16384 is half of 32768 and gives scale 1.0; for the intensity below it gives
    // 28.05.
    scale = 0.9f + 0.2f * f32(r1) / 32768.0f;
    intensity = 15.3f + 25.5f * f32(r2) / 32768.0f;
  }
  return UIWnd::Update(dt);
}

int UIComicsFire::Draw() {
  CSprite* s = StateSprite(state);
  if (s == nullptr) return 0;
  const int w = int(std::lround(f32(s->width) * scale)), h = int(std::lround(f32(s->frameHeight) * scale));
  const long level = std::lround(intensity);
  // Clamped so that the value fits one byte and cannot spill into the next channel: 28 becomes
  // 0x1C1C1C1C.
  const u32 c = u32(level > 255 ? 255 : level < 0 ? 0 : level);
  const u32 argb = (c << 24) | (c << 16) | (c << 8) | c;
  grDrawSpriteScaledEx(kDrawMode, x - w / 2, y - h / 2, w, h, s, 0, 0, s->width, s->frameHeight, argb, 0);
  return 0;
}

}  // namespace Menu
