// The subject object's click protocol, paid request, dispatch, arrival, loss and focus.
#include "game/map/core/subject_object.h"

#include "game/core/anim/animation_manager.h"
#include "game/core/economy/operation_workers.h"
#include "game/core/economy/resource_store.h"
#include "game/core/events/event_dispatcher.h"
#include "game/map/core/subject_seams.h"

namespace Map {

namespace {

// A missing prototype leaves the sign's animation as it is; the finished flag is set either way.
void AssignSign(cAnimation& sign, const char* name) {
  if (const cAnimation* prototype = Core::AnimationManager().Get(name)) sign.Assign(*prototype);
  sign.clock.Set(kTimerFinished, true);
}

// The event of a clicked object: its id, tag and rounded position.
cGameEvent ObjectEvent(i32 id, const cObject& object) {
  cGameEvent event = EventAt(id, object.RoundedPosition());
  event.objectId = object.id;
  return event;
}

}  // namespace

// Without a resource store nothing is affordable, not even an operation that costs nothing.
bool CanAffordOperation(const cSubjectObject& object, i32 type) {
  if (gResourceStore == nullptr) return false;
  return cResourceVector::Covers(object.params.costs.Row(type), gResourceStore->Amounts());
}

// Fills row with the whole cost when full is asked for and the object is not marked requested,
// else with what is still missing: a cost of 50 with 30 in store gives 20. The result tells
// whether the store covers the cost, whichever row was filled. Without a store row is left
// untouched.
bool GetOperationCost(const cSubjectObject& object, i32 type, cResourceVector& row, bool full) {
  if (gResourceStore == nullptr) return false;
  const cResourceVector cost = object.params.costs.Row(type);
  if (full && object.requested == 0) {
    row.Assign(cost);
  } else {
    row.Assign(cResourceVector::SubtractClamped(cost, gResourceStore->Amounts()));
  }
  return CanAffordOperation(object, type);
}

cSubjectObject::cSubjectObject() {
  SetFlag(ObjectFlags::Operable, true);
  for (i32& time : params.times) time = kDefaultOperationTime;
  AssignSign(signYes, kYesSign);
  AssignSign(signNo, kNoSign);
}

cSubjectObject::~cSubjectObject() {
  DeleteAttachedEffect(attachedEffect);
  attachedEffect = nullptr;
}

i32 cSubjectObject::OperationTime(i32 type) const {
  if (type < 0 || type >= kOperationTypeCount) return 0;
  return params.times[type];
}

// Replaces just the collect row; the costs of the other operations stay.
void cSubjectObject::SetCollectCost(const cResourceVector& cost) {
  for (i32 r = 0; r < kResourceCount; ++r) params.costs.At(OperationCollect, r) = cost[r];
}

void cSubjectObject::OnEvent(const cGameEvent& event) {
  cObject::OnEvent(event);
  switch (event.id) {
    case EventAllTasksCompleted:
    case EventGameOver:
      StopSigns();
      break;
    case EventWorkerArrived:
      // The event carries the worker in objectId and its target in secondId, so arrivals at other
      // objects are ignored here.
      if (event.objectId != -1 && event.secondId == id) OnWorkerArrived(event.objectId);
      break;
    case EventWorkerRecalled:
      OnWorkerLost(event.objectId);
      // A recall also makes the object inactive, after which OnFocus and ordering clicks are
      // turned down; a bitten worker does not have this effect.
      inactive = 1;
      HideHint();
      break;
    case EventWorkerBitten:
      OnWorkerLost(event.objectId);
      break;
    default:
      break;
  }
}

// The order of the tests decides the answer: a requested object that cannot be reached or paid for
// reports StatusRefused, and StatusWaiting is given only once both tests pass. Without operation
// workers an idle or requested object is free.
i32 cSubjectObject::GetOperationStatus() {
  const OperationState state = record.state;
  if (state != OperationIdle && state != OperationRequested) return StatusBusy;
  cOperationWorkers* workers = gOperationWorkers;
  if (workers == nullptr) return StatusFree;
  if (checkReachability != 0 && !workers->IsReachableFromBarn(id, false)) return StatusRefused;
  cResourceVector gain;
  cResourceVector cost;
  if (!CanPayOperation(gain, cost)) return StatusRefused;
  if (checkReachability != 0 && workers->CountFreeWorkers(false) == 0) return StatusWaiting;
  if (state == OperationRequested) return StatusWaiting;
  return StatusFree;
}

bool cSubjectObject::Update(i32 dt) {
  cObject::Update(dt);
  refusalSound.Update(dt);
  if (refusalWindow.Update(dt)) refusalPlays = 0;
  record.Update(dt);
  // Runs on each update that finds the record done, so an override that must act once has to move
  // the record out of that state.
  if (record.state == OperationDone) OnOperationDone();
  return Has(ObjectFlags::RemoveMe);
}

// An ordering click is announced first, then tested for reach, for CanOperate and for resources,
// and the first failure ends it with a refusal. Only then does RequestOperation decide. With add
// false the tests are skipped and RequestOperation is asked directly. True means that the request
// was accepted.
bool cSubjectObject::OnClick(bool add) {
  if (record.state == OperationRequested) return false;
  if (add) {
    if (inactive != 0) return false;
    SetRequested(record.state == OperationIdle);
    cOperationWorkers* workers = gOperationWorkers;
    // Without workers or a dispatcher the order event and the three tests are left out.
    if (workers != nullptr && gEventDispatcher != nullptr) {
      cGameEvent ordered = ObjectEvent(EventObjectOrdered, *this);
      ordered.tag = tag;
      SendGameEvent(ordered);
      if (checkReachability != 0 && !workers->IsReachableFromBarn(id, false)) {
        SendGameEvent(ObjectEvent(EventObjectUnreachable, *this));
        ShowRefusal();
        return false;
      }
      if (!CanOperate()) {
        OnCannotOperate();
        ShowRefusal();
        return false;
      }
      if (LacksResources()) {
        NoteUnaffordable();
        ShowRefusal();
        return false;
      }
    }
  }
  switch (RequestOperation(add)) {
    case RequestAccepted:
      ShowSign(true);
      refusalCount = 0;
      return true;
    case RequestRefused:
      ShowRefusal();
      return false;
    // Nothing to do is not a refusal, so no sign is shown.
    default:
      return false;
  }
}

// Only a waiting request takes a worker. When none can be sent the order is undone at once:
// the cost goes back, the signs stop and the No sign shows, so the player can order again.
void cSubjectObject::DispatchWorker() {
  if (record.state != OperationRequested) return;
  if (record.AssignWorker(id, NeedsBarnWorker())) return;
  record.Cancel();
  StopSigns();
  SetRequested(false);
  ShowSign(false);
}

void cSubjectObject::CancelOperation() {
  record.Cancel();
  StopSigns();
}

// The base object has no progress; the other two outputs are not written, so read shown first.
void cSubjectObject::GetProgress(bool& shown, f32&, bool&) { shown = false; }

// The base object can always pay and leaves both vectors untouched. GetOperationStatus and
// LacksResources both ask here, so an override changes the status and the click test together.
bool cSubjectObject::CanPayOperation(cResourceVector&, cResourceVector&) { return true; }

void cSubjectObject::UpdateEffectPosition() {
  if (attachedEffect == nullptr) return;
  const Point at = RoundedPosition();
  // The y offset is subtracted: an object at y 200 with an offset of 30 gets its effect at 170.
  StartAttachedEffect(attachedEffect, f32(at.x) + effectOffsetX, f32(at.y) - effectOffsetY);
}

void cSubjectObject::OnWorkerLost(i32 workerId) {
  // Only the record's first worker matters; losing another one leaves the operation running.
  if (record.workers.Count() == 0 || record.FirstWorker() != workerId) return;
  record.Cancel();
  StopSigns();
}

// An arrival starts the work only while the record is walking and the worker is its first one.
// lastSignYes is cleared before that test, so an arrival that does not count clears it too.
bool cSubjectObject::OnWorkerArrived(i32 workerId) {
  if (workerId == -1) return false;
  lastSignYes = 0;
  if (record.state != OperationWalking || record.FirstWorker() != workerId) return false;
  record.StartWork(workerId, record.duration);
  // OnOperationDone shows the hint again if the object is focused by then.
  if (Has(ObjectFlags::Focused) && hideHintWhileWorking != 0) ShowChild(GetHintChildName(), false);
  return true;
}

bool cSubjectObject::OnOperationDone() {
  if (Has(ObjectFlags::Focused)) ShowChild(GetHintChildName(), true);
  return true;
}

// The base object starts nothing: an idle record answers that there is nothing to do, any other
// state refuses.
i32 cSubjectObject::RequestOperation(bool) {
  return record.state != OperationIdle ? RequestRefused : RequestNothingToDo;
}

// Hands the type's time and cost row to the record once the store covers the cost. The requested
// mark is cleared only when the record takes the request, and that answer is the result.
bool cSubjectObject::StartOperation(i32 type) {
  if (!CanAffordOperation(*this, type)) return false;
  const bool requestedNow = record.Request(type, OperationTime(type), params.costs.Row(type));
  ShowSign(true);
  if (requestedNow) SetRequested(false);
  return requestedNow;
}

bool cSubjectObject::LacksResources() {
  cResourceVector gain;
  cResourceVector cost;
  return !CanPayOperation(gain, cost);
}

void cSubjectObject::NoteUnaffordable() {
  if (gEventDispatcher != nullptr) {
    cGameEvent event;
    InitGameEvent(event, EventOrderUnaffordable);
    event.objectId = id;
    SendGameEvent(event);
  }
  // The No sign is rewound even without a dispatcher; only the event depends on one.
  signNo.SetTime(0);
  lastSignYes = 0;
}

void cSubjectObject::ShowChild(const char* subType, bool shown) const {
  if (cObject* child = FindChildBySubType(subType)) child->SetHidden(!shown);
}

void cSubjectObject::HideHint() {
  cObject* hint = FindChildBySubType(GetHintChildName());
  // Acts on a visible hint of a focused object and leaves other cases alone.
  if (hint != nullptr && !hint->Has(ObjectFlags::Hidden) && Has(ObjectFlags::Focused)) hint->SetHidden(true);
}

bool cSubjectObject::OnFocus(Point) {
  if (inactive != 0) return false;
  // An object whose worker is walking or working takes no focus.
  if (record.state != OperationIdle && record.state != OperationRequested) return false;
  ShowChild(GetHintChildName(), true);
  ShowChild(kFocusMarker, true);
  SetRequested(false);
  return true;
}

void cSubjectObject::OnUnfocus(Point) {
  cObject* hint = FindChildBySubType(GetHintChildName());
  // After a refusal FoldHintAway may take over the hint; if it returns false, or nothing was
  // refused, the hint is hidden at once. refusalCount is read here, so its reset has to come
  // later.
  if (hint != nullptr && !(refusalCount > 0 && FoldHintAway(hint))) hint->SetHidden(true);
  ShowChild(kFocusMarker, false);
  refusalCount = 0;
}

}  // namespace Map
