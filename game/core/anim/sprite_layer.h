#pragma once
// The sprite calls animations make: the engine's by default; tests and fuzz targets install
// their own so that the registry runs without a device.
#include "engine/gr/gr_sprite.h"
#include "engine/sys/types.h"

namespace Core {

class cAnimationSpriteLayer {
public:
  virtual ~cAnimationSpriteLayer() = default;
  // grLoadSprite without reload; null when nothing was made.
  virtual CSprite* Load(const char* path, const char* alphaPath) = 0;
  virtual void Release(CSprite* sprite) = 0;
  virtual void SetAnim(CSprite* sprite, i32 period, i32 frameCount) = 0;
  // The sprite's own animation time (grGetSpriteTime).
  virtual i32 GetTime(CSprite* sprite) = 0;
};

// Loads no sprite at all: for programs that name animations without drawing them (the map
// tool, benchmarks of loading).
class cNoSpriteLayer final : public cAnimationSpriteLayer {
public:
  CSprite* Load(const char*, const char*) override { return nullptr; }
  void Release(CSprite*) override {}
  void SetAnim(CSprite*, i32, i32) override {}
  i32 GetTime(CSprite*) override { return 0; }
};

cAnimationSpriteLayer& AnimationSpriteLayer();
// Installs a layer; null restores the engine's. The caller keeps ownership.
void SetAnimationSpriteLayer(cAnimationSpriteLayer* layer);

}  // namespace Core
