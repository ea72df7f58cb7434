// The hospital: fetching an ill worker, admitting it, the paid treatment, the discharge and the
// walk home; its animation set and its drawing.
#include "game/map/buildings/hospital.h"

#include <string>

#include "game/core/economy/operation_workers.h"
#include "game/core/economy/resource_store.h"
#include "game/core/events/event_dispatcher.h"
#include "game/map/core/map.h"
#include "game/map/workers/person.h"

namespace Map {

namespace {

// Gives null without a level map, for an id the map does not find, and for an object that is not a
// person; callers test the result before use.
cPerson* FindPerson(i32 id) {
  return gLevelMap != nullptr ? dynamic_cast<cPerson*>(gLevelMap->FindObject(id)) : nullptr;
}

}  // namespace

cHospital::cHospital() { checkReachability = 0; }

cHospital::~cHospital() {
  hospitalSet.Clear();
  patients.Clear();
}

Point cHospital::Doorstep() const {
  const Point at = RoundedPosition();
  const Point support = GetSupportPoint(0);
  return {at.x + support.x, at.y + support.y};
}

// An arrival is read from two ids: objectId must be the healer, and secondId is the place reached.
// With healer 7, ill worker 12 and hospital 3, the pair 7 and 12 starts the tending, and the pair
// 7 and 3 admits the patient.
void cHospital::OnEvent(const cGameEvent& event) {
  cBuilding::OnEvent(event);
  switch (event.id) {
    case EventIllWorkerClicked:
      FetchPatient(event.objectId);
      break;
    case EventCelebrationEnded:
      // The test for -1 keeps an event that names no object from matching an empty healedId.
      if (healedId == -1 || event.objectId != healedId) break;
      if (gOperationWorkers != nullptr) gOperationWorkers->SendWorkerHome(healedId, ActionMove, false);
      healedId = -1;
      break;
    case EventWorkerArrived:
      if (healerId == -1 || event.objectId != healerId) break;
      if (fetchTarget != -1 && event.secondId == fetchTarget) TendPatient();
      else if (event.secondId == id) AdmitPatient();
      break;
    default:
      break;
  }
}

void cHospital::FetchPatient(i32 workerId) {
  if (healerId == -1 || workerId == -1 || patients.IndexOf(workerId) != -1 || fetchTarget != -1) return;
  cOperationWorkers* workers = gOperationWorkers;
  // A fetch is under way only while the healer walks.
  if (workers == nullptr || !workers->SendWorker(healerId, workerId, kHealerFetchRow, 0.0f)) return;
  // Set after SendWorker has accepted the trip. Set earlier, a refused trip would leave the slot
  // taken, and the check above would turn away later clicks. AdmitPatient empties it.
  fetchTarget = workerId;
}

void cHospital::TendPatient() {
  cOperationWorkers* workers = gOperationWorkers;
  if (workers == nullptr || gLevelMap == nullptr) return;
  if (cPerson* ill = FindPerson(fetchTarget)) ill->SetHidden(true);
  // The timer links the two halves of the fetch: when it runs out, Update sends the healer back to
  // the hospital, and that arrival leads to AdmitPatient.
  tendTimer.period = kTendMs;
  tendTimer.Rewind();
  workers->StartWork(healerId, kHealerTendRow, kTendMs);
}

void cHospital::AdmitPatient() {
  // The healer can reach the hospital with no fetch open; this keeps -1 out of the patient list.
  if (fetchTarget == -1) return;
  patients.Append(fetchTarget);
  if (cPerson* patient = FindPerson(fetchTarget)) patient->SetHidden(true);
  fetchTarget = -1;
  hospitalSet.soundOn = 1;
  hospitalSet.Play(kPatientState, 0);
}

void cHospital::DischargePatient(i32 workerId) {
  // Remembered so that EventCelebrationEnded for this worker can be recognised and the walk home
  // ordered.
  healedId = workerId;
  cPerson* worker = gOperationWorkers != nullptr ? FindPerson(workerId) : nullptr;
  if (worker == nullptr) return;
  worker->SetPosition(Doorstep());
  worker->Celebrate(kCelebrateMs);
  hospitalSet.soundOn = 0;
  cGameEvent discharged;
  InitGameEvent(discharged, EventWorkerToHospital);
  SendGameEvent(discharged);
}

void cHospital::EndTreatment() {
  treating = 0;
  if (patients.Count() > 0) {
    // The newest patient leaves first: with workers 4 and 9 in the list, 9 is discharged and 4
    // stays for another paid treatment.
    const i32 last = patients.Count() - 1;
    const i32 worker = patients.At(last);
    patients.RemoveAt(last);
    DischargePatient(worker);
  }
  SetRequested(false);
  if (Has(ObjectFlags::Focused)) ShowChildOfSubType(GetHintChildName(), true);
}

bool cHospital::Update(i32 dt) {
  hospitalSet.position = RoundedPosition();
  hospitalSet.Update(dt);
  // The treatment timer moves on only while treating is set, and EndTreatment clears that flag
  // first.
  if (treating != 0 && treatmentTimer.Update(dt)) EndTreatment();
  if (tendTimer.Update(dt) && gOperationWorkers != nullptr) {
    gOperationWorkers->SendWorker(healerId, id, kHealerCarryRow, 0.0f);
  }
  return cBuilding::Update(dt);
}

void cHospital::Draw(const cMapDrawContext* context) {
  if (context == nullptr || context->target == nullptr) return;
  const Point at = OffsetRoundedPoint(position, *context);
  const bool overlay = Has(ObjectFlags::Focused);
  // The layers are split around the building: orders -255 to -1 are drawn before it and so lie
  // behind, 0 to 255 are drawn after it and cover it.
  hospitalSet.DrawLayers(at, -255, -1, overlay, overlayMode, overlayColour);
  cBuilding::Draw(context);
  hospitalSet.DrawLayers(at, 0, 255, overlay, overlayMode, overlayColour);
}

void cHospital::PostLoadInit() {
  cBuilding::PostLoadInit();
  if (cOperationWorkers* workers = gOperationWorkers) healerId = workers->CreateWorkerAt(Doorstep(), false);
}

bool cHospital::NeedsBarnWorker() {
  if (state == BuildingNormal) return patients.Count() > 0;
  return state == BuildingOnFire;
}

bool cHospital::CanPayOperation(cResourceVector& gain, cResourceVector& cost) {
  // With no patient, or outside the normal state, the price is that of the building's own order;
  // otherwise it is the collect cost, and gain is left as passed in.
  if (patients.Count() == 0 || state != BuildingNormal) return cBuilding::CanPayOperation(gain, cost);
  if (gResourceStore == nullptr) return false;
  return GetOperationCost(*this, OperationCollect, cost, true);
}

// A started treatment also answers RequestNothingToDo, since no worker trip was ordered, so the
// answer does not tell a caller that resources were spent.
i32 cHospital::RequestOperation(bool commit) {
  if (!commit) return RequestNothingToDo;
  // Outside the normal state only the building's own orders; the patients wait.
  if (state != BuildingNormal) return cBuilding::RequestOperation(commit);
  if (treating != 0 || patients.Count() == 0 || !CanAffordOperation(*this, OperationCollect)) {
    return cBuilding::RequestOperation(commit);
  }
  if (gResourceStore == nullptr) return RequestNothingToDo;
  gResourceStore->SpendVector(params.costs.Row(OperationCollect));
  const i32 duration = OperationTime(OperationCollect);
  // One duration sets the timer, the animation and the event's value, so the cure, the picture and
  // the progress bar run for the same time.
  treatmentTimer.period = duration;
  treatmentTimer.Rewind();
  treating = 1;
  hospitalSet.Play(kTreatmentState, duration);
  HideHint();
  SetRequested(false);
  // The progress bar over the hospital follows the work it announces.
  cGameEvent started;
  InitGameEvent(started, EventWorkStarted);
  started.objectId = -1;
  started.secondId = id;
  started.value = duration;
  SendGameEvent(started);
  return RequestNothingToDo;
}

void cHospital::LoadAnims(bool reload) {
  cBuilding::LoadAnims(reload);
  // A reload empties the set before both states are loaded into it again; the sound then stays off
  // until AdmitPatient turns it on.
  if (reload) hospitalSet.Clear();
  const std::string script = workSet.file;
  if (script.empty()) return;
  hospitalSet.Load(script.c_str(), kPatientState);
  hospitalSet.Load(script.c_str(), kTreatmentState);
  hospitalSet.soundOn = 0;
}

}  // namespace Map
