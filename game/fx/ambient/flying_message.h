#pragma once
// A line of text, with an optional icon, that rises from a point and fades away: opaque for 1 s,
// fading over 2 s, removed after 3 s. The level model makes one for each deed it shows.
#include <string>

#include "engine/gr/font.h"
#include "engine/sys/types.h"
#include "game/core/anim/animation.h"
#include "game/core/util/float_ramp.h"
#include "game/core/util/timer_counter.h"
#include "game/map/core/map_object.h"

namespace Fx {

class cFlyingMessage : public Map::cObject {
public:
  static constexpr i32 kLayer = 100;
  static constexpr f32 kRise = -1.5f;  // pixels per update
  static constexpr i32 kHoldMs = 1000;
  static constexpr i32 kFadeMs = 2000;
  static constexpr f32 kFadeRate = -0.1275f;  // alpha per ms
  static constexpr i32 kIconX = 10;
  static constexpr u32 kTextMode = 0x1E010204;

  cFlyingMessage();

  // It keeps nothing of its own in map files: both forms read the base record it writes, so the
  // records after it begin where they should.
  bool LoadBinary(cBinaryStream& stream) override { return Map::cObject::LoadBinary(stream); }
  bool LoadIni(const char* file, const char* section) override { return Map::cObject::LoadIni(file, section); }
  // Rises; true (removed) when the fade ends.
  bool Update(i32 dt) override;
  void Draw(const cMapDrawContext* context) override;

  // A non-empty text is kept whole with its icon; an empty or missing one keeps the old text and
  // no icon. The timers start over.
  void SetText(const wchar16* text, const cAnimation* icon);

  const std::u16string& Text() const { return text_; }
  const cAnimation* Icon() const { return icon_; }
  // round(alpha), 255 above 255.
  i32 Alpha() const;

  cTimerCounter hold{0, kHoldMs, kTimerFinished};
  cTimerCounter fade{0, kFadeMs, kTimerFinished};
  f32 alpha = 255.0f;
  f32 rise = kRise;

private:
  std::u16string text_;
  const cAnimation* icon_ = nullptr;
};

// What the program provides: the flying-text font ("FlyingFont"), null while not loaded.
using FlyingTextFontSource = CGraphFont* (*)();
void SetFlyingTextFontSource(FlyingTextFontSource source);

}  // namespace Fx
