// A worker's states: work, celebration, stays, illness, fades, the ill worker's click and focus.
#include "game/map/workers/person.h"

#include <cmath>

#include "game/core/events/event_dispatcher.h"
#include "game/core/util/random_lcg.h"
#include "game/map/core/map.h"
#include "game/map/paths/path_finder.h"

namespace Map {

f32 gWalkingTotal = 0.0f;
// Shared by all workers: cPerson::LoadAnimsIni replaces it with the period of the downward move
// animation it has loaded.
i32 gBaseWalkPeriod = kDefaultBaseWalkPeriod;

namespace {

// The joy row of one draw: happy2 for 51..99 of 0..99, else happy.
i32 DrawJoyRow() {
  const i32 v = RandomLcgNext() * 100 / 32768;
  return v >= 51 ? ActionHappy2 : ActionHappy;
}

void StartTimer(cTimerCounter& timer, i32 period) {
  timer.period = period;
  timer.Rewind();
}

}  // namespace

cPerson::cPerson() {
  SetFlag(ObjectFlags::Hidden, true);
  SetFlag(ObjectFlags::Pickable, false);
  inactive = 1;
  checkReachability = 0;
  // With the fade timer finished Draw uses full alpha, so a new worker does not start in the
  // middle of a fade.
  fade.timer.Set(kTimerFinished, true);
}

cPerson::~cPerson() = default;

void cPerson::PostEvent(i32 eventId) const {
  cGameEvent event;
  InitGameEvent(event, eventId);
  event.objectId = id;
  SendGameEvent(event);
}

bool cPerson::SelectAction(i32 row) {
  if (row < 0 || row >= kWorkerRows) return false;
  action = row;
  return true;
}

bool cPerson::SelectDirection(i32 d) {
  if (d < 0 || d >= kWorkerDirections) return false;
  direction = d;
  return true;
}

// The action must be chosen before the call, as it decides the pose and the sound. Without a
// target on the level map the facing and animation stay as they were, but the sound and the event
// still go out.
void cPerson::StartWork(i32 duration) {
  state = WorkerWorking;
  if (const cObject* target = gLevelMap != nullptr ? gLevelMap->FindObject(targetId) : nullptr) {
    const Point to = target->RoundedPosition();
    const Point from = RoundedPosition();
    direction = DirectionFromVector(to.x - from.x, to.y - from.y);
    SetAction(0, duration);
  }
  if (action == ActionGather) sounds.Start(0, RoundedPosition().x, duration);
  if (action == ActionDig) sounds.Start(1, RoundedPosition().x, duration);
  cGameEvent event;
  InitGameEvent(event, EventWorkStarted);
  event.objectId = id;
  event.secondId = targetId;
  event.value = duration;
  SendGameEvent(event);
}

void cPerson::Celebrate(i32 duration) {
  state = WorkerCelebrating;
  action = DrawJoyRow();
  SetAction(0, 0);
  SetHidden(false);
  // A duration of 0 starts no timer. When the timer does end, Update only posts an event; the
  // state stays celebrating until another call changes it.
  if (duration > 0) StartTimer(celebrationTimer, duration);
}

void cPerson::StayFor(i32 duration) {
  state = WorkerStaying;
  action = ActionStay;
  direction = kDirectionDown;
  SetAction(0, 0);
  StartTimer(stayTimer, duration);
}

void cPerson::StartStayTimer() { StartTimer(barnStayTimer, kBarnStayMs); }

void cPerson::BecomeIll() {
  state = WorkerIll;
  action = ActionIll;
  SetAction(0, 0);
  inactive = 0;
  PostEvent(EventWorkerBitten);
}

// Only a change starts a fade; repeating the current value leaves a running one alone. A reversal
// midway starts from 0 or 255, not from the alpha reached so far.
void cPerson::SetFadedOut(bool out) {
  if (out && fadedOut == 0) {
    StartTimer(fade.timer, kFadeMs);
    fade.from = 255.0f;
    fade.to = 0.0f;
    fade.current = 255.0f;
    // -255 / 250 is -1.02 per ms, so after 100 ms the alpha is down to 153.
    fade.rate = -255.0f / f32(kFadeMs);
    fadedOut = 1;
  } else if (!out && fadedOut != 0) {
    StartTimer(fade.timer, kFadeMs);
    fade.from = 0.0f;
    fade.to = 255.0f;
    fade.current = 0.0f;
    fade.rate = 255.0f / f32(kFadeMs);
    SetHidden(false);
    fadedOut = 0;
  } else {
    fadedOut = out ? 1 : 0;
  }
}

void cPerson::UpdateFade(i32 dt) {
  if (!fade.timer.Has(kTimerFinished)) fade.current += fade.rate * f32(dt);
  // A faded-out worker must be hidden just as the timer finishes, because Draw goes back to alpha
  // 255 from then on.
  if (fade.timer.Update(dt)) SetHidden(fadedOut != 0);
}

bool cPerson::Update(i32 dt) {
  UpdateFade(dt);
  if (IsWalking()) {
    UpdateWalk(dt);
  } else if (state == WorkerCelebrating) {
    if (celebrationTimer.Update(dt)) PostEvent(EventCelebrationEnded);
  } else if (state == WorkerStaying) {
    if (stayTimer.Update(dt)) state = WorkerIdle;
  }
  barnStayTimer.Update(dt);
  sounds.Update(dt);
  return cSubjectObject::Update(dt);
}

bool cPerson::OnFocus(Point point) {
  if (state != WorkerIll) return true;
  const Point at = RoundedPosition();
  // The children are moved before the base handles the focus. With the worker at (300, 400) the
  // hint goes to y 330 and the marker to y 410.
  if (cObject* hint = FindChildBySubType(GetHintChildName())) hint->SetPosition({at.x, at.y - kIllHintRise});
  if (cObject* marker = FindChildBySubType(kFocusMarker)) marker->SetPosition({at.x, at.y + kIllMarkerDrop});
  return cSubjectObject::OnFocus(point);
}

const char* cPerson::GetOperationHint() { return state == WorkerIll ? kIllHint : ""; }

// A confirmed click on an ill worker is passed on as an event; the result is the same in every
// case, so the caller gets no operation to start.
i32 cPerson::RequestOperation(bool confirmed) {
  if (confirmed && state == WorkerIll) PostEvent(EventIllWorkerClicked);
  return RequestNothingToDo;
}

}  // namespace Map
