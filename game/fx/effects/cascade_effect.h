#pragma once
// Effects made of child effects loaded from sub-sections "<section>Fx<n>": a cascade plays them
// one after another, a multi effect all at once.
#include "game/core/util/geometry.h"
#include "game/core/util/grow_array.h"
#include "game/fx/effects/simple_effect.h"

namespace FxManager {

// Children beyond this are not loaded (each child holds an emitter of 1000 particles).
constexpr i32 kMaxEffectChildren = 64;
// A child delay of 0 in the file is stored as this many seconds.
constexpr f32 kEndlessChildDelay = 100000.0f;

class cCascadeEffect : public cSimpleEffect {
public:
  cCascadeEffect() = default;
  // Each child copied by its kind; not running, current index 0.
  cCascadeEffect(const cCascadeEffect& source);
  ~cCascadeEffect() override;
  cSimpleEffect* Clone() const override;

  // "fxCount" children, each of its "type" ("wave", "moving", "spread", else simple), with its
  // "delay" (0 stored as kEndlessChildDelay) and "offsetX", "offsetY" truncated to pixels.
  void Load(const char* file, const char* section) override;
  // Update's result is the index it returns as a truth value.
  bool Update(f32 dt) override;
  // Not running: 0; otherwise the current index after this step (it may advance).
  virtual i32 Advance(f32 dt);
  void Draw() override;
  // Only with children and not running: the current child starts at the point itself.
  void Start(const f32& x, const f32& y) override;
  // Every child to the point plus the current child's offset.
  void MoveTo(const f32& x, const f32& y) override;
  // Every child stops; the current index stays.
  void Stop(bool clearParticles) override;
  void SetRandom(FxRandom random) override;

  virtual i32 GetCurrentIndex() const;
  // A different index below the child count: the current child stops keeping its particles and
  // the new one starts at the cascade's position.
  virtual void SetCurrentIndex(const i32& index);
  virtual void Rewind();

  bool IsRunning() const { return running_; }
  i32 ChildCount() const { return children_.Count(); }
  cSimpleEffect* Child(i32 i) const { return children_.At(i); }
  f32 Delay(i32 i) const { return delays_.At(i); }
  FloatPoint Offset(i32 i) const { return offsets_.At(i); }

protected:
  // The child of a "type" word.
  static cSimpleEffect* MakeChild(const char* type);
  void DeleteChildren();

  cGrowArray<cSimpleEffect*> children_;
  cGrowArray<f32> delays_;
  cGrowArray<FloatPoint> offsets_;
  bool running_ = false;
  i32 current_ = 0;
};

class cMultiEffect : public cCascadeEffect {
public:
  cMultiEffect() = default;
  cMultiEffect(const cMultiEffect& source) = default;
  cSimpleEffect* Clone() const override;

  // Every child updates; true.
  bool Update(f32 dt) override;
  // Every child starts at the point plus its own offset.
  void Start(const f32& x, const f32& y) override;
  // Every spread child takes the size.
  virtual void SetSpread(const f32& width, const f32& height);
};

class cShamanEffect : public cCascadeEffect {
public:
  cShamanEffect() = default;
  cShamanEffect(const cShamanEffect& source) = default;
  cSimpleEffect* Clone() const override;

  // When the first child is a Bezier effect: its start, control point and target.
  virtual void SetPath(const f32 (&start)[2], const f32 (&control)[2], const f32 (&target)[2]);
};

// The stages of a totem's fire, driven through GetCurrentIndex and SetCurrentIndex.
class cTotemFire : public cCascadeEffect {
public:
  cTotemFire() = default;
  cTotemFire(const cTotemFire& source) = default;
  cSimpleEffect* Clone() const override;
};

}  // namespace FxManager
