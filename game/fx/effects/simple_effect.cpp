/*
 * Owns one emitter and the sprite instance it draws with, and ties them to a position and a single
 * timer. Load builds both objects from an ini section and records the emitter's normal parameters.
 * The scaling methods save one parameter, change it and arm the timer; Update writes all three
 * saved values back when the timer ends. Most methods accept a null emitter, so an effect whose
 * emitter could not be created stays usable but idle.
 */
#include "game/fx/effects/simple_effect.h"

#include <new>
#include <string>

#include "engine/gr/gr_sprite.h"
#include "engine/sys/ini.h"
#include "game/fx/effects/sprite_instance.h"
#include "game/fx/particles/particle_emitter.h"

namespace FxManager {

namespace {

// New and copied effects begin with an ended timer, as they have no temporary change to undo.
cTimerCounter FinishedTimer() {
  cTimerCounter t;
  t.flags = kTimerFinished;
  return t;
}

}  // namespace

i32 FxTruncate(f32 value) {
  // The negated test also catches NaN, which then fails the < 0 test and gives 0. The bounds
  // matter because converting an out-of-range float to an integer is undefined; 2147483520 is the
  // largest float below 2^31.
  if (!(value > -2147483520.0f)) return value < 0.0f ? -2147483520 : 0;
  if (value >= 2147483520.0f) return 2147483520;
  return i32(value);
}

cSimpleEffect::cSimpleEffect() : timer_(FinishedTimer()), random_(DefaultFxRandom()) {}

cSimpleEffect::cSimpleEffect(const cSimpleEffect& source)
    : timer_(FinishedTimer()),
      savedEmissionRate_(source.savedEmissionRate_),
      savedLifeTimeMax_(source.savedLifeTimeMax_),
      savedSizeDeath_(source.savedSizeDeath_),
      random_(source.random_) {
  if (source.sprite_ != nullptr) sprite_ = new (std::nothrow) cSpriteInstance(*source.sprite_);
  if (source.emitter_ != nullptr) {
    emitter_ = cParticleEmitter::CopyConstruct(*source.emitter_);
    // The copied emitter must use this effect's own sprite instance, since the source deletes its
    // own in its destructor.
    if (emitter_ != nullptr) emitter_->SetSprite(sprite_);
  }
}

cSimpleEffect::~cSimpleEffect() {
  // The emitter goes first because it was given the sprite instance.
  delete emitter_;
  delete sprite_;
}

cSimpleEffect* cSimpleEffect::Clone() const { return new (std::nothrow) cSimpleEffect(*this); }

void cSimpleEffect::Load(const char* file, const char* section) {
  delete emitter_;
  emitter_ = nullptr;
  delete sprite_;
  sprite_ = nullptr;

  const std::string actor = iniGetString(file, section, "actor", "");
  const bool sheet = actor.empty();
  sprite_ = new (std::nothrow) cSpriteInstance(sheet ? kDefaultParticleSheet : actor.c_str());
  if (sprite_ != nullptr) {
    const bool alphaBlend = iniGetInt(file, section, "blendModeAlpha", 0) != 0;
    sprite_->renderMode = alphaBlend ? 0x1E010404u : 0x1F010404u;
    i32 cellW = 0, cellH = 0;
    // The default sheet is divided into fixed square cells, while a named actor uses its whole
    // frame as the cell. If the actor's sprite did not load, the cell stays 0 by 0.
    if (sheet) {
      cellW = cellH = kParticleCell;
    } else if (sprite_->Sprite() != nullptr) {
      cellW = sprite_->Sprite()->width;
      cellH = sprite_->Sprite()->frameHeight;
    }
    const i32 cellX = iniGetInt(file, section, "actorSpriteX", 0);
    const i32 cellY = iniGetInt(file, section, "actorSpriteY", 0);
    sprite_->SetSourceRect(f32(cellX), f32(cellY), f32(cellW), f32(cellH));
    // Integer halves keep the pivot on a whole pixel: a cell 33 wide gets pivot 16.
    sprite_->pivotX = f32(cellW / 2);
    sprite_->pivotY = f32(cellH / 2);
  }

  const std::string path = iniGetString(file, section, "path", "");
  emitter_ = cParticleEmitter::Create(path.c_str(), sprite_);

  x_ = iniGetFloat(file, section, "x", 0.0f);
  y_ = iniGetFloat(file, section, "y", 0.0f);
  const f32 lifeTime = iniGetFloat(file, section, "lifeTime", 0.0f);
  if (emitter_ != nullptr) {
    emitter_->MoveTo(x_, y_);
    // Only a positive value replaces the life time the emitter came with.
    if (lifeTime > 0.0f) emitter_->Params().systemLifeTime = lifeTime;
    // All three values are saved even though nothing is scaled yet, because Update restores them
    // together: after scaling only the emission, the other two must still hold their normal
    // values.
    savedEmissionRate_ = emitter_->Params().emissionRate;
    savedLifeTimeMax_ = emitter_->Params().lifeTimeMax;
    savedSizeDeath_ = emitter_->Params().sizeDeath;
  }
  timer_.Set(kTimerFinished, true);
  timer_.value = timer_.Has(kTimerCountDown) ? timer_.period : 0;
}

bool cSimpleEffect::Update(f32 dt) {
  if (emitter_ == nullptr) return false;
  // In a step where the emitter stops, the timer is not advanced.
  if (emitter_->Update(dt)) return true;
  if (timer_.Update(FxMilliseconds(dt))) {
    cParticleParams& p = emitter_->Params();
    p.emissionRate = savedEmissionRate_;
    p.lifeTimeMax = savedLifeTimeMax_;
    p.sizeDeath = savedSizeDeath_;
  }
  return false;
}

void cSimpleEffect::Draw() {
  if (emitter_ != nullptr) emitter_->Draw();
}

void cSimpleEffect::Start(const f32& x, const f32& y) {
  const f32 px = x, py = y;  // the references may name our own position
  // A negative y means keep the stored position.
  if (py >= 0.0f) {
    x_ = px;
    y_ = py;
  }
  if (emitter_ == nullptr) return;
  // This tests the stored y, not the argument. Start(0, -1000) on an effect standing at y = 0
  // keeps that position but restarts the emitter at (0, -1000), where it stays until something
  // moves it.
  if (y_ > -100.0f)
    emitter_->Restart(px, py);
  else
    emitter_->RestartInPlace();
}

void cSimpleEffect::MoveTo(const f32& x, const f32& y) {
  x_ = x;
  y_ = y;
  if (emitter_ != nullptr) emitter_->MoveTo(x_, y_);
}

bool cSimpleEffect::IsActive() const { return emitter_ != nullptr && emitter_->LiveCount() != 0; }

void cSimpleEffect::Stop(bool clearParticles) {
  if (emitter_ != nullptr) emitter_->Stop(clearParticles);
}

// All scalings share this timer, so a later one prolongs an earlier one: emission scaled for 2 s,
// then size for 3 s one second later, both end 4 s after the first call.
void cSimpleEffect::ArmTimer(f32 seconds) {
  timer_.period = FxMilliseconds(seconds);
  timer_.Rewind();
}

void cSimpleEffect::ScaleEmissionFor(const f32& factor, f32 seconds) {
  if (emitter_ == nullptr) return;
  cParticleParams& p = emitter_->Params();
  savedEmissionRate_ = p.emissionRate;
  // The rate is a whole number, so fractions are lost: 3 scaled by 0.5 becomes 1.
  p.emissionRate = FxTruncate(f32(p.emissionRate) * factor);
  ArmTimer(seconds);
}

i32 cSimpleEffect::GetEmissionRate() const { return emitter_ != nullptr ? emitter_->Params().emissionRate : 0; }

f32 cSimpleEffect::GetLifeTime() const { return emitter_ != nullptr ? emitter_->Params().systemLifeTime : 0.0f; }

void cSimpleEffect::ScaleParticleLifeFor(const f32& factor, f32 seconds) {
  if (emitter_ == nullptr) return;
  cParticleParams& p = emitter_->Params();
  savedLifeTimeMax_ = p.lifeTimeMax;
  p.lifeTimeMax *= factor;
  ArmTimer(seconds);
}

void cSimpleEffect::ScaleParticleSizeFor(const f32& factor, f32 seconds) {
  if (emitter_ == nullptr) return;
  cParticleParams& p = emitter_->Params();
  savedSizeDeath_ = p.sizeDeath;
  p.sizeDeath *= factor;
  ArmTimer(seconds);
}

bool cSimpleEffect::HasParticles() const { return emitter_ != nullptr && emitter_->LiveCount() != 0; }

f32* cSimpleEffect::GetPosition(f32 out[2]) const {
  out[0] = x_;
  out[1] = y_;
  return out;
}

// Null selects the default generator, so Draw15 can use random_ without a check.
void cSimpleEffect::SetRandom(FxRandom random) { random_ = random != nullptr ? random : DefaultFxRandom(); }

}  // namespace FxManager
