/*
 * Simulates and draws particles kept at the front of a growable array: slots below live_ are
 * alive, slots past it wait for reuse. The emitter's age decides whether it emits: stopped,
 * endless, or counting seconds up from 0. A new emitter is stopped, so Restart or RestartInPlace
 * must come before Update can spawn anything. Update first retires and moves the old particles and
 * then spawns through Emit, so newborns stay at their birth values until the next step.
 */
#include "game/fx/particles/particle_emitter.h"

#include <cmath>
#include <new>

#include "game/fx/effects/sprite_instance.h"
#include "game/fx/particles/pack_color.h"
#include "game/fx/particles/random_mt.h"

namespace {

constexpr f32 kPi = 3.14159265358979f;
constexpr f32 kHalfPi = kPi / 2.0f;

// The vector divided by its length; a zero vector stays zero.
void Normalise(f32& x, f32& y) {
  const f32 length = std::sqrt(x * x + y * y);
  if (length == 0.0f) return;
  x /= length;
  y /= length;
}

// Birth value plus a random share of the way to the death value.
f32 Vary(f32 birth, f32 death, f32 variation) { return birth + RandomMT::NextUnit() * (death - birth) * variation; }

// A channel through the packed byte and back.
f32 Quantise(f32 channel) { return f32(ColourToByte(channel)) / 255.0f; }

}  // namespace

cParticleEmitter* cParticleEmitter::Create(const char* fileName, cSpriteInstance* sprite) {
  return Create(ReadParticleFile(fileName), sprite);
}

cParticleEmitter* cParticleEmitter::Create(const cParticleParams& params, cSpriteInstance* sprite) {
  auto* e = new (std::nothrow) cParticleEmitter();
  if (e == nullptr) return nullptr;
  e->params_ = params;
  e->sprite_ = sprite;
  // Reset touches neither the parameter block nor the sprite, so it can follow their assignment.
  e->Reset();
  return e;
}

cParticleEmitter* cParticleEmitter::CopyConstruct(const cParticleEmitter& source) {
  return new (std::nothrow) cParticleEmitter(source);
}

void cParticleEmitter::Reset() {
  killMinX = -1000.0f;
  killMaxX = 1000.0f;
  killMinY = -1000.0f;
  killMaxY = 1000.0f;
  age_ = kEmitterStopped;
  remainder_ = 0.0f;
  prevX_ = prevY_ = originX_ = originY_ = 0.0f;
  live_ = 0;
}

// Radial acceleration points away from the origin and tangential acceleration is that direction
// turned by 90 degrees: an offset of (3, 4) gives (0.6, 0.8) and (-0.8, 0.6). Exactly at the
// origin both vanish and gravity alone acts. Velocity changes before position, so the move already
// uses the new velocity.
void cParticleEmitter::Advance(cParticle& p, f32 dt) const {
  f32 nx = p.x - originX_;
  f32 ny = p.y - originY_;
  Normalise(nx, ny);
  const f32 ax = p.radial * nx + p.tangential * -ny;
  const f32 ay = p.radial * ny + p.tangential * nx;
  p.velocityX += ax * dt;
  p.velocityY += ay * dt;
  p.velocityY += p.gravity * dt;
  p.x += p.velocityX * dt;
  p.y += p.velocityY * dt;
  p.spin += p.spinChange * dt;
  p.size += p.sizeChange * dt;
  p.red += p.redChange * dt;
  p.green += p.greenChange * dt;
  p.blue += p.blueChange * dt;
  p.alpha += p.alphaChange * dt;
}

void cParticleEmitter::Emit(cParticle& p) const {
  const cParticleParams& q = params_;
  p.age = 0.0f;
  p.lifeTime = RandomMT::Uniform(q.lifeTimeMin, q.lifeTimeMax);
  // One fraction serves both axes, which puts the birth on the line between the two origins and
  // fills the gap a fast move would leave. The next two draws scatter it by up to 2 units on each
  // axis.
  const f32 f = RandomMT::NextUnit();
  p.x = prevX_ + f * (originX_ - prevX_);
  p.y = prevY_ + f * (originY_ - prevY_);
  p.x += RandomMT::NextUnit() * 4.0f - 2.0f;
  p.y += RandomMT::NextUnit() * 4.0f - 2.0f;
  // The random part is centred on the direction: a spread of 1 gives offsets from -0.5 up to 0.5.
  f32 angle = q.direction - kHalfPi + RandomMT::NextUnit() * q.spread - q.spread / 2.0f;
  if (q.relative != 0) {
    f32 px = prevX_, py = prevY_, ox = originX_, oy = originY_;
    Normalise(px, py);
    Normalise(ox, oy);
    f32 c = px * ox + py * oy;
    // Rounding can push the dot product of two unit vectors just past 1, where acos returns NaN.
    c = c < -1.0f ? -1.0f : (c > 1.0f ? 1.0f : c);
    angle += std::acos(c) + kHalfPi;
  }
  const f32 speed = RandomMT::Uniform(q.speedMin, q.speedMax);
  p.velocityX = std::cos(angle) * speed;
  p.velocityY = std::sin(angle) * speed;
  p.gravity = RandomMT::Uniform(q.gravityMin, q.gravityMax);
  p.radial = RandomMT::Uniform(q.radialMin, q.radialMax);
  p.tangential = RandomMT::Uniform(q.tangentialMin, q.tangentialMax);
  p.size = Vary(q.sizeBirth, q.sizeDeath, q.sizeVariation);
  // The rate starts from the varied birth value, so the death value is still met at the end of
  // life: born at 2, dying at 0 after 4 seconds gives -0.5 per second.
  p.sizeChange = (q.sizeDeath - p.size) / p.lifeTime;
  p.spin = Vary(q.spinBirth, q.spinDeath, q.spinVariation);
  p.spinChange = (q.spinDeath - p.spin) / p.lifeTime;
  p.red = Vary(q.colourBirthRed, q.colourDeathRed, q.colourVariation);
  p.green = Vary(q.colourBirthGreen, q.colourDeathGreen, q.colourVariation);
  p.blue = Vary(q.colourBirthBlue, q.colourDeathBlue, q.colourVariation);
  p.alpha = Vary(q.colourBirthAlpha, q.colourDeathAlpha, q.alphaVariation);
  p.redChange = (q.colourDeathRed - p.red) / p.lifeTime;
  p.greenChange = (q.colourDeathGreen - p.green) / p.lifeTime;
  p.blueChange = (q.colourDeathBlue - p.blue) / p.lifeTime;
  p.alphaChange = (q.colourDeathAlpha - p.alpha) / p.lifeTime;
}

