#pragma once
// The particle image of an effect: a shared sprite, a source rectangle, a pivot, flips, a colour
// and a render mode, drawn as one rotated and scaled quad.
#include "engine/sys/types.h"

struct CSprite;

class cSpriteInstance {
public:
  // A null or empty name gives no sprite.
  explicit cSpriteInstance(const char* spriteName);
  // Takes its own reference on the source's sprite (loaded again by its name).
  cSpriteInstance(const cSpriteInstance& source);
  cSpriteInstance& operator=(const cSpriteInstance&) = delete;
  ~cSpriteInstance();

  // grLoadSprite without alpha file or reload, inside the render mutex while a level loads.
  static CSprite* LoadSprite(const char* name);

  // Only when all four values are >= 0.
  void SetSourceRect(f32 x, f32 y, f32 width, f32 height);
  // The colour factors clamped to 0..1 (NaN as 0), times 255, as A, R, G, B.
  u32 GetArgb() const;
  // Nothing without a sprite; a positive angle turns clockwise on the screen.
  void Draw(f32 x, f32 y, f32 angle, f32 scaleX, f32 scaleY) const;

  CSprite* Sprite() const { return sprite_; }

  // Set directly by the owner.
  u32 renderMode = 0x1E010101;  // bytes 1, 1, 1, 30
  f32 red = 1.0f, green = 1.0f, blue = 1.0f, alpha = 1.0f;
  f32 pivotX = 0.0f, pivotY = 0.0f;
  bool flipX = false, flipY = false;

  f32 SourceX() const { return srcX_; }
  f32 SourceY() const { return srcY_; }
  f32 SourceWidth() const { return srcW_; }
  f32 SourceHeight() const { return srcH_; }

private:
  CSprite* sprite_ = nullptr;
  f32 srcX_ = 0.0f, srcY_ = 0.0f, srcW_ = 0.0f, srcH_ = 0.0f;
};
