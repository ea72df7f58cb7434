/*
 * Runs an animal from a single timer. While activityTimer runs, UpdateAnimation moves the position
 * by the velocity; on the step it ends, ChooseActivity draws the next idle, action or walk and
 * restarts it. For a walk, PickTarget and SelectMoveAnimation supply the point and the slot, and
 * StartWalk fits velocity and duration together so that the animal arrives as the timer ends. The
 * box around home limits both the choice of targets and, while keepInBox is set, the movement.
 */
#include "game/map/creatures/moving_creature.h"

#include <cmath>

#include "engine/gr/grprim.h"
#include "game/core/util/random_lcg.h"
#include "game/map/creatures/simple_creature.h"

namespace Map {

namespace {

constexpr u32 kBoxColour = 0xFF0000FF;

f32 Clamp(f32 v, f32 lo, f32 hi) {
  // The lower bound is tested last, so it wins if the bounds are crossed.
  if (v > hi) v = hi;
  if (v < lo) v = lo;
  return v;
}

}  // namespace

i32 WalkDuration(f32 distance, f32 speed, i32 period) {
  // A speed of 0, a huge distance or NaN from a map file gives a duration held to 0 .. 24 h.
  constexpr f32 kMaxDuration = 86400000.0f;
  const f32 ms = distance / speed * 1000.0f;
  const i64 duration = ms > 0.0f ? i64(ms < kMaxDuration ? ms : kMaxDuration) : 0;
  if (period <= 0) return i32(duration);
  // Rounds up to whole periods: 100 px at 30 px/s take 3333 ms, which with a period of 400 becomes
  // 3600.
  return i32((duration + period - 1) / period * period);
}

cMovingCreature::cMovingCreature() { SetFlag(ObjectFlags::Operable, false); }

void cMovingCreature::SetPosition(Point point) {
  cObject::SetPosition(point);
  home = position;
}

i32 cMovingCreature::SelectMoveAnimation(FloatPoint target) {
  const f32 dx = target.x - position.x;
  // Screen y grows downward, so the difference is turned round to make a positive dy mean up.
  const f32 dy = position.y - target.y;
  // Tested before the other axis, so a target near on both axes gets an up or down slot,
  // unmirrored. One 40 px to the left and 5 px higher gets the side slot, mirrored.
  if (std::fabs(dx) < f32(kStraight)) {
    flipX = false;
    return dy > 0.0f ? kSlotUp : kSlotDown;
  }
  flipX = dx <= 0.0f;
  if (std::fabs(dy) < f32(kStraight)) return kSlotSide;
  return dy > 0.0f ? kSlotUpSide : kSlotDownSide;
}

void cMovingCreature::PickTarget(FloatPoint& out) {
  const i64 r1 = RandomLcgNext();
  const i64 r2 = RandomLcgNext();
  // With home at 200 and a half width of 50, a draw of 0 gives 150 and 16384 gives 200. The 64-bit
  // product cannot overflow.
  out.x = home.x - f32(arealXS) + f32(2 * i64(arealXS) * r2 / 32768);
  out.y = home.y - f32(arealYS) + f32(2 * i64(arealYS) * r1 / 32768);
}

void cMovingCreature::StartWalk(FloatPoint target, i32 slot) {
  SetCurrentAnimation(slot);
  const FloatPoint way{target.x - position.x, target.y - position.y};
  const f32 distance = std::sqrt(way.x * way.x + way.y * way.y);
  const cAnimation& walk = GetAnimation(slot);
  // A slot without an animation has no period to round to.
  const i32 period = walk.idKey != 0 || walk.sprite != nullptr ? walk.Period() : 0;
  const i32 duration = WalkDuration(distance, speed, period);
  velocity = {};
  if (duration > 0 && distance > 0.0f) {
    // The speed is worked out again from the rounded duration: 100 px in 3600 ms is about 27.8
    // px/s, not 30. At the full speed the animal would overshoot its target.
    const f32 v = distance / f32(duration) * 1000.0f;
    velocity = {way.x / distance * v, way.y / distance * v};
  }
  RestartTimer(activityTimer, duration);
}

void cMovingCreature::ChooseActivity() {
  // A factor of 5 gives 0 to 4: one idle, one action and three walks. A factor of 1 gives idle
  // alone.
  activity = i32(i64(RandomLcgNext()) * activityFactor / 32768);
  if (activity == 0 || activity == 1) {
    const bool idle = activity == 0;
    const i32 period = idle ? RandRange(idlePeriodMin, idlePeriodMax) : RandRange(actionPeriodMin, actionPeriodMax);
    SetCurrentAnimation(idle ? kSlotIdle : kSlotAction);
    velocity = {};
    RestartTimer(activityTimer, period);
    return;
  }
  FloatPoint target;
  PickTarget(target);
  StartWalk(target, SelectMoveAnimation(target));
}

void cMovingCreature::MoveInBox(i32 dt) {
  position.x += velocity.x * f32(dt) / 1000.0f;
  position.y += velocity.y * f32(dt) / 1000.0f;
  // While the box is off, the animal may finish a walk to a target chosen around an earlier home.
  if (!keepInBox) return;
  position.x = Clamp(position.x, home.x - f32(arealXS), home.x + f32(arealXS));
  position.y = Clamp(position.y, home.y - f32(arealYS), home.y + f32(arealYS));
}

void cMovingCreature::UpdateAnimation(i32 dt) {
  cObject::UpdateAnimation(dt);
  // The step that ends the timer moves nothing; the new activity's movement begins with the next
  // one.
  if (!activityTimer.Update(dt)) {
    MoveInBox(dt);
    return;
  }
  ChooseActivity();
}

// Idling and acting leave flipX alone, so the animal keeps facing the way it last walked.
void cMovingCreature::Draw(const cMapDrawContext* context) { DrawMirroredScaled(*this, context, flipX, scale); }

void cMovingCreature::DrawDebug(const cMapDrawContext* context) {
  cObject::DrawDebug(context);
  if (context == nullptr || context->target == nullptr || (debugBits & ObjectDebugBits::ShowBound) == 0) return;
  // The box is drawn around the home point, not the animal, and also while keepInBox is off.
  const Point at = OffsetRoundedPoint(home, *context);
  grDrawRect(at.x - arealXS, at.y - arealYS, at.x + arealXS, at.y + arealYS, kBoxColour);
}

}  // namespace Map
