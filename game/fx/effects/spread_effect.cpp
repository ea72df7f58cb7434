/*
 * Scatters an effect's particles over a box by moving the emitter's origin to a new random point
 * after each base update, so emission in one step uses the point chosen in the step before. The
 * snow variant only replaces emitter parameters after loading.
 */
#include "game/fx/effects/spread_effect.h"

#include <new>

#include "engine/sys/ini.h"
#include "game/fx/particles/particle_emitter.h"

namespace FxManager {

cSimpleEffect* cSpreadEffect::Clone() const { return new (std::nothrow) cSpreadEffect(*this); }

void cSpreadEffect::Load(const char* file, const char* section) {
  cSimpleEffect::Load(file, section);
  spreadWidth_ = iniGetFloat(file, section, "spreadX", 0.0f);
  spreadHeight_ = iniGetFloat(file, section, "spreadY", 0.0f);
}

bool cSpreadEffect::Update(f32 dt) {
  cSimpleEffect::Update(dt);
  // Both draws are made even without an emitter, which keeps the generator's sequence the same. A
  // draw of 16384 with width 200 shifts the origin by 100.
  const i32 r1 = Draw15();
  const i32 r2 = Draw15();
  if (emitter_ != nullptr)
    emitter_->MoveTo(x_ + f32(r1) * spreadWidth_ / 32768.0f, y_ + f32(r2) * spreadHeight_ / 32768.0f);
  return true;
}

void cSpreadEffect::SetSpread(const f32& width, const f32& height) {
  spreadWidth_ = width;
  spreadHeight_ = height;
}

cSimpleEffect* cSnow::Clone() const { return new (std::nothrow) cSnow(*this); }

void cSnow::Load(const char* file, const char* section) {
  cSpreadEffect::Load(file, section);
  if (emitter_ == nullptr) return;
  cParticleParams& p = emitter_->Params();
  p.lifeTimeMin = 100.0f;
  p.lifeTimeMax = 100.0f;
  p.emissionRate = 3;
  p.systemLifeTime = 100000.0f;
  emitter_->killMaxY = 768.0f;
  // The saved values must follow the overrides, or the end of a temporary change would bring back
  // those from the file.
  savedEmissionRate_ = p.emissionRate;
  savedLifeTimeMax_ = p.lifeTimeMax;
}

}  // namespace FxManager
