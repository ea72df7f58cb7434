// The staged factory: its stage orders and their trips, the stage done with its events, the
// pupil that opens it, the crew boarding after the last stage, its records and its stage picture.
#include "game/map/buildings/plant.h"

#include "engine/sys/ini.h"
#include "engine/sys/log.h"
#include "game/core/debug/debug_switches.h"
#include "game/core/economy/operation_workers.h"
#include "game/core/economy/resource_store.h"
#include "game/core/events/event_dispatcher.h"
#include "game/core/util/binary_stream.h"
#include "game/map/buildings/work_sound_list.h"
#include "game/map/workers/person.h"

namespace Map {

cPlant::cPlant() { isBreak = 0; }

// Called after loading and again when a stage is ordered; the flag keeps repeated clicks from
// filling the log.
void cPlant::NoteStageMax() {
  if (stageMax >= 1 || stageMaxLogged_ != 0) return;
  stageMaxLogged_ = 1;
  logPrintf("[cPlant] %s: stageMax %d, no stage can be ordered\n", name.Text(), stageMax);
}

bool cPlant::LoadIni(const char* file, const char* section) {
  if (!cBuilding::LoadIni(file, section)) return false;
  isBaloon = iniGetInt(file, section, "isBaloon", 0) != 0 ? 1 : 0;
  stageMax = iniGetInt(file, section, "stageMax", 0);
  isShip = iniGetInt(file, section, "isShip", 0) != 0 ? 1 : 0;
  NoteStageMax();
  return true;
}

bool cPlant::LoadBinary(cBinaryStream& s) {
  if (!cBuilding::LoadBinary(s)) return false;
  u8 baloon = 0;
  u32 stages = 0;
  u8 ship = 0;
  // The reads go into locals and are checked together by ReadFailed, so a short stream leaves the
  // three members as they were. The order is that of SaveBinary.
  s.ReadU8(baloon);
  s.ReadU32(stages);
  s.ReadU8(ship);
  if (s.ReadFailed()) return false;
  isBaloon = baloon != 0 ? 1 : 0;
  stageMax = i32(stages);
  isShip = ship != 0 ? 1 : 0;
  NoteStageMax();
  return true;
}

void cPlant::SaveBinary(cBinaryStream& s) {
  cBuilding::SaveBinary(s);
  s.WriteU8(isBaloon);
  s.WriteU32(u32(stageMax));
  s.WriteU8(isShip);
}

void cPlant::SaveIni(const char* file) {
  cBuilding::SaveIni(file);
  if (file == nullptr || file[0] == '\0' || name.Length() == 0) return;
  const char* section = name.Text();
  iniSetInt(file, section, "stageMax", stageMax);
  iniSetInt(file, section, "isBaloon", isBaloon);
  iniSetInt(file, section, "isShip", isShip);
}

// Refines one answer: a plant that is free in the normal state becomes refused when the next stage
// cannot be paid for or there is no resource store. Other answers of the building pass through.
i32 cPlant::GetOperationStatus() {
  const i32 base = cBuilding::GetOperationStatus();
  if (base != StatusFree || state != BuildingNormal) return base;
  return gResourceStore == nullptr || !CanAffordOperation(*this, OperationCollect) ? StatusRefused : StatusFree;
}

bool cPlant::Update(i32 dt) {
  workSet.position = RoundedPosition();
  workSet.Update(dt);
  return cBuilding::Update(dt);
}

void cPlant::Draw(const cMapDrawContext* context) {
  cBuilding::Draw(context);
  // With no stage done the picture is slot 1, with three done it is slot 4. A slot outside the
  // animation range draws nothing, and the picture goes once the whole crew has boarded.
  const i32 slot = stage + 1;
  if (built == 0 || allBoarded != 0 || slot < 0 || slot >= kAnimSlots) return;
  // The stage picture over the building; selecting it does not restart a clock, so what is
  // drawn leaves the model as it was.
  const u32 shown = currentAnimation;
  currentAnimation = u32(slot);
  cObject::Draw(context);
  currentAnimation = shown;
}

void cPlant::SetEditorPoint(Point point, i32 code) {
  // Code '4' sets three stages done and '0' sets -1, which makes Draw use slot 0. The digit is
  // still passed on to the building.
  if (code >= '0' && code <= '9') stage = code - '1';
  cBuilding::SetEditorPoint(point, code);
}

void cPlant::OnUnfocus(Point) { ShowChildOfSubType(kFocusMarker, false); }

bool cPlant::CanPayOperation(cResourceVector& gain, cResourceVector& cost) {
  if (!cBuilding::CanPayOperation(gain, cost) || gResourceStore == nullptr) return false;
  if (state != BuildingNormal) return true;
  return GetOperationCost(*this, OperationCollect, cost, true);
}

void cPlant::Activate(bool active) {
  inactive = active ? 0 : 1;
  if (active) {
    ShowChildOfSubType(GetHintChildName(), true);
  } else {
    HideHint();
  }
}

// The building's own orders come first. A stage is ordered only when the building had nothing to
// do, the state is normal and the call is a commit.
i32 cPlant::RequestOperation(bool commit) {
  const i32 answer = cBuilding::RequestOperation(commit);
  if (answer != RequestNothingToDo || state != BuildingNormal || !commit) return answer;
  return OrderStage();
}

i32 cPlant::OrderStage() {
  // Nothing is paid for a stage that cannot come.
  if (stage >= stageMax) {
    NoteStageMax();
    return RequestNothingToDo;
  }
  if (!CanAffordOperation(*this, OperationCollect)) return RequestRefused;
  // The load shown on the way follows the price: one unit of water or more makes it a water trip,
  // otherwise the worker carries a bag.
  const bool water = params.costs.Row(OperationCollect).At(ResourceWater) >= 1;
  SetWorkerActions(water ? ActionMoveWithWater : ActionMoveWithBag, ActionHidden, ActionMove);
  record.byBoat = 0;
  return StartOperation(OperationCollect) ? RequestAccepted : RequestRefused;
}

// Sorts arrivals by whether the worker belongs to the order under way. One that does not opens an
// inactive plant with no stage done, or boards once the stages are complete; what remains goes to
// the building. The test for stage 0 matters because the last stage makes the plant inactive
// again, and boarders must not reopen it.
bool cPlant::OnWorkerArrived(i32 workerId) {
  if (workerId == -1) return false;
  // The worker of an order under way does its work; any other is the pupil or a boarder.
  const bool ordered = record.state == OperationWalking && record.FirstWorker() == workerId;
  if (!ordered && inactive != 0 && stage == 0) {
    Activate(true);
    return true;
  }
  if (!ordered && stage >= stageMax) {
    Board();
    return true;
  }
  if (!ordered || state != BuildingNormal || record.type != OperationCollect) {
    return cBuilding::OnWorkerArrived(workerId);
  }
  ShowChildOfSubType(GetHintChildName(), false);
  if (gEventDispatcher == nullptr) return true;
  workSet.position = RoundedPosition();
  workSet.Play(isShip != 0 ? kShipWorkState : kWorkState, OperationTime(OperationCollect));
  soundSet.Start(kSoundStage, RoundedPosition().x, 0);
  WorkSoundList().Solo(this);
  cGameEvent started;
  InitGameEvent(started, EventPlantStageStarted);
  // The number of stages already done, so the first stage is announced as 0.
  started.value = stage;
  SendGameEvent(started);
  return cBuilding::OnWorkerArrived(workerId);
}

void cPlant::Board() {
  // Arrivals are counted without noting who came, so each boarder must be reported once. With a
  // crew of five, the fifth arrival sets allBoarded and sends the event.
  boardedCount += 1;
  const cOperationWorkers* workers = gOperationWorkers;
  if (workers == nullptr || boardedCount != workers->GetWorkerCount()) return;
  allBoarded = 1;
  cGameEvent boarded;
  InitGameEvent(boarded, EventAllWorkersBoarded);
  SendGameEvent(boarded);
}

// The building finishes its own operations first, and only a collect trip counts as a stage.
bool cPlant::OnOperationDone() {
  if (cBuilding::OnOperationDone()) return true;
  if (record.type != OperationCollect) return false;
  stage += 1;
  if (stage >= stageMax) Activate(false);
  // Tested after the count went up, so it prepares the price of the stage to come: with stageMax
  // 4, finishing the third stage gives 3 + 1 == 4, and the fourth will cost 15 cotton.
  if (stage + 1 == stageMax && (isBaloon != 0 || isShip != 0)) {
    cResourceVector last;
    last[ResourceCotton] = kLastStageCotton;
    SetCollectCost(last);
  }
  // After the last stage Activate(false) has hidden the hint, and this test keeps it hidden.
  if (inactive == 0) ShowChildOfSubType(GetHintChildName(), true);
  cGameEvent done = PositionEvent(EventPlantStageDone);
  done.objectId = id;
  // 1 marks the last stage, 0 an earlier one.
  done.value = stage == stageMax ? 1 : 0;
  SendGameEvent(done);
  return true;
}

void cPlant::OnBuilt(bool atLoad) {
  cBuilding::OnBuilt(atLoad);
  built = 1;
  // A built plant normally starts inactive and waits for the arrival that opens it; the debug
  // switch opens it at once.
  Activate(DebugSwitchOn(DebugSwitch::Game_Map_Plant_Test));
}

}  // namespace Map
