#pragma once
// The particle fire that, once every registered totem burns, walks from the last registered
// totem back to the first and on round again, bringing each totem's fire to its full stage.
// One exists, the registry's "totemWalkingFire", used in place; a level map resets it.
#include "engine/sys/types.h"
#include "game/core/util/geometry.h"
#include "game/core/util/grow_array.h"
#include "game/fx/effects/simple_effect.h"

namespace FxManager {

class cTotemWalkingFire : public cSimpleEffect {
public:
  enum State : i32 { Idle = 0, Waiting = 1, Walking = 2 };
  // The stage the fire gives each totem it reaches.
  static constexpr i32 kFullStage = 4;

  cTotemWalkingFire() = default;
  cTotemWalkingFire(const cTotemWalkingFire& source) = default;
  cSimpleEffect* Clone() const override;

  // The base keys, then "pointsCount" points "x<n>", "y<n>"; stands at the first point; idle.
  void Load(const char* file, const char* section) override;
  bool Update(f32 dt) override;
  // Only when idle: the emitter restarts at the point (in place for y < 0); waiting.
  void Start(const f32& x, const f32& y) override;
  // The base stop; the position goes back to the last point.
  void Stop(bool clearParticles) override;

  // At (0, 0) with no points or totems, idle, no laps.
  virtual void Reset();
  // The totem's object id and the point where its fire burns; a known id is ignored.
  virtual void AddTotem(i32 objectId, const FloatPoint& point);

  State GetState() const { return state_; }
  i32 CurrentIndex() const { return current_; }
  i32 AddedCount() const { return added_; }
  i32 Laps() const { return laps_; }
  i32 TotemCount() const { return totems_.Count(); }
  i32 TotemId(i32 i) const { return totems_.At(i); }
  const cGrowArray<FloatPoint>& Points() const { return points_; }

private:
  // True while a registered totem's fire has not started yet.
  bool TotemsWaiting() const;
  // The totem registered at index i reaches the full stage; a higher stage is kept.
  void Raise(i32 i) const;
  void MoveEmitter();

  cGrowArray<FloatPoint> points_;
  cGrowArray<i32> totems_;
  State state_ = Idle;
  i32 current_ = 0;
  i32 added_ = 0;
  i32 laps_ = 0;
};

// Installs the registry's walking-fire hooks: the fire is made as a cTotemWalkingFire.
void InstallWalkingFire();

}  // namespace FxManager
