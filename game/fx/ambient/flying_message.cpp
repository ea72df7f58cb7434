/*
 * Shows a text that drifts by rise on each update and then asks to be removed. SetText arms the
 * hold and fade timers, Update runs them one after the other, and Draw looks up the font through
 * the registered source on each call. The icon is a borrowed pointer, so its animation must
 * outlive the message.
 */
#include "game/fx/ambient/flying_message.h"

#include <cmath>

namespace Fx {

namespace {

FlyingTextFontSource gFontSource = nullptr;

CGraphFont* FlyingTextFont() { return gFontSource != nullptr ? gFontSource() : nullptr; }

}  // namespace

void SetFlyingTextFontSource(FlyingTextFontSource source) { gFontSource = source; }

cFlyingMessage::cFlyingMessage() {
  SetFlag(Map::ObjectFlags::Operable, false);
  SetFlag(Map::ObjectFlags::Pickable, false);
  layer = kLayer;
}

void cFlyingMessage::SetText(const wchar16* text, const cAnimation* icon) {
  if (text != nullptr && text[0] != 0) {
    text_ = text;
    icon_ = icon;
  } else {
    icon_ = nullptr;
  }
  hold.period = kHoldMs;
  hold.Rewind();
  fade.period = kFadeMs;
  // Finished here means not yet fading; Update skips the fade until hold ends and rewinds it.
  fade.Set(kTimerFinished, true);
  alpha = 255.0f;
  rise = kRise;
}

bool cFlyingMessage::Update(i32 dt) {
  position.y += rise;
  if (hold.Update(dt)) {
    fade.Rewind();
    alpha = 255.0f;
  } else if (!fade.Has(kTimerFinished)) {
    // From 255 this loses 0.1275 x 2000 = 255 over the fade, reaching 0 as it ends.
    alpha += kFadeRate * f32(dt);
    if (fade.Update(dt)) {
      SetFlag(Map::ObjectFlags::RemoveMe, true);
      return true;
    }
  }
  return false;
}

i32 cFlyingMessage::Alpha() const {
  const i32 a = i32(std::nearbyint(alpha));
  return a > 255 ? 255 : a;
}

void cFlyingMessage::Draw(const cMapDrawContext* context) {
  if (context == nullptr || context->target == nullptr || text_.empty()) return;
  CGraphFont* font = FlyingTextFont();
  if (font == nullptr) return;
  const Point p = OffsetRoundedPoint(position, *context);
  const i32 iconWidth = icon_ != nullptr && icon_->sprite != nullptr ? icon_->sprite->width : 0;
  const i32 w = grTextWidthW(font, text_.c_str(), -1) + iconWidth;
  const i32 a = Alpha();
  // A last step past the end can make alpha negative, and u32(-1) << 24 would be fully opaque.
  const u32 colour = u32(a < 0 ? 0 : a) << 24 | 0x00FFFFFFu;
  grDrawTextScaledW(kTextMode, font, p.x - w / 2, p.y, 1.0f, 1.0f, text_.c_str(), colour, 0, 0, 0);
  if (icon_ != nullptr) icon_->DrawScaledAlpha({p.x + kIconX, p.y}, a, 1.0f);
}

}  // namespace Fx
