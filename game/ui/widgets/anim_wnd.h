#pragma once
// A window playing a named animation once from its reset, then hiding itself. Not the engine's
// key-framed UIAnimWnd.
#include "engine/ui/ui_sprite.h"
#include "game/core/anim/animation.h"

namespace Core {

class UIAnimWnd : public UIWndSprite {
public:
  // "anim": the name of an animation of the registry; its first frame shows until the reset.
  void LoadFromIni(const char* file, const char* section) override;
  int Update(int dt) override;
  // At (x, y), scaled to xsSpr by ysSpr when they are given; no children.
  int Draw() override;
  // Restarts the animation; the hidden flag stays as it is.
  void Reset() override;

  cAnimation animation;
};

}  // namespace Core
