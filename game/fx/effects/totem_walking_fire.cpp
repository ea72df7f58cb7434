/*
 * Walks a fire emitter from totem to totem and raises the fire stage of each one it reaches. Its
 * states run from Idle through Waiting, entered by Start, to Walking, entered by Update once no
 * totem is at stage 0. AddTotem fills the route, and the walk goes backwards through it from the
 * totem added last. The effect registry reaches this class through the hooks installed here, which
 * give neutral answers for other kinds of effect.
 */
#include "game/fx/effects/totem_walking_fire.h"

#include <cmath>
#include <cstdio>
#include <new>

#include "engine/sys/ini.h"
#include "game/fx/particles/particle_emitter.h"
#include "game/fx/registry/effect_registry.h"

namespace FxManager {

namespace {

// Each leg between two points takes half a second.
constexpr f32 kLegsPerSecond = 2.0f;

cSimpleEffect* MakeWalkingFire() { return new (std::nothrow) cTotemWalkingFire(); }

void ResetFire(cSimpleEffect& fire) {
  if (auto* walking = dynamic_cast<cTotemWalkingFire*>(&fire)) walking->Reset();
}

i32 CountTotems(const cSimpleEffect& fire) {
  const auto* walking = dynamic_cast<const cTotemWalkingFire*>(&fire);
  return walking != nullptr ? walking->TotemCount() : 0;
}

i32 IdOfTotem(const cSimpleEffect& fire, i32 i) {
  const auto* walking = dynamic_cast<const cTotemWalkingFire*>(&fire);
  return walking != nullptr ? walking->TotemId(i) : -1;
}

}  // namespace

void InstallWalkingFire() { SetWalkingFireHooks({MakeWalkingFire, ResetFire, CountTotems, IdOfTotem}); }

cSimpleEffect* cTotemWalkingFire::Clone() const { return new (std::nothrow) cTotemWalkingFire(*this); }

void cTotemWalkingFire::Load(const char* file, const char* section) {
  cSimpleEffect::Load(file, section);
  x_ = y_ = 0.0f;
  const i32 count = iniGetInt(file, section, "pointsCount", 0);
  char key[16];
  for (i32 i = 0; i < count; ++i) {
    FloatPoint p;
    std::snprintf(key, sizeof key, "x%u", unsigned(i));
    p.x = iniGetFloat(file, section, key, 0.0f);
    std::snprintf(key, sizeof key, "y%u", unsigned(i));
    p.y = iniGetFloat(file, section, key, 0.0f);
    const i32 before = points_.Count();
    points_.Append(p);
    // Append reports no failure itself, so an unchanged count is the sign of one.
    if (points_.Count() == before) break;  // out of memory: the points so far
  }
  if (points_.Count() > 0) {
    x_ = points_.At(0).x;
    y_ = points_.At(0).y;
  }
  state_ = Idle;
}

void cTotemWalkingFire::Reset() {
  x_ = y_ = 0.0f;
  points_.Clear();
  totems_.Clear();
  state_ = Idle;
  current_ = 0;
  added_ = 0;
  laps_ = 0;
}

void cTotemWalkingFire::AddTotem(i32 objectId, const FloatPoint& point) {
  // A totem already on the route is ignored, so its id and point are stored once.
  if (totems_.IndexOf(objectId) >= 0) return;
  const i32 before = totems_.Count();
  totems_.Append(objectId);
  if (totems_.Count() == before) return;
  points_.Append(point);
  // The newest totem becomes the start of the walk, and the emitter waits at its point.
  current_ = added_;
  added_ += 1;
  const FloatPoint& at = points_.At(current_);
  x_ = at.x;
  y_ = at.y;
  MoveEmitter();
}

void cTotemWalkingFire::Start(const f32& x, const f32& y) {
  // Only Load and Reset return to Idle, so another Start before then has no effect.
  if (state_ != Idle) return;
  if (emitter_ != nullptr) {
    if (y < 0.0f)
      emitter_->RestartInPlace();
    else
      emitter_->Restart(x, y);
  }
  state_ = Waiting;
}

// Leaves the state as it is and moves only the stored position to the last point; the emitter
// itself is not moved here.
void cTotemWalkingFire::Stop(bool clearParticles) {
  cSimpleEffect::Stop(clearParticles);
  const i32 n = points_.Count();
  x_ = n > 0 ? points_.At(n - 1).x : 0.0f;
  y_ = n > 0 ? points_.At(n - 1).y : 0.0f;
}

bool cTotemWalkingFire::TotemsWaiting() const {
  for (i32 id : totems_) {
    // The stages are whole numbers, so this matches stage 0 alone; negative stages do not hold up
    // the walk.
    const i32 stage = TotemFireStage(id);
    if (stage >= 0 && stage < 1) return true;
  }
  return false;
}

void cTotemWalkingFire::Raise(i32 i) const {
  if (i < 0 || i >= totems_.Count()) return;
  const i32 id = totems_.At(i);
  const i32 stage = TotemFireStage(id);
  // Skips negative stages and never lowers a totem that is already at the full stage or beyond.
  if (stage >= 0 && stage < kFullStage) SetTotemFireStage(id, kFullStage);
}

void cTotemWalkingFire::MoveEmitter() {
  if (emitter_ != nullptr) emitter_->MoveTo(x_, y_);
}

bool cTotemWalkingFire::Update(f32 dt) {
  // The emitter advances in every state, so particles already in the air live on while the fire
  // waits.
  if (emitter_ != nullptr) emitter_->Update(dt);
  if (state_ == Idle || totems_.Count() == 0) return false;
  if (state_ == Waiting) {
    if (TotemsWaiting()) return false;
    Raise(current_);
    state_ = Walking;
  }
  // After the first lap, emission is stopped in each step with false passed for clearing the
  // particles.
  if (laps_ > 0) Stop(false);
  const i32 i = current_;
  // Steps to the previous index and wraps from 0 to the last: three totems are visited as 2, 1, 0,
  // 2.
  const i32 j = i == 0 ? added_ - 1 : i - 1;
  if (i >= points_.Count() || j < 0 || j >= points_.Count()) return false;
  const FloatPoint from = points_.At(i);
  const FloatPoint to = points_.At(j);
  // The step comes from the whole leg, not from what is left of it, so the speed is constant
  // within a leg.
  const f32 stepX = (to.x - from.x) * kLegsPerSecond * dt;
  const f32 stepY = (to.y - from.y) * kLegsPerSecond * dt;
  x_ += stepX;
  y_ += stepY;
  const f32 left = std::hypot(to.x - x_, to.y - y_);
  // Lands exactly on the point when the rest is no longer than one step, so errors do not add up
  // over the legs.
  if (left <= std::hypot(stepX, stepY)) {
    x_ = to.x;
    y_ = to.y;
    // The last totem is left out because it was raised when the walk began; returning to it
    // completes a lap.
    if (j < added_ - 1) Raise(j);
    current_ = j;
    if (j == added_ - 1) laps_ += 1;
  }
  MoveEmitter();
  return false;
}

}  // namespace FxManager
