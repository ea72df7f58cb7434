// A bonus's collect: the click, the worker's trip and work, the event of what was taken, the
// score flash, the life time, and the harvest permission of its resource.
#include "game/map/bonuses/bonus.h"

#include "game/core/anim/animation_manager.h"
#include "game/core/economy/resource_store.h"
#include "game/core/events/event_dispatcher.h"
#include "game/map/buildings/building_seams.h"
#include "game/map/core/subject_seams.h"
#include "game/map/workers/person.h"

namespace Map {

cBonus::cBonus() { SetFlag(ObjectFlags::Operable, true); }

// Chooses how the worker walks back from what the bonus holds; RequestOperation stores the result
// in the order before the worker leaves.
i32 cBonus::ReturnActionOf(i32 resource) {
  switch (resource) {
    case ResourceWorker:
      return ActionStay;
    case ResourceWater:
      return ActionMoveWithWater;
    case ResourceClothes:
    case ResourceNone:
      return ActionMove;
    default:
      // The unsigned compare rejects negative values too: -1 becomes 4294967295, which is not
      // below the count, so the worker walks with empty hands.
      return u32(resource) < u32(kResourceCount) ? ActionMoveWithBag : ActionMove;
  }
}

// A bonus without a resource may be collected even when there is no store; one with a resource is
// refused then.
bool cBonus::IsHarvestAllowed() const {
  if (resource == ResourceNone) return true;
  return gResourceStore != nullptr && gResourceStore->HarvestAllowed(resource);
}

void cBonus::SetLifeTime(i32 ms) {
  lifeTimer.period = ms;
  // A count-down timer keeps the time left in its value, so the value has to follow the new
  // period.
  if (lifeTimer.Has(kTimerCountDown)) lifeTimer.value = ms;
}

i32 cBonus::GetOperationStatus() {
  // The harvest permission is tested before the base is asked, so a forbidden resource hides
  // whatever status the base would give.
  if (!IsHarvestAllowed()) return StatusRefused;
  return cSubjectObject::GetOperationStatus();
}

void cBonus::PostLoadInit() {
  cObject::PostLoadInit();
  if (const cAnimation* flash = Core::AnimationManager().Get(kScoreFlash)) anims[kScoreFlashSlot].Assign(*flash);
  // The old effect is deleted before its pointer is overwritten, so a second call does not leave
  // one behind.
  DeleteAttachedEffect(attachedEffect);
  attachedEffect = CopyEffectPrototype(kAppearEffect);
  // The constructor leaves the timer finished, so it has to be started here. With a period of 0 it
  // stays stopped and the bonus lies there until it is collected.
  if (lifeTimer.period > 0) {
    lifeTimer.Set(kTimerPaused, false);
    lifeTimer.Rewind();
  }
}

void cBonus::DispatchWorker() {
  cSubjectObject::DispatchWorker();
  // The base undoes an order no worker can take; the bonus then goes on ageing.
  if (record.state == OperationWalking) lifeTimer.Set(kTimerPaused, true);
}

void cBonus::OnWorkerLost(i32 workerId) {
  cSubjectObject::OnWorkerLost(workerId);
  // Ageing resumes only when the order has really fallen back to idle. Once the score is taken,
  // the same timer measures the flash and must not be touched here.
  if (isScoreTaken == 0 && lifeTimer.period > 0 && record.state == OperationIdle) lifeTimer.Set(kTimerPaused, false);
}

bool cBonus::OnWorkerArrived(i32 workerId) {
  const bool taken = cSubjectObject::OnWorkerArrived(workerId);
  // The cargo and the sound wait for the base to accept the arrival, so a worker it turns down
  // carries nothing away. The sound is given the length of the collect.
  if (taken) {
    if (resource != ResourceNone) record.SetWorkerCargo(resource, resourceValue);
    soundSet.Start(kSoundArrived, RoundedPosition().x, OperationTime(OperationCollect));
  }
  return taken;
}

bool cBonus::CanPayOperation(cResourceVector& gain, cResourceVector& cost) {
  // The gain is filled in before the store is looked at, so the caller has the yield even when the
  // answer is false.
  if (resource != ResourceNone) gain.At(resource) = resourceValue;
  if (gResourceStore == nullptr) return false;
  return GetOperationCost(*this, OperationCollect, cost, true);
}

const char* cBonus::GetOperationHint() {
  if (requested != 0 && !IsHarvestAllowed()) return "#OBJECT_HINT_CANT_HARVERST";
  return record.state == OperationWorking ? "#OBJECT_HINT_HARVEST" : "";
}

i32 cBonus::RequestOperation(bool commit) {
  if (record.state != OperationIdle) return RequestRefused;
  // Without commit this is only a question: an idle bonus answers RequestNothingToDo before
  // harvest permission or cost is looked at, and nothing is changed.
  if (!commit) return RequestNothingToDo;
  if (!IsHarvestAllowed()) return RequestRefused;
  if (!CanAffordOperation(*this, OperationCollect)) return RequestRefused;
  // The three worker actions are set before StartOperation, so the order is complete when the base
  // takes it over.
  record.walkAction = ActionMove;
  record.workAction = personVisibleState;
  record.returnAction = ReturnActionOf(resource);
  StartOperation(OperationCollect);
  return RequestAccepted;
}

bool cBonus::StartOperation(i32 type) {
  soundSet.Start(kSoundStarted, RoundedPosition().x, 0);
  return cSubjectObject::StartOperation(type);
}

void cBonus::OnCannotOperate() {
  cGameEvent refused;
  InitGameEvent(refused, EventBonusClickRefused);
  refused.resource = resource;
  SendGameEvent(refused);
}

bool cBonus::OnCollected() {
  Kill();
  return true;
}

void cBonus::PostPickedEvent() const {
  if (gEventDispatcher == nullptr) return;
  cGameEvent picked;
  const Point at = RoundedPosition();
  // The resource is tested first, so a bonus holding both a resource and a score reports the
  // resource. Each branch fills only the fields named in it; the position is common to all three.
  if (resource != ResourceNone) {
    InitGameEvent(picked, EventBonusResourcePicked);
    picked.objectId = id;
    picked.tag = tag;
    picked.type = typeKey;
    picked.subType = subTypeKey;
    picked.resource = resource;
    picked.amount = resourceValue;
  } else if (score > 0) {
    InitGameEvent(picked, EventBonusScorePicked);
    picked.objectId = id;
    picked.type = typeKey;
    picked.value = score;
  } else {
    InitGameEvent(picked, EventBonusPicked);
    picked.tag = tag;
    picked.type = typeKey;
    picked.subType = subTypeKey;
  }
  picked.x = at.x;
  picked.y = at.y;
  SendGameEvent(picked);
}

// Reuses the life timer to end the flash: Update kills the bonus when that timer runs out.
// DispatchWorker may have paused it and its value belongs to the old period, so it gets a new
// period, is released and is rewound.
void cBonus::StartScoreFlash() {
  isScoreTaken = 1;
  inactive = 1;
  HideHint();
  SetCurrentAnimation(kScoreFlashSlot);
  lifeTimer.period = anims[kScoreFlashSlot].Period();
  lifeTimer.Set(kTimerPaused, false);
  lifeTimer.Rewind();
}

bool cBonus::Update(i32 dt) {
  // The base step comes first, so a collect that it finishes is answered in the same step.
  cSubjectObject::Update(dt);
  soundSet.Update(dt);
  if (record.state == OperationDone) {
    PostPickedEvent();
    if (score > 0) {
      StartScoreFlash();
    } else {
      OnCollected();
    }
  }
  // This also runs in the step that starts the flash: with steps of 20 ms, a 400 ms flash has 380
  // ms left after its first step.
  if (lifeTimer.Update(dt)) Kill();
  return Has(ObjectFlags::RemoveMe);
}

}  // namespace Map
