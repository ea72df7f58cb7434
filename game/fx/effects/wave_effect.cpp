/*
 * Plays one image that grows and fades, with no particle emitter involved. Load fetches the
 * sprite, Start places it and sets it active, Update grows the scale until it reaches the end and
 * switches the effect off, and Draw derives the alpha from the scale alone. The activity flag
 * gates both Update and Draw, so a loaded effect shows nothing until Start.
 */
#include "game/fx/effects/wave_effect.h"

#include <new>
#include <string>

#include "engine/gr/sprite_load.h"
#include "engine/sys/ini.h"
#include "game/core/util/round_int.h"
#include "game/fx/effects/sprite_instance.h"

namespace FxManager {

namespace {

constexpr f32 kWaveEndScale = 8.0f;

}  // namespace

cWaveEffect::cWaveEffect() = default;

cWaveEffect::cWaveEffect(const cWaveEffect& source)
    : cSimpleEffect(source), scaleStart_(1.0f), scaleEnd_(source.scaleEnd_), scale_(1.0f) {
  image_.CopyFields(source.image_);
  image_.Detach();
  // The copy loads the sprite again by name because each destructor releases its own reference;
  // sharing the source's pointer would release one reference twice.
  if (source.image_.sprite != nullptr)
    image_.sprite = cSpriteInstance::LoadSprite(grGetSpriteName(source.image_.sprite));
}

cWaveEffect::~cWaveEffect() { ReleaseImage(); }

cSimpleEffect* cWaveEffect::Clone() const { return new (std::nothrow) cWaveEffect(*this); }

void cWaveEffect::ReleaseImage() {
  if (image_.sprite != nullptr) grReleaseSprite(image_.sprite);
  image_.sprite = nullptr;
}

void cWaveEffect::Load(const char* file, const char* section) {
  ReleaseImage();
  const std::string name = iniGetString(file, section, "sprite", "");
  if (!name.empty()) image_.sprite = cSpriteInstance::LoadSprite(name.c_str());
  if (image_.sprite != nullptr) grSetSpriteAnim(image_.sprite, 1000, 1);
  scaleStart_ = 1.0f;
  scale_ = 1.0f;
}

bool cWaveEffect::Update(f32 dt) {
  if (active_ == 0) return false;
  // Growth is the whole span times dt: with a span of 7 and dt 0.5 the scale goes 1, 4.5, 8.
  if (scale_ < scaleEnd_) scale_ += (scaleEnd_ - scaleStart_) * dt;
  if (scale_ >= scaleEnd_) {
    scale_ = scaleEnd_;
    active_ = 0;
  }
  return true;
}

i32 cWaveEffect::DrawAlpha() const {
  // Linear fade: scale 4.5 is halfway, so 1 - 3.5 / 7 = 0.5 and 127.5 goes into FxTruncate.
  return FxTruncate((1.0f - (scale_ - 1.0f) / (kWaveEndScale - 1.0f)) * 255.0f);
}

void cWaveEffect::Draw() {
  if (active_ == 0 || image_.sprite == nullptr) return;
  image_.DrawScaledXYAlpha(Point{RoundToInt(x_), RoundToInt(y_)}, scale_, scale_, DrawAlpha());
}

void cWaveEffect::Start(const f32& x, const f32& y) {
  x_ = x;
  y_ = y;
  active_ = 1;
  scale_ = 1.0f;
  scaleEnd_ = kWaveEndScale;
}

void cWaveEffect::Stop(bool) { active_ = 0; }

}  // namespace FxManager
