#pragma once
// The base of every named particle effect: one emitter with its particle image, a position and
// a timer for temporary changes of the emitter's parameters.
#include "engine/sys/types.h"
#include "game/core/util/timer_counter.h"
#include "game/fx/effects/effect_random.h"

class cParticleEmitter;
class cSpriteInstance;

namespace FxManager {

// The default particle sheet and its cell size.
inline constexpr const char* kDefaultParticleSheet = "data/fx/particles.png";
constexpr i32 kParticleCell = 32;

// Truncated toward zero, bounded to the 32-bit range (NaN as 0).
i32 FxTruncate(f32 value);
// Seconds as whole milliseconds, truncated and bounded as FxTruncate.
inline i32 FxMilliseconds(f32 seconds) { return FxTruncate(seconds * 1000.0f); }

class cSimpleEffect {
public:
  cSimpleEffect();
  // A fresh finished timer, copies of the emitter and the sprite instance; stands at (0, 0).
  cSimpleEffect(const cSimpleEffect& source);
  cSimpleEffect& operator=(const cSimpleEffect&) = delete;
  virtual ~cSimpleEffect();

  // A new effect of the same kind copied from this one.
  virtual cSimpleEffect* Clone() const;

  virtual void Load(const char* file, const char* section);
  // True when the emitter stopped in this step.
  virtual bool Update(f32 dt);
  virtual void Draw();
  // Stores the point when y >= 0; restarts the emitter at the point, or in place when the
  // stored y is -100 or less.
  virtual void Start(const f32& x, const f32& y);
  virtual void MoveTo(const f32& x, const f32& y);
  virtual bool IsActive() const;
  virtual void Stop(bool clearParticles);
  // Temporary changes, each undone with the others when the timer ends.
  virtual void ScaleEmissionFor(const f32& factor, f32 seconds);
  virtual i32 GetEmissionRate() const;
  virtual f32 GetLifeTime() const;
  virtual void ScaleParticleLifeFor(const f32& factor, f32 seconds);
  virtual void ScaleParticleSizeFor(const f32& factor, f32 seconds);
  virtual bool HasParticles() const;
  virtual f32* GetPosition(f32 out[2]) const;
  // The generator of this effect and of everything it holds.
  virtual void SetRandom(FxRandom random);

  cParticleEmitter* Emitter() const { return emitter_; }
  cSpriteInstance* SpriteInstance() const { return sprite_; }
  FxRandom Random() const { return random_; }
  f32 X() const { return x_; }
  f32 Y() const { return y_; }
  const cTimerCounter& Timer() const { return timer_; }

protected:
  // A 15-bit draw from this effect's generator.
  i32 Draw15() const { return random_->Next(); }
  // The timer runs for the seconds from now.
  void ArmTimer(f32 seconds);

  cParticleEmitter* emitter_ = nullptr;
  cTimerCounter timer_;
  i32 savedEmissionRate_ = 0;
  f32 savedLifeTimeMax_ = 0.0f;
  f32 savedSizeDeath_ = 0.0f;
  f32 x_ = 0.0f, y_ = 0.0f;
  f32 elapsed_ = 0.0f;
  cSpriteInstance* sprite_ = nullptr;
  FxRandom random_;
};

}  // namespace FxManager