bool cParticleEmitter::Update(f32 dt) {
  if (age_ >= 0.0f) {
    age_ += dt;
    if (age_ >= params_.systemLifeTime) {
      // The step that ends the run returns at once; particles still alive move on with the next
      // call.
      age_ = kEmitterStopped;
      return true;
    }
  }
  for (i32 i = 0; i < live_;) {
    cParticle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifeTime || p.x < killMinX || p.x > killMaxX || p.y < killMinY || p.y > killMaxY) {
      live_ -= 1;
      // The last live particle fills the gap and i stays, since the one moved in has not been
      // tested yet. Drawing order may change by this.
      p = particles_[live_];
      continue;
    }
    Advance(p, dt);
    ++i;
  }
  if (age_ != kEmitterStopped) {
    // Fractions carry over: 30 per second with dt 0.05 needs 1.5, so one is born and 0.5 remains;
    // the next step needs 2.0 and two are born.
    const f32 need = dt * f32(params_.emissionRate) + remainder_;
    const f32 whole = std::trunc(need);
    remainder_ = std::isfinite(need) ? need - whole : 0.0f;
    // Beyond a full array nothing more could be placed; the bound keeps the conversion defined.
    const i32 count = whole >= f32(kMaxParticles) ? kMaxParticles : (whole > 0.0f ? i32(whole) : 0);
    for (i32 k = 0; k < count && live_ < kMaxParticles; ++k) {
      // The array grows only when no retired slot is free. Emit writes every field, so a reused
      // slot carries nothing over.
      if (live_ == i32(particles_.size())) particles_.emplace_back();
      Emit(particles_[live_]);
      live_ += 1;
    }
  }
  prevX_ = originX_;
  prevY_ = originY_;
  return age_ == kEmitterStopped;
}

// While running, only the latest segment is kept: moves to (10, 0) and (20, 0) between two updates
// leave a trail from (10, 0).
void cParticleEmitter::MoveTo(f32 x, f32 y) {
  if (age_ == kEmitterStopped) {
    prevX_ = x;
    prevY_ = y;
  } else {
    prevX_ = originX_;
    prevY_ = originY_;
  }
  originX_ = x;
  originY_ = y;
}

void cParticleEmitter::RestartInPlace() { age_ = params_.systemLifeTime == -1.0f ? kEmitterEndless : 0.0f; }

void cParticleEmitter::Restart(f32 x, f32 y) {
  // Stopping first makes MoveTo set both origins, so no trail is drawn from the old place.
  age_ = kEmitterStopped;
  MoveTo(x, y);
  RestartInPlace();
}

void cParticleEmitter::Stop(bool clearParticles) {
  age_ = kEmitterStopped;
  if (clearParticles) live_ = 0;
}

void cParticleEmitter::Draw() const {
  if (sprite_ == nullptr || live_ == 0) return;
  cSpriteInstance& s = *sprite_;
  const f32 red = s.red, green = s.green, blue = s.blue, alpha = s.alpha;
  const bool spriteColour = params_.colourBirthRed < 0.0f;
  // Taken before the loop, because the loop overwrites the sprite's channels.
  const f32 ownRed = Quantise(red), ownGreen = Quantise(green), ownBlue = Quantise(blue);
  for (i32 i = 0; i < live_; ++i) {
    const cParticle& p = particles_[i];
    if (spriteColour) {
      s.red = ownRed;
      s.green = ownGreen;
      s.blue = ownBlue;
    } else {
      s.red = Quantise(p.red);
      s.green = Quantise(p.green);
      s.blue = Quantise(p.blue);
    }
    s.alpha = Quantise(p.alpha);
    s.Draw(p.x, p.y, p.age * p.spin, p.size, p.size);
  }
  // The sprite instance is not owned here, so its colour is handed back as it was found.
  s.red = red;
  s.green = green;
  s.blue = blue;
  s.alpha = alpha;
}
