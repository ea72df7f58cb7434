#pragma once
// Effects that carry their emitter along a path: a straight line between random points, a
// quadratic Bezier curve, and a line with a sideways sine wave that dies down.
#include "game/fx/effects/simple_effect.h"

namespace FxManager {

class cMovingEffect : public cSimpleEffect {
public:
  cMovingEffect() = default;
  cMovingEffect(const cMovingEffect& source);
  cSimpleEffect* Clone() const override;

  // The base keys; speed 1, at rest.
  void Load(const char* file, const char* section) override;
  // Flies from a random start low on the screen to a random target high on it in 0.5 s.
  bool Update(f32 dt) override;
  // The base Start, then four draws: the random start and target; on the way.
  void Start(const f32& x, const f32& y) override;
  virtual void SetStart(const f32 (&point)[2]);
  virtual void SetTarget(const f32 (&point)[2]);

  bool IsMoving() const { return moving_; }
  f32 Speed() const { return speed_; }
  void SetSpeed(f32 speed) { speed_ = speed; }
  f32 StartX() const { return startX_; }
  f32 StartY() const { return startY_; }
  f32 TargetX() const { return targetX_; }
  f32 TargetY() const { return targetY_; }

protected:
  f32 startX_ = 0.0f, startY_ = 0.0f;
  f32 targetX_ = 0.0f, targetY_ = 0.0f;
  bool moving_ = false;
  f32 speed_ = 1.0f;
};

class cBezierEffect : public cMovingEffect {
public:
  cBezierEffect() = default;
  cBezierEffect(const cBezierEffect& source);
  cSimpleEffect* Clone() const override;

  // t grows by speed per second along start, control, target; true in the arriving update.
  bool Update(f32 dt) override;
  // The base simple Start (no random points), then on the way.
  void Start(const f32& x, const f32& y) override;
  virtual void SetControlPoint(const f32 (&point)[2]);

  f32 CurveT() const { return elapsed_; }
  f32 ControlX() const { return controlX_; }
  f32 ControlY() const { return controlY_; }

protected:
  f32 controlX_ = 0.0f, controlY_ = 0.0f;
};

class cDecreaseSinEffect : public cMovingEffect {
public:
  cDecreaseSinEffect() = default;
  cDecreaseSinEffect(const cDecreaseSinEffect& source);
  cSimpleEffect* Clone() const override;

  // The moving Load, then "amplitude" and "frequency".
  void Load(const char* file, const char* section) override;
  // One second along the line whatever its length; false, then true once it has ended.
  bool Update(f32 dt) override;
  // Only at rest: the moving Start and the line's length and angle.
  void Start(const f32& x, const f32& y) override;

  f32 Length() const { return length_; }
  f32 Angle() const { return angle_; }
  f32 Amplitude() const { return amplitude_; }
  f32 Frequency() const { return frequency_; }

protected:
  f32 length_ = 0.0f, angle_ = 0.0f;
  f32 amplitude_ = 0.0f, frequency_ = 0.0f;
};

}  // namespace FxManager
