// The school's steps: the shaman that opens it, the payment trips, the study, the failures with
// their pauses, the graduation and the pupil's walk to the factory; its idle alternation and its
// drawing.
#include "game/map/buildings/school.h"

#include <cmath>

#include "game/core/economy/operation_workers.h"
#include "game/core/economy/resource_store.h"
#include "game/core/util/name_hash.h"
#include "game/core/util/random_lcg.h"
#include "game/map/buildings/work_sound_list.h"
#include "game/map/core/map.h"
#include "game/map/paths/path_finder.h"
#include "game/map/workers/person.h"

namespace Map {

namespace {

// Null both without a level map and without a factory on it, so callers check the result once for
// both cases.
const cObject* FindFactory() {
  return gLevelMap != nullptr ? gLevelMap->FindObjectOfType("building", "factory") : nullptr;
}

}  // namespace

cSchool::cSchool() { isBreak = 0; }

cSchool::~cSchool() {
  idle2Set.Clear();
  pupilSet.Clear();
}

void cSchool::OnEvent(const cGameEvent& event) {
  cBuilding::OnEvent(event);
  // The event carries the hash of a name, not the name, so it is matched against the hash of this
  // school's shaman; other shamans leaving have no effect here.
  if (event.id != EventShamanLeft || event.tag != HashString(shaman.Text())) return;
  // Only the closed school of the first step opens: a later event starts nothing twice.
  if (inactive != 0 && schoolState == SchoolWaiting && stepIndex == 0) BeginStep();
}

i32 cSchool::GetOperationStatus() {
  if (state != BuildingNormal) return cBuilding::GetOperationStatus();
  // In normal state a worker can be taken only while a step waits for its payment; during the
  // pause, the study and after graduation the school is busy.
  if (schoolState != SchoolAwaitingPayment) return StatusBusy;
  const i32 base = cBuilding::GetOperationStatus();
  if (base != StatusFree) return base;
  // The building's own objections win; only when it is free does a lack of resources turn the
  // answer into a refusal.
  return CanAffordOperation(*this, OperationCollect) ? StatusFree : StatusRefused;
}

void cSchool::RestartIdleTimer() {
  const i32 r = RandomLcgNext();
  // Scales the random number to the span: 0 gives 2000 ms, 16384 gives about 6000 ms and 32767
  // gives 10000 ms.
  idleTimer.period = kIdleMinMs + i32(std::nearbyint(f32(r) / 32767.0f * f32(kIdleSpanMs)));
  idleTimer.Rewind();
}

void cSchool::UpdateAnimation(i32 dt) {
  idle2Set.position = RoundedPosition();
  // Idle and Idle2 take turns. When a cycle of Idle2 ends, it is marked finished, Idle plays again
  // and a new random pause begins; when that pause ends, the block below swaps them back.
  if (idle2Set.Update(dt)) {
    RestartIdleTimer();
    idle2Set.clock.Set(kTimerFinished, true);
    idleSet.Play("Idle", 0);
  }
  if (idleTimer.Update(dt)) {
    idle2Set.Play(kIdle2, 0);
    idleSet.clock.Set(kTimerFinished, true);
  }
  cBuilding::UpdateAnimation(dt);
}

bool cSchool::Update(i32 dt) {
  switch (schoolState) {
    case SchoolWaiting:
      // The pause timer starts out finished and is rewound only after a failure, so the first step
      // is opened by OnEvent and the later ones from here.
      if (pauseTimer.Update(dt)) BeginStep();
      break;
    case SchoolGraduating:
      // The finished flag is set further down, after this switch, so the state moves on in the
      // next update. If the set has no success animation to play, the flag already stands and the
      // school does not get stuck here.
      if (pupilSet.clock.Has(kTimerFinished)) schoolState = SchoolSendingPupil;
      break;
    case SchoolSendingPupil:
      // The path is searched again in each update, so a road opened later still lets the pupil go.
      if (HasPathToFactory()) SendPupil();
      break;
    case SchoolStudying:
      workSet.position = RoundedPosition();
      workSet.Update(dt);
      if (workTimer.Update(dt)) FinishStep();
      break;
    default:
      break;
  }
  pupilSet.position = RoundedPosition();
  if (pupilSet.Update(dt)) {
    // Each pupil animation plays one cycle; a failure's pause starts when it ends.
    pupilSet.clock.Set(kTimerFinished, true);
    // A graduating pupil needs no pause; any other animation of this set is a failure, and the
    // next step waits for the pause rewound here.
    if (schoolState != SchoolGraduating) {
      pauseTimer.period = RandRange(periodMin, periodMax);
      pauseTimer.Rewind();
    }
  }
  return cBuilding::Update(dt);
}

void cSchool::BeginStep() {
  inactive = 0;
  cResourceVector row;
  // An index outside the four steps leaves the cost row empty instead of reading past the array.
  // The row becomes the collect cost that the later payment checks use.
  if (stepIndex >= 0 && stepIndex < kSteps) row[steps[stepIndex].resource] = steps[stepIndex].amount;
  SetCollectCost(row);
  ShowChildOfSubType(GetHintChildName(), true);
  schoolState = SchoolAwaitingPayment;
}

void cSchool::FinishStep() {
  stepIndex += 1;
  // The index has already moved on, so this looks at the next step. With two steps filled in, the
  // first study leads to index 1 and a failure, the second to index 2, whose resource is none, and
  // so to graduation. The bound is tested first, because after the fourth study the index is 4.
  if (stepIndex >= kSteps || steps[stepIndex].resource == ResourceNone) {
    Graduate();
    return;
  }
  pupilSet.Play(kFailure, 0);
  // The school already counts as waiting while the failure plays, but the pause has not been
  // rewound yet; Update does that when the animation ends.
  schoolState = SchoolWaiting;
  if (!pupilSet.clock.Has(kTimerFinished)) return;
  // Without a failure animation the pause starts at once.
  pauseTimer.period = RandRange(periodMin, periodMax);
  pauseTimer.Rewind();
}

void cSchool::Graduate() {
  inactive = 1;
  HideHint();
  pupilSet.Play(kSuccess, 0);
  schoolState = SchoolGraduating;
}

bool cSchool::HasPathToFactory() const {
  cPathFinder* finder = LevelPathFinder();
  const cObject* factory = FindFactory();
  if (gOperationWorkers == nullptr || finder == nullptr || factory == nullptr) return false;
  Path path;
  finder->FindPathToObject(path, this, factory);
  // An empty path means the factory cannot be reached, and the school stays in its sending state.
  return path.Count() >= 1;
}

void cSchool::SendPupil() {
  cOperationWorkers* workers = gOperationWorkers;
  const cObject* factory = FindFactory();
  if (workers == nullptr || factory == nullptr) return;
  // Tried again next step until the pupil walks.
  if (workers->SendWorker(pupilId, factory->id, ActionMoveWithBag, 0.0f)) schoolState = SchoolDone;
}

void cSchool::PostLoadInit() {
  cBuilding::PostLoadInit();
  if (cOperationWorkers* workers = gOperationWorkers) {
    const Point at = RoundedPosition();
    const Point support = GetSupportPoint(0);
    // The support point is relative to the school, so its position is added: a school at 200,300
    // with support 10,20 puts the pupil at 210,320. Without the operation workers pupilId stays
    // -1.
    pupilId = workers->CreateWorkerAt({at.x + support.x, at.y + support.y}, false);
  }
  RestartIdleTimer();
  // Closed until BeginStep clears the flag; OnEvent relies on it to recognise a school that has
  // not opened yet.
  inactive = 1;
  HideHint();
}

void cSchool::OnUnfocus(Point point) {
  // While payment is awaited, only the focus marker goes; the hint that BeginStep showed must
  // remain so the player still sees what is due.
  if (state == BuildingNormal && schoolState == SchoolAwaitingPayment) {
    ShowChildOfSubType(kFocusMarker, false);
    return;
  }
  cBuilding::OnUnfocus(point);
}

bool cSchool::NeedsBarnWorker() {
  if (state == BuildingNormal) return schoolState == SchoolAwaitingPayment;
  return state == BuildingOnFire;
}

bool cSchool::CanPayOperation(cResourceVector& gain, cResourceVector& cost) {
  if (state != BuildingNormal) return cBuilding::CanPayOperation(gain, cost);
  // Outside the payment state the answer is true with gain and cost left untouched, so a caller
  // must not take true to mean that a cost was filled in.
  if (schoolState != SchoolAwaitingPayment) return true;
  if (gResourceStore == nullptr) return false;
  return GetOperationCost(*this, OperationCollect, cost, true);
}

bool cSchool::OnWorkerArrived(i32 workerId) {
  // An arrival the building has dealt with itself is not a payment. True is returned only when a
  // study starts.
  if (cBuilding::OnWorkerArrived(workerId)) return false;
  // Only the payment worker, whose work has just started, opens the study.
  if (schoolState != SchoolAwaitingPayment || record.state != OperationWorkStarting ||
      record.type != OperationCollect) {
    return false;
  }
  workTimer.Rewind();
  workSet.position = RoundedPosition();
  // The animation is given the study's period, so it is matched to the timer that ends the study
  // in Update.
  workSet.Play("WorkerOperation", workTimer.period);
  soundSet.Start(kSoundStudy, RoundedPosition().x, 0);
  WorkSoundList().Solo(this);
  ShowChildOfSubType(GetHintChildName(), false);
  schoolState = SchoolStudying;
  return true;
}

bool cSchool::OnOperationDone() {
  if (cBuilding::OnOperationDone()) return false;
  if (!Has(ObjectFlags::Focused)) ShowChildOfSubType(GetHintChildName(), false);
  return true;
}

i32 cSchool::RequestOperation(bool commit) {
  const i32 answer = cBuilding::RequestOperation(commit);
  // The building answers first, and only its "nothing to do" leaves room for a payment trip.
  // Without commit that answer is passed on unchanged and no worker is sent.
  if (schoolState != SchoolAwaitingPayment || answer != RequestNothingToDo || !commit) return answer;
  if (!CanAffordOperation(*this, OperationCollect)) return RequestRefused;
  // A step that costs water makes the worker walk with water; any other resource is carried in the
  // bag.
  const bool water = params.costs.Row(OperationCollect).At(ResourceWater) > 0;
  SetWorkerActions(water ? ActionMoveWithWater : ActionMoveWithBag, ActionHidden, ActionMove);
  record.byBoat = 0;
  return StartOperation(OperationCollect) ? RequestAccepted : RequestRefused;
}

void cSchool::Draw(const cMapDrawContext* context) {
  cBuilding::Draw(context);
  if (context == nullptr || context->target == nullptr) return;
  const Point at = OffsetRoundedPoint(position, *context);
  const bool overlay = IsHighlighted();
  idle2Set.DrawLayers(at, 0, 255, overlay, overlayMode, overlayColour);
  pupilSet.DrawLayers(at, 0, 255, overlay, overlayMode, overlayColour);
}

}  // namespace Map
