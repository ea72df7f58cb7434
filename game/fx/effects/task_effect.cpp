/*
 * Runs a small pool of curve flyers through two flights each. StartFlyer picks a free flyer,
 * stores its route and launches stage 0; when UpdateFlyers sees it arrive, it launches stage 1, a
 * loop that starts and ends at the destination. CreateFlyers must come before the other calls, as
 * empty slots are skipped.
 */
#include "game/fx/effects/task_effect.h"

#include <new>

#include "game/fx/effects/moving_effect.h"
#include "game/fx/particles/particle_emitter.h"

namespace FxManager {

namespace {

// Restarts the flyer along start, control, target at its speed, the emitter aimed at direction.
void Launch(cBezierEffect& flyer, const f32 (&start)[2], const f32 (&control)[2], const f32 (&target)[2], f32 speed,
            f32 direction) {
  flyer.SetStart(start);
  flyer.SetTarget(target);
  flyer.SetControlPoint(control);
  if (flyer.Emitter() != nullptr) flyer.Emitter()->Params().direction = direction;
  flyer.SetSpeed(speed);
  // The negative y leaves the flyer's stored position alone; its next Update puts the emitter on
  // the curve.
  flyer.Start(0.0f, -1000.0f);
}

}  // namespace

cTaskEffect::~cTaskEffect() {
  for (cBezierEffect*& flyer : flyers_) {
    delete flyer;
    flyer = nullptr;
  }
}

void cTaskEffect::CreateFlyers(const char* file, const char* section) {
  const f32 origin[2] = {0.0f, 0.0f};
  for (cBezierEffect*& flyer : flyers_) {
    delete flyer;
    flyer = new (std::nothrow) cBezierEffect();
    // A failed allocation leaves this slot null and the others usable.
    if (flyer == nullptr) continue;
    flyer->SetControlPoint(origin);
    flyer->Load(file, section);
  }
}

void cTaskEffect::StartFlyer(const f32 (&from)[2], const f32 (&to)[2]) {
  for (i32 i = 0; i < kTaskFlyers; ++i) {
    cBezierEffect* flyer = flyers_[i];
    if (flyer == nullptr || flyer->HasParticles()) continue;
    stages_[i] = 0;
    // The route is kept because the second flight needs the destination after the caller's arrays
    // may be gone.
    routes_[i][0] = from[0];
    routes_[i][1] = from[1];
    routes_[i][2] = to[0];
    routes_[i][3] = to[1];
    const f32 start[2] = {from[0], from[1]};
    const f32 target[2] = {to[0], to[1]};
    // This control point pulls the path towards the top left: from (400, 300) to (800, 100), the
    // halfway point is (300, 100).
    const f32 control[2] = {0.0f, 0.0f};
    Launch(*flyer, start, control, target, 1.0f, 3.14f);
    return;
  }
}

bool cTaskEffect::UpdateFlyers(f32 dt) {
  for (i32 i = 0; i < kTaskFlyers; ++i) {
    cBezierEffect* flyer = flyers_[i];
    if (flyer == nullptr) continue;
    // Update comes first so that flyers in every stage keep moving; its true result marks the
    // arriving step only.
    if (!flyer->Update(dt) || stages_[i] != 0) continue;
    stages_[i] = 1;
    const f32 point[2] = {routes_[i][2], routes_[i][3]};
    // The curve reaches halfway to the control point: from x = 500 it turns back at 800, after 1 s
    // of the 2 s that speed 0.5 takes.
    const f32 control[2] = {1100.0f, routes_[i][3]};
    Launch(*flyer, point, control, point, 0.5f, 1.57f);
  }
  return false;
}

void cTaskEffect::DrawFlyers() {
  for (cBezierEffect* flyer : flyers_) {
    if (flyer != nullptr) flyer->Draw();
  }
}

// Reaches only flyers that already exist, so call it after CreateFlyers.
void cTaskEffect::SetRandom(FxRandom random) {
  for (cBezierEffect* flyer : flyers_) {
    if (flyer != nullptr) flyer->SetRandom(random);
  }
}

}  // namespace FxManager
