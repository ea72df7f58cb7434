// A fire's stages, its paid lighting and feeding, its burning down and its end.
#include "game/map/fire/fire.h"

#include "game/core/economy/operation_params.h"
#include "game/core/events/event_dispatcher.h"
#include "game/map/workers/person.h"

namespace Map {

// When the timer has the count-down flag, its value is set to the whole new period as well, so
// time already spent in the stage is dropped. A frozen person sets the period just after lighting
// its fire, so the change has to reach a timer already in use.
void cFire::SetPeriod(i32 ms) {
  burnTimer.period = ms;
  if (burnTimer.Has(kTimerCountDown)) burnTimer.value = ms;
}

// Stage numbers double as animation slots and as indexes into stageCosts, so s has to lie in
// 0..kStageLargest.
void cFire::SetStage(i32 s, bool animate) {
  stage = s;
  SetCurrentAnimation(s == kStageOut && animate ? kSlotDying : s);
  SetCollectCost(stageCosts[u32(s)]);
  if (stage > kStageOut) burnTimer.Rewind();
  if (s != kStageOut) return;
  SetFlag(ObjectFlags::FogArea, true);
  // The flag above is set even without a dispatcher; only the cover event depends on one.
  if (gEventDispatcher == nullptr) return;
  const Point at = RoundedPosition();
  cGameEvent cover = EventAt(EventFogCover, {at.x + fogAreaDeltaX, at.y + fogAreaDeltaY});
  cover.objectId = id;
  cover.value = fogAreaRadius;
  cover.extra[0] = fogAreaRadius2;
  SendGameEvent(cover);
}

// This goes straight to the largest stage, with no operation and so no payment. The warming mark
// is what later lets Update report the end and remove the fire.
void cFire::LightForWarming() {
  isWarmingFire = 1;
  inactive = 1;
  HideHint();
  SetStage(kStageLargest, true);
}

void cFire::PostLoadInit() {
  cSubjectObject::PostLoadInit();
  SetStage(kStageOut, false);
}

void cFire::UpdateAnimation(i32 dt) {
  cSubjectObject::UpdateAnimation(dt);
  // Update waits for this switch to the cold slot, so a warming fire is reported burnt out only
  // after the dying animation has finished.
  if (stage == kStageOut && currentAnimation == u32(kSlotDying) && GetAnimation(kSlotDying).clock.Has(kTimerFinished)) {
    SetCurrentAnimation(kStageOut);
  }
}

bool cFire::Update(i32 dt) {
  // SetStage rewinds the timer at stages 2 and 1, so a fire lit at stage 3 with a period of 1000
  // ms goes out after about 3000 ms.
  if (burnTimer.Update(dt)) SetStage(stage - 1, true);
  // The slot shown is tested rather than the stage, which is already 0 while the dying plays. The
  // RemoveMe test keeps a fire on its way out from reporting twice.
  if (currentAnimation == u32(kStageOut) && isWarmingFire != 0 && !Has(ObjectFlags::RemoveMe)) {
    cGameEvent out = EventAt(EventFireBurnedOut, {0, 0});
    out.objectId = id;
    SendGameEvent(out);
    Kill();
  }
  return cSubjectObject::Update(dt);
}

void cFire::Draw(const cMapDrawContext* context) {
  if (context != nullptr) cSubjectObject::Draw(context);
}

void cFire::GetFrameSize(cFrameSize& out) {
  out = FrameSizeOf(GetAnimation(kStageLargest).sprite);
}

bool cFire::CanPayOperation(cResourceVector&, cResourceVector& cost) {
  return GetOperationCost(*this, OperationCollect, cost, true);
}

i32 cFire::RequestOperation(bool commit) {
  // A query without commit gets this answer before any check, so it tells nothing about whether
  // the fire could be fed.
  if (!commit) return RequestNothingToDo;
  if (!CanOperate()) return RequestRefused;
  if (record.state != OperationIdle) return RequestNothingToDo;
  if (!CanAffordOperation(*this, OperationCollect)) return RequestRefused;
  record.walkAction = ActionMove;
  record.workAction = ActionGather;
  record.returnAction = ActionMove;
  StartOperation(OperationCollect);
  return RequestAccepted;
}

bool cFire::OnOperationDone() {
  RevealFogArea(0, 0);
  SetStage(kStageLargest, true);
  if (isJustFire != 0) {
    // This has to follow SetStage, whose Rewind starts the timer again; marked finished, it no
    // longer takes the fire down a stage.
    burnTimer.Set(kTimerFinished, true);
    inactive = 1;
    HideHint();
    if (gEventDispatcher != nullptr) {
      cGameEvent lit = EventAt(EventFireLit, RoundedPosition());
      lit.tag = parentTag;
      SendGameEvent(lit);
    }
  }
  return cSubjectObject::OnOperationDone();
}

}  // namespace Map
