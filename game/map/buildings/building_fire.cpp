/*
 * Keeps, draws and ends a single fire source. RequestOperation starts the put-out order with its
 * three worker actions, the worker's arrival announces the fight, and OnOperationDone reports the
 * end, sets inactive and starts dyingTimer. Update then waits for that timer and removes the
 * object, so those two fields carry the fire from the end of the work to its removal.
 */
#include "game/map/buildings/building_fire.h"

#include "engine/sys/ini.h"
#include "game/core/events/event_dispatcher.h"
#include "game/core/util/binary_stream.h"
#include "game/core/util/random_lcg.h"
#include "game/map/workers/person.h"

namespace Map {

namespace {

cGameEvent FireEvent(i32 eventId, const cObject& fire) { return EventAt(eventId, fire.RoundedPosition()); }

}  // namespace

// Only a pair of zeros counts as "not given": 0 and 0 become 1 and 1, while 0 and 2 stay as they
// are.
void cBuildingFire::DefaultScales() {
  if (scaleX == 0.0f && scaleY == 0.0f) {
    scaleX = 1.0f;
    scaleY = 1.0f;
  }
}

bool cBuildingFire::LoadIni(const char* file, const char* section) {
  if (!cSubjectObject::LoadIni(file, section)) return false;
  scaleX = iniGetFloat(file, section, "scaleX", 0.0f);
  scaleY = iniGetFloat(file, section, "scaleY", 0.0f);
  DefaultScales();
  return true;
}

bool cBuildingFire::LoadBinary(cBinaryStream& s) {
  if (!cSubjectObject::LoadBinary(s)) return false;
  // Cleared first, so a failed read leaves zeros for DefaultScales instead of older values.
  scaleX = 0.0f;
  scaleY = 0.0f;
  s.ReadF32(scaleX);
  s.ReadF32(scaleY);
  DefaultScales();
  return !s.ReadFailed();
}

void cBuildingFire::SaveBinary(cBinaryStream& s) {
  cSubjectObject::SaveBinary(s);
  s.WriteF32(scaleX);
  s.WriteF32(scaleY);
}

void cBuildingFire::SaveIni(const char* file) {
  cSubjectObject::SaveIni(file);
  if (file == nullptr || file[0] == '\0' || name.Length() == 0) return;
  iniSetFloat(file, name.Text(), "scaleX", scaleX);
  iniSetFloat(file, name.Text(), "scaleY", scaleY);
  iniSetString(file, name.Text(), "childScript", kChildScript);
}

void cBuildingFire::SaveChildScript(cBinaryStream& s) { s.WriteString(kChildScript); }

void cBuildingFire::PostLoadInit() {
  cSubjectObject::PostLoadInit();
  // Drawn in every run: the draw belongs to the sequence a playback repeats.
  const i32 start = RandomLcg().RandInt(kStartSpread);
  GetAnimation(kSlotBurning).SetTime(start);
}

void cBuildingFire::Draw(const cMapDrawContext* context) {
  if (context == nullptr) return;
  // Works on a copy, because the caller's context is const and this scale belongs to this fire
  // alone.
  cMapDrawContext scaled = *context;
  scaled.scaleX = scaleX;
  scaled.scaleY = scaleY;
  cSubjectObject::Draw(&scaled);
}

bool cBuildingFire::Update(i32 dt) {
  dyingTimer.Update(dt);
  // The inactive test is essential: dyingTimer is created already finished, so without it a
  // burning fire would be removed on its first update.
  if (inactive != 0 && dyingTimer.Has(kTimerFinished)) Kill();
  return cSubjectObject::Update(dt);
}

bool cBuildingFire::CanPayOperation(cResourceVector&, cResourceVector& cost) {
  return GetOperationCost(*this, OperationPutOutFire, cost, true);
}

// The order of the tests decides the answer: a busy fire refuses even a trial request, and a trial
// on an idle one returns before the cost is looked at.
i32 cBuildingFire::RequestOperation(bool commit) {
  if (record.state != OperationIdle) return RequestRefused;
  if (!commit) return RequestNothingToDo;
  if (!CanAffordOperation(*this, OperationPutOutFire)) return RequestRefused;
  record.walkAction = ActionMoveWithWater;
  record.workAction = ActionPutOutFire;
  record.returnAction = ActionMove;
  StartOperation(OperationPutOutFire);
  return RequestAccepted;
}

bool cBuildingFire::OnWorkerArrived(i32 workerId) {
  SendGameEvent(FireEvent(EventFireFightStarted, *this));
  return cSubjectObject::OnWorkerArrived(workerId);
}

bool cBuildingFire::OnOperationDone() {
  cGameEvent out = FireEvent(EventFireSourceOut, *this);
  out.objectId = id;
  out.secondId = parentId;
  out.tag = tag;
  out.type = typeKey;
  SendGameEvent(out);
  inactive = 1;
  HideHint();
  SetCurrentAnimation(kSlotDying);
  // The timer takes the length of the dying animation, so the fire stays on the map until that has
  // run once.
  dyingTimer.period = GetAnimation(kSlotDying).Period();
  dyingTimer.Rewind();
  return true;
}

}  // namespace Map
