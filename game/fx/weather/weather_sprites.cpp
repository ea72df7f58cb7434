/*
 * Keeps the drop styles in one file-level array, each in a heap object together with the animation
 * handle its sprite pointer comes from. Loading fills the array, releasing empties it, and the
 * getter lends out a pointer into it without giving up ownership.
 */
#include "game/fx/weather/weather_sprites.h"

#include <memory>

#include "engine/gr/sprite_load.h"
#include "engine/sys/log.h"
#include "game/core/anim/animation.h"
#include "game/core/anim/animation_manager.h"

namespace Fx {

namespace {

// A style with the handle that keeps its sprite loaded.
struct cWeatherSprite {
  cAnimation handle;
  cDropStyle style;
};

constexpr i32 kSpriteTime = 1000;
constexpr i32 kStyles = 3;
std::unique_ptr<cWeatherSprite> gStyles[kStyles];

std::unique_ptr<cWeatherSprite> MakeStyle(const char* animation) {
  auto made = std::make_unique<cWeatherSprite>();
  // An unknown animation leaves the handle unassigned; the style is still made, so the getter
  // returns a style and not null.
  if (const cAnimation* record = Core::AnimationManager().Get(animation)) made->handle.Assign(*record);
  made->style.sprite = made->handle.sprite;
  if (made->style.sprite != nullptr) {
    grSetSpriteAnim(made->style.sprite, kSpriteTime, 1);
  } else {
    logPrintf("[weather] no animation %s: its drops are not drawn\n", animation);
  }
  return made;
}

}  // namespace

void LoadWeatherSprites() {
  gStyles[0] = MakeStyle(kRainSprite);
  gStyles[1] = MakeStyle(kSnowSprite);
  gStyles[2] = MakeStyle(kSnowSprite);
}

void ReleaseWeatherSprites() {
  for (std::unique_ptr<cWeatherSprite>& style : gStyles) style.reset();
}

// The pointer dies with the next load or release, so callers should ask again and not keep it.
const cDropStyle* RainDropStyle() { return gStyles[0] != nullptr ? &gStyles[0]->style : nullptr; }

}  // namespace Fx
