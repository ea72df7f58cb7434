/*
 * Moves an effect's emitter along a path that is worked out step by step: a straight line, a
 * quadratic curve or a dying wave. Start sets moving_; Update runs the base update, advances the
 * position and passes it to the emitter, and arrival clears moving_. Update's result differs by
 * class: the straight line gives true in each moving step, the curve only in the arriving step,
 * and the wave one update after its end is reached.
 */
#include "game/fx/effects/moving_effect.h"

#include <cmath>
#include <new>

#include "engine/sys/ini.h"
#include "game/fx/particles/particle_emitter.h"

namespace FxManager {

namespace {

f32 Distance(f32 ax, f32 ay, f32 bx, f32 by) {
  const f32 dx = bx - ax, dy = by - ay;
  return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

cMovingEffect::cMovingEffect(const cMovingEffect& source)
    : cSimpleEffect(source),
      startX_(source.startX_),
      startY_(source.startY_),
      targetX_(source.targetX_),
      targetY_(source.targetY_),
      moving_(source.moving_),
      speed_(source.speed_) {}

cSimpleEffect* cMovingEffect::Clone() const { return new (std::nothrow) cMovingEffect(*this); }

void cMovingEffect::Load(const char* file, const char* section) {
  cSimpleEffect::Load(file, section);
  speed_ = 1.0f;
  moving_ = false;
}

void cMovingEffect::Start(const f32& x, const f32& y) {
  cSimpleEffect::Start(x, y);
  // The order of the draws decides which path a given generator sequence yields, so keep it: start
  // y, start x, target y, target x. A draw of 16384 is half the range and gives startX_ = 50 + 462
  // = 512.
  const i32 r1 = Draw15();
  const i32 r2 = Draw15();
  const i32 r3 = Draw15();
  const i32 r4 = Draw15();
  startX_ = 50.0f + f32(r2) * 924.0f / 32768.0f;
  startY_ = 718.0f - f32(r1) * 275.0f / 32768.0f;
  targetX_ = 50.0f + f32(r4) * 924.0f / 32768.0f;
  targetY_ = 50.0f + f32(r3) * 275.0f / 32768.0f;
  x_ = startX_;
  y_ = startY_;
  moving_ = true;
}

bool cMovingEffect::Update(f32 dt) {
  cSimpleEffect::Update(dt);
  if (!moving_) return false;
  const f32 stepX = (targetX_ - startX_) * 2.0f * dt;
  const f32 stepY = (targetY_ - startY_) * 2.0f * dt;
  x_ += stepX;
  y_ += stepY;
  // Snaps to the target once the rest is no longer than one step, which prevents overshooting.
  // With dt 0.2 a step is 40% of the way, so the second step leaves 20% and lands.
  if (Distance(x_, y_, targetX_, targetY_) <= std::sqrt(stepX * stepX + stepY * stepY)) {
    x_ = targetX_;
    y_ = targetY_;
    moving_ = false;
  }
  if (emitter_ != nullptr) emitter_->MoveTo(x_, y_);
  return true;
}

void cMovingEffect::SetStart(const f32 (&point)[2]) {
  startX_ = point[0];
  startY_ = point[1];
}

void cMovingEffect::SetTarget(const f32 (&point)[2]) {
  targetX_ = point[0];
  targetY_ = point[1];
}

cBezierEffect::cBezierEffect(const cBezierEffect& source)
    : cMovingEffect(source), controlX_(source.controlX_), controlY_(source.controlY_) {}

cSimpleEffect* cBezierEffect::Clone() const { return new (std::nothrow) cBezierEffect(*this); }

void cBezierEffect::Start(const f32& x, const f32& y) {
  cSimpleEffect::Start(x, y);
  moving_ = true;
}

bool cBezierEffect::Update(f32 dt) {
  cSimpleEffect::Update(dt);
  if (!moving_) return false;
  const f32 t = elapsed_ += speed_ * dt;
  const f32 u = 1.0f - t;
  x_ = startX_ * u * u + controlX_ * 2.0f * t * u + targetX_ * t * t;
  y_ = startY_ * u * u + controlY_ * 2.0f * t * u + targetY_ * t * t;
  if (emitter_ != nullptr) emitter_->MoveTo(x_, y_);
  // elapsed_ must return to 0 here because Start does not reset it, and the next flight has to
  // begin at t = 0.
  if (Distance(x_, y_, targetX_, targetY_) < 3.0f || t > 1.0f) {
    moving_ = false;
    elapsed_ = 0.0f;
  }
  return !moving_;
}

void cBezierEffect::SetControlPoint(const f32 (&point)[2]) {
  controlX_ = point[0];
  controlY_ = point[1];
}

cDecreaseSinEffect::cDecreaseSinEffect(const cDecreaseSinEffect& source)
    : cMovingEffect(source),
      length_(source.length_),
      angle_(source.angle_),
      amplitude_(source.amplitude_),
      frequency_(source.frequency_) {}

cSimpleEffect* cDecreaseSinEffect::Clone() const { return new (std::nothrow) cDecreaseSinEffect(*this); }

void cDecreaseSinEffect::Load(const char* file, const char* section) {
  cMovingEffect::Load(file, section);
  amplitude_ = iniGetFloat(file, section, "amplitude", 0.0f);
  frequency_ = iniGetFloat(file, section, "frequency", 0.0f);
}

void cDecreaseSinEffect::Start(const f32& x, const f32& y) {
  if (moving_) return;
  cMovingEffect::Start(x, y);
  // From here on x_ is the distance along the line and y_ the sideways offset, not screen
  // coordinates.
  x_ = 0.0f;
  y_ = 0.0f;
  length_ = Distance(startX_, startY_, targetX_, targetY_);
  f32 ux = targetX_ - startX_;
  if (length_ != 0.0f) ux /= length_;
  ux = ux < -1.0f ? -1.0f : (ux > 1.0f ? 1.0f : ux);
  // acos alone loses the sign of the vertical part. The drawn target is above the start (y under
  // 325 against over 443), so the angle is negative.
  angle_ = -std::acos(ux);
}

bool cDecreaseSinEffect::Update(f32 dt) {
  cSimpleEffect::Update(dt);
  if (!moving_) return false;
  if (x_ == length_) {
    moving_ = false;
    return true;
  }
  const f32 step = dt * length_;
  x_ += step;
  // The offset shrinks linearly to 0 at the end of the line. The frequency counts half waves: 2
  // gives one full wave.
  y_ = (1.0f - x_ / length_) * amplitude_ * std::cos(x_ * frequency_ / length_ * 3.141592f);
  // Makes the exact comparison above succeed in the next update. For length 500 and dt 0.4, x_
  // goes 200, 400, then snaps to 500; the third update returns true.
  if (length_ - x_ <= step) x_ = length_;
  const f32 c = std::cos(angle_), s = std::sin(angle_);
  if (emitter_ != nullptr) emitter_->MoveTo(startX_ + (x_ * c - y_ * s), startY_ + (x_ * s + y_ * c));
  return false;
}

}  // namespace FxManager
