// A vegetable field: its quest that opens it, the watering orders and their trips, the stage
// pictures and events, and its records.
#include "game/map/quest/vegetable_field.h"

#include "engine/sys/ini.h"
#include "game/core/economy/resource_store.h"
#include "game/core/events/event_dispatcher.h"
#include "game/core/util/binary_stream.h"
#include "game/map/workers/person.h"

namespace Map {

void cVegetableField::OnEvent(const cGameEvent& event) {
  cSubjectObject::OnEvent(event);
  if (event.id == EventQuestRequested && event.value == kFieldQuest) inactive = 0;
}

bool cVegetableField::LoadIni(const char* file, const char* section) {
  if (!cSubjectObject::LoadIni(file, section)) return false;
  // A missing key leaves stageMax at 0; CanOperate is then false from the start and no watering
  // order is accepted.
  stageMax = iniGetInt(file, section, "stageMax", 0);
  soundSet.Load(kSoundsFile, subType.Text());
  return true;
}

bool cVegetableField::LoadBinary(cBinaryStream& s) {
  if (!cSubjectObject::LoadBinary(s)) return false;
  u32 stages = 0;
  if (!s.ReadU32(stages)) return false;
  stageMax = i32(stages);
  soundSet.Load(kSoundsFile, subType.Text());
  return true;
}

void cVegetableField::SaveBinary(cBinaryStream& s) {
  cSubjectObject::SaveBinary(s);
  s.WriteU32(u32(stageMax));
}

void cVegetableField::SaveIni(const char* file) {
  cSubjectObject::SaveIni(file);
  if (file == nullptr || file[0] == '\0' || name.Length() == 0) return;
  iniSetString(file, name.Text(), "childScript", kChildScript);
  iniSetInt(file, name.Text(), "stageMax", stageMax);
}

void cVegetableField::SaveChildScript(cBinaryStream& s) { s.WriteString(kChildScript); }

void cVegetableField::PostLoadInit() {
  cObject::PostLoadInit();
  // Set after loading, so the field refuses to look open until OnEvent sees a quest request with
  // value 6.
  inactive = 1;
  HideHint();
}

bool cVegetableField::Update(i32 dt) {
  if (record.state == OperationDone && record.type == OperationCollect) FinishStage();
  soundSet.Update(dt);
  return cSubjectObject::Update(dt);
}

// Reached from Update once a collect trip is done. With stageMax 3 the first and second waterings
// send value 0; the third sends value 1, then clears the fog and makes the field inactive.
// Listeners therefore get the last event while the field is still active.
void cVegetableField::FinishStage() {
  stage += 1;
  // A stage past the twelve pictures keeps the last one shown.
  if (stage < kAnimSlots) SetCurrentAnimation(stage);
  cGameEvent done = EventAt(EventFieldStageDone, RoundedPosition());
  done.value = stage == stageMax ? 1 : 0;
  SendGameEvent(done);
  if (stage != stageMax) return;
  RevealFogArea(0, 0);
  inactive = 1;
  HideHint();
}

bool cVegetableField::CanPayOperation(cResourceVector&, cResourceVector& cost) {
  // After the last watering there is no cost to report, and without a resource store nothing can
  // be paid. The gain argument is left untouched.
  if (stage >= stageMax || gResourceStore == nullptr) return false;
  return GetOperationCost(*this, OperationCollect, cost, true);
}

const char* cVegetableField::GetOperationHint() { return record.state == OperationWorking ? kPourHint : ""; }

bool cVegetableField::OnWorkerArrived(i32 workerId) {
  const bool working = cSubjectObject::OnWorkerArrived(workerId);
  // The sound starts only when the base class says work has begun; it is given the field's x and
  // the length of the collect operation.
  if (working) soundSet.Start(kSoundPour, RoundedPosition().x, OperationTime(OperationCollect));
  return working;
}

// The order of the answers matters: a busy field refuses even a mere query, a query on an idle one
// gets RequestNothingToDo before stages or funds are looked at, and only a committed order is
// tested for both. The three actions are put in the record before StartOperation, so the trip
// begins with them: water carried there, poured, and a plain walk back.
i32 cVegetableField::RequestOperation(bool commit) {
  if (record.state != OperationIdle) return RequestRefused;
  if (!commit) return RequestNothingToDo;
  if (!CanOperate() || !CanAffordOperation(*this, OperationCollect)) return RequestRefused;
  record.walkAction = ActionMoveWithWater;
  record.workAction = ActionPour;
  record.returnAction = ActionMove;
  record.byBoat = 0;
  return StartOperation(OperationCollect) ? RequestAccepted : RequestRefused;
}

}  // namespace Map
