/*
 * Holds one reference to a sprite together with the settings for drawing a part of it as a tinted,
 * rotated quad. Every successful load, in either constructor, is matched by one release in the
 * destructor. Drawing leaves the instance unchanged, so one instance can serve many particles.
 */
#include "game/fx/effects/sprite_instance.h"

#include <cmath>

#include "engine/gr/gr_sprite.h"
#include "engine/gr/grprim.h"
#include "engine/gr/sprite_load.h"
#include "game/core/util/app_loading.h"
#include "game/fx/particles/pack_color.h"

cSpriteInstance::cSpriteInstance(const char* spriteName) {
  if (spriteName != nullptr && *spriteName != '\0') sprite_ = LoadSprite(spriteName);
  if (sprite_ != nullptr) {
    // The source rectangle starts as the whole first frame until SetSourceRect narrows it.
    srcW_ = f32(sprite_->width);
    srcH_ = f32(sprite_->frameHeight);
  }
}

cSpriteInstance::cSpriteInstance(const cSpriteInstance& source)
    : renderMode(source.renderMode),
      red(source.red),
      green(source.green),
      blue(source.blue),
      alpha(source.alpha),
      pivotX(source.pivotX),
      pivotY(source.pivotY),
      flipX(source.flipX),
      flipY(source.flipY),
      srcX_(source.srcX_),
      srcY_(source.srcY_),
      srcW_(source.srcW_),
      srcH_(source.srcH_) {
  // Loading again by name gives the copy a reference of its own; sharing the bare pointer would
  // release the sprite twice.
  if (source.sprite_ != nullptr) sprite_ = LoadSprite(grGetSpriteName(source.sprite_));
}

cSpriteInstance::~cSpriteInstance() {
  if (sprite_ != nullptr) grReleaseSprite(sprite_);
}

CSprite* cSpriteInstance::LoadSprite(const char* name) {
  CSprite* sprite = nullptr;
  WithLoaderRenderLock([&] { sprite = grLoadSprite(name, nullptr, 0); });
  return sprite;
}

void cSpriteInstance::SetSourceRect(f32 x, f32 y, f32 width, f32 height) {
  // Written as a negated test so that NaN is refused too; the earlier rectangle then stays.
  if (!(x >= 0.0f && y >= 0.0f && width >= 0.0f && height >= 0.0f)) return;
  srcX_ = x;
  srcY_ = y;
  srcW_ = width;
  srcH_ = height;
}

u32 cSpriteInstance::GetArgb() const { return PackColorArgb(red, green, blue, alpha); }

void cSpriteInstance::Draw(f32 x, f32 y, f32 angle, f32 scaleX, f32 scaleY) const {
  if (sprite_ == nullptr) return;
  const f32 c = std::cos(angle);
  const f32 s = std::sin(angle);
  // A flip is a negative scale, so the image mirrors about its pivot, not its centre. A 32-pixel
  // cell with pivot 16 and scale 2 spans -32 to 32; flipped, left is 32 and right is -32.
  const f32 sx = (flipX ? -1.0f : 1.0f) * scaleX;
  const f32 sy = (flipY ? -1.0f : 1.0f) * scaleY;
  const f32 left = -pivotX * sx;
  const f32 top = -pivotY * sy;
  const f32 right = (srcW_ - pivotX) * sx;
  const f32 bottom = (srcH_ - pivotY) * sy;
  const f32 dx[4] = {left, right, right, left};
  const f32 dy[4] = {top, top, bottom, bottom};
  f32 px[4];
  f32 py[4];
  for (int i = 0; i < 4; ++i) {
    px[i] = x + dx[i] * c - dy[i] * s;
    py[i] = y + dx[i] * s + dy[i] * c;
    // One corner that is not finite drops the whole quad before it reaches the renderer.
    if (!std::isfinite(px[i]) || !std::isfinite(py[i])) return;
  }
  // Texture coordinates are in sprite pixels, in the same corner order as px and py.
  const f32 u0 = srcX_, v0 = srcY_, u1 = srcX_ + srcW_, v1 = srcY_ + srcH_;
  const u32 argb = GetArgb();
  grDrawQuad(renderMode, px[0], py[0], px[1], py[1], px[2], py[2], px[3], py[3], sprite_, u0, v0, u1, v0, u1, v1, u0,
             v1, argb, argb, argb, argb, 0, 0, 0, 0, 0);
}
