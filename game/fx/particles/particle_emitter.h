#pragma once
// The particle system behind every named effect: up to 1000 particles driven by a parameter
// block, emitted along the path the origin moved, drawn through a sprite instance. Its random
// numbers come from RandomMT alone.
#include <vector>

#include "engine/sys/types.h"
#include "game/fx/particles/particle_params.h"

class cSpriteInstance;

constexpr i32 kMaxParticles = 1000;

struct cParticle {
  f32 x, y;
  f32 velocityX, velocityY;
  f32 gravity;
  f32 radial;
  f32 tangential;
  f32 spin, spinChange;
  f32 size, sizeChange;
  f32 red, green, blue, alpha;
  f32 redChange, greenChange, blueChange, alphaChange;
  f32 age;
  f32 lifeTime;
};

// Emitter ages: stopped (emits nothing) and endless.
constexpr f32 kEmitterStopped = -2.0f;
constexpr f32 kEmitterEndless = -1.0f;

class cParticleEmitter {
public:
  // Reads the parameter file (a zeroed block unless it is exactly 128 bytes), then Reset.
  static cParticleEmitter* Create(const char* fileName, cSpriteInstance* sprite);
  // The block of a record already read, then Reset.
  static cParticleEmitter* Create(const cParticleParams& params, cSpriteInstance* sprite);
  // A flat copy of everything; the owner then sets the copy's sprite instance.
  static cParticleEmitter* CopyConstruct(const cParticleEmitter& source);

  // Kill box -1000..1000, stopped, no remainder, both origins (0, 0), no particles.
  void Reset();
  // True when stopped at the end of the step, including the step in which the lifetime ran out.
  bool Update(f32 dt);
  // A stopped emitter moves both origins (no trail).
  void MoveTo(f32 x, f32 y);
  // At the point without a trail; endless (-1) or a new finite run (0). Particles are kept.
  void Restart(f32 x, f32 y);
  // A new run where the origin stands.
  void RestartInPlace();
  void Stop(bool clearParticles);
  void Draw() const;

  cParticleParams& Params() { return params_; }
  const cParticleParams& Params() const { return params_; }
  void SetSprite(cSpriteInstance* sprite) { sprite_ = sprite; }
  cSpriteInstance* Sprite() const { return sprite_; }

  f32 killMinX = -1000.0f, killMaxX = 1000.0f, killMinY = -1000.0f, killMaxY = 1000.0f;

  f32 Age() const { return age_; }
  f32 Remainder() const { return remainder_; }
  f32 OriginX() const { return originX_; }
  f32 OriginY() const { return originY_; }
  f32 PreviousOriginX() const { return prevX_; }
  f32 PreviousOriginY() const { return prevY_; }
  i32 LiveCount() const { return live_; }
  const cParticle& ParticleAt(i32 i) const { return particles_[i]; }
  cParticle& ParticleAt(i32 i) { return particles_[i]; }

private:
  cParticleEmitter() = default;
  void Emit(cParticle& p) const;
  void Advance(cParticle& p, f32 dt) const;

  cSpriteInstance* sprite_ = nullptr;
  cParticleParams params_;
  f32 age_ = kEmitterStopped;
  f32 remainder_ = 0.0f;
  f32 prevX_ = 0.0f, prevY_ = 0.0f;
  f32 originX_ = 0.0f, originY_ = 0.0f;
  i32 live_ = 0;
  // Grown one slot at a time as the live count first reaches its end, up to kMaxParticles.
  std::vector<cParticle> particles_;
};
