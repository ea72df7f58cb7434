/*
 * Forwards the sprite calls of animations to the graphics engine unless another layer is
 * installed. Release sprites before changing the layer, since the lookup gives whichever one is
 * installed at that moment.
 */
#include "game/core/anim/sprite_layer.h"

#include "engine/gr/sprite_load.h"

namespace Core {
namespace {

class cEngineSpriteLayer final : public cAnimationSpriteLayer {
public:
  CSprite* Load(const char* path, const char* alphaPath) override { return grLoadSprite(path, alphaPath, 0); }
  void Release(CSprite* sprite) override { grReleaseSprite(sprite); }
  void SetAnim(CSprite* sprite, i32 period, i32 frameCount) override { grSetSpriteAnim(sprite, period, frameCount); }
  i32 GetTime(CSprite* sprite) override { return grGetSpriteTime(sprite); }
};

// Not owned: an installed layer must live until another, or null, replaces it.
cAnimationSpriteLayer* gInstalled = nullptr;

}  // namespace

cAnimationSpriteLayer& AnimationSpriteLayer() {
  static cEngineSpriteLayer engine;
  return gInstalled != nullptr ? *gInstalled : engine;
}

void SetAnimationSpriteLayer(cAnimationSpriteLayer* layer) { gInstalled = layer; }

}  // namespace Core
