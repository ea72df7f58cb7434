#pragma once
// A growing, fading image without particles: from scale 1 to 8 in one second.
#include "game/core/anim/animation.h"
#include "game/fx/effects/simple_effect.h"

namespace FxManager {

class cWaveEffect : public cSimpleEffect {
public:
  cWaveEffect();
  // Inactive, scale from 1, with its own reference on the source's image.
  cWaveEffect(const cWaveEffect& source);
  ~cWaveEffect() override;
  cSimpleEffect* Clone() const override;

  // Key "sprite" only: the image, one frame of 1000 ms.
  void Load(const char* file, const char* section) override;
  // True in every update in which it was active, the ending one included.
  bool Update(f32 dt) override;
  void Draw() override;
  // Position (no test on y), active, scale 1 growing to 8.
  void Start(const f32& x, const f32& y) override;
  void Stop(bool clearParticles) override;

  bool Active() const { return active_ != 0; }
  f32 Scale() const { return scale_; }
  f32 ScaleEnd() const { return scaleEnd_; }
  CSprite* Image() const { return image_.sprite; }
  // The alpha Draw applies: 255 at scale 1, 0 at scale 8.
  i32 DrawAlpha() const;

private:
  void ReleaseImage();

  cAnimation image_;
  i32 active_ = 0;
  f32 scaleStart_ = 1.0f, scaleEnd_ = 1.0f, scale_ = 1.0f;
};

}  // namespace FxManager
