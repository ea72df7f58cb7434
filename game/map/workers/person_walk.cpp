// A worker's walk: the start along a path, the step along it, the turns at corners, the boat
// ride and the arrival report.
#include <cmath>

#include "game/core/events/event_dispatcher.h"
#include "game/map/paths/path_finder.h"
#include "game/map/workers/person.h"

namespace Map {

namespace {

// Reads the point after the segment's start too, so the segment must lie before the path's last
// point. A step from (10, 5) to (10, 9) is looked up as the vector (0, 4).
i32 SegmentDirection(const Path& path, i32 segment) {
  const Point a = path.At(segment);
  const Point b = path.At(segment + 1);
  return DirectionFromVector(b.x - a.x, b.y - a.y);
}

}  // namespace

void cPerson::MoveTo(const Path& path, bool homeward, f32 speed, i32 target) {
  targetId = target;
  state = homeward ? WorkerWalkingHome : WorkerWalking;
  // Only a homeward stroller is slow. A speed of 0 asks for the default, while a given speed
  // replaces it without changing the slower animation period below.
  const bool slow = homeward && strolling != 0;
  if (speed == 0.0f) speed = slow ? kStrollSpeed : kWalkSpeed;
  walkingSpeed = speed;

  follower.StartWalk(path, walkingSpeed);

  dust.clock.Set(kTimerFinished, true);
  const i32 movePeriod =
      slow ? i32(std::nearbyint(f32(gBaseWalkPeriod) * kStrollPeriodFactor)) : gBaseWalkPeriod;
  for (cAnimation& move : actions[ActionMove]) {
    move.SetFlag(kAnimSpriteTime, true);
    move.SetPeriod(movePeriod);
  }
  // Must come after StartWalk, as it reads the follower's own path.
  direction = SegmentDirection(follower.path, 0);
  SetAction(0, 0);
  PostEvent(EventWorkerSent);
}

void cPerson::UpdateWalk(i32 dt) {
  gWalkingTotal += follower.speed;
  const bool ended = follower.Advance(dt);
  const FloatPoint at = follower.GetPosition();
  position = {at.x, at.y - f32(kStandsAbovePath)};
  if (!ended) return;
  // Advance also reports the end of a segment, so the finished flag tells an arrival from a
  // corner.
  if (follower.finished != 0) {
    OnArrived();
  } else {
    TurnToSegment(false);
  }
}

void cPerson::TurnToSegment(bool restart) {
  const i32 d = SegmentDirection(follower.path, follower.segment);
  if (restart) {
    direction = d;
    SetAction(0, 0);
  } else if (d != direction) {
    const cAnimation& current = CurrentAnim();
    // Carries the stride over the corner: a clock at 350 of a 700 ms period with 8 frames gives
    // frame 4. A zero period would divide by zero, so it gives frame 0.
    const i32 frame = current.Period() > 0
                          ? i32(f32(current.clock.value) / f32(current.Period()) * f32(current.FrameCount()))
                          : 0;
    direction = d;
    SetAction(frame, 0);
  }
  direction = d;
}

void cPerson::OnArrived() {
  action = ActionHidden;
  state = WorkerIdle;
  cGameEvent event;
  InitGameEvent(event, EventWorkerArrived);
  event.objectId = id;
  event.secondId = targetId;
  event.resource = carriedResource;
  event.amount = carriedAmount;
  // Cleared once the event holds the load, so the worker is already empty when it is sent.
  carriedResource = ResourceNone;
  SendGameEvent(event);
  SetAction(0, 0);
}

bool cPerson::SetInBoat(bool in) {
  if (in && inBoat == 0) {
    // Scales the step by new speed over old, so it must run before the speed is overwritten. A
    // zero speed has no ratio and leaves the step alone.
    if (follower.speed != 0.0f) follower.step = follower.step * kBoatSpeed / follower.speed;
    follower.speed = kBoatSpeed;
    savedAction = action;
    action = ActionBoat;
    SetAction(0, 0);
    inBoat = 1;
    return true;
  }
  if (!in && inBoat != 0) {
    // Returns to the speed MoveTo settled on, not to a default.
    follower.SetSpeed(walkingSpeed);
    action = savedAction;
    SetAction(0, 0);
    inBoat = 0;
    return true;
  }
  inBoat = in ? 1 : 0;
  return false;
}

FloatPoint cPerson::GetWalkDirection() const {
  if (!IsWalking()) return FloatPoint{};
  const Point a = follower.path.At(follower.segment);
  const Point b = follower.path.At(follower.segment + 1);
  const f32 dx = f32(b.x - a.x);
  const f32 dy = f32(b.y - a.y);
  const f32 length = std::sqrt(dx * dx + dy * dy);
  // Two equal points have no direction and would divide by zero. A vector (3, 4) has length 5 and
  // gives (0.6, 0.8).
  if (length == 0.0f) return FloatPoint{};
  return {dx / length, dy / length};
}

}  // namespace Map
