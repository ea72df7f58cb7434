// A building's construction and tear-down, its events, orders, upgrades, strikes and fires, and
// what its hint, cursor and status show.
#include "game/map/buildings/building.h"

#include "engine/snd/snd.h"
#include "engine/sys/log.h"
#include "game/core/anim/sound_port.h"
#include "game/core/economy/operation_workers.h"
#include "game/core/economy/resource_store.h"
#include "game/core/events/event_dispatcher.h"
#include "game/core/util/name_hash.h"
#include "game/map/buildings/building_seams.h"
#include "game/map/buildings/work_sound_list.h"
#include "game/map/core/subject_seams.h"
#include "game/map/workers/person.h"

namespace Map {

namespace {

u32 UpgradeCommandKey() {
  static const u32 key = HashString("upgradeLevel");
  return key;
}

// The operation a click orders in a state; 0 for a state that takes none.
i32 OperationOfState(i32 state) {
  switch (state) {
    case BuildingBroken:
      return OperationRepair;
    case BuildingFrozen:
      return OperationWarm;
    case BuildingOnFire:
      return OperationPutOutFire;
    case BuildingSite:
      return OperationBuild;
    default:
      return OperationNone;
  }
}

// The operation whose cost a state's click pays (build excluded: a site answers by its order).
i32 PaidOperationOfState(i32 state) {
  return state == BuildingSite ? OperationNone : OperationOfState(state);
}

}  // namespace

cBuilding::cBuilding() {
  SetFlag(ObjectFlags::Operable, true);
  hideHintWhileWorking = 0;
}

cBuilding::~cBuilding() {
  // The list is keyed by the building's address, so this one must leave it before its memory goes.
  WorkSoundList().Remove(this);
  // A sound library already shut down has freed its sounds with itself.
  if (fireSound.sound != nullptr && sndIsInit()) {
    StopFireSound();
    sndRelease(fireSound.sound);
  }
  fireSound.sound = nullptr;
}

cGameEvent cBuilding::PositionEvent(i32 eventId) const { return EventAt(eventId, RoundedPosition()); }

void cBuilding::ShowChildOfSubType(const char* childSubType, bool shown) const {
  if (cObject* child = FindChildBySubType(childSubType)) child->SetHidden(!shown);
}

void cBuilding::SetWorkerActions(i32 walk, i32 work, i32 home) {
  record.walkAction = walk;
  record.workAction = work;
  record.returnAction = home;
}

void cBuilding::ReplaceEffect(const char* prototype) {
  // The old effect is deleted before its pointer is overwritten. If no copy comes back, the
  // building is left without an effect.
  DeleteAttachedEffect(attachedEffect);
  attachedEffect = CopyEffectPrototype(prototype);
  if (attachedEffect == nullptr) return;
  const Point at = RoundedPosition();
  StartAttachedEffect(attachedEffect, f32(at.x), f32(at.y));
}

void cBuilding::OnEvent(const cGameEvent& event) {
  cSubjectObject::OnEvent(event);
  // A fire source names its building in secondId. The test for -1 keeps a building with that id
  // from matching events whose secondId is also -1.
  if (event.id != EventFireSourceOut || event.secondId != id || id == -1) return;
  fireSourcesOut += 1;
  // Equality makes this happen once: with 3 sources the third event undoes the inactive set by
  // StartFire(), and a fourth changes nothing.
  if (fireSourcesOut == fireSourcesMax) inactive = 0;
}

i32 cBuilding::RequestOperation(bool commit) {
  if (record.state != OperationIdle) return RequestRefused;
  // Without commit this is a mere question, answered before the cost is looked at or the record is
  // changed.
  if (!commit) return RequestNothingToDo;
  const i32 type = OperationOfState(state);
  if (type == OperationNone) return RequestNothingToDo;
  if (!CanAffordOperation(*this, type)) return RequestRefused;
  switch (type) {
    case OperationWarm:
      SetWorkerActions(ActionMove, ActionPick, ActionMove);
      break;
    case OperationPutOutFire:
      // The worker walks to a fire with water and home without it; warming and the default case
      // differ from each other in the work action alone.
      SetWorkerActions(ActionMoveWithWater, ActionPutOutFire, ActionMove);
      break;
    default:
      SetWorkerActions(ActionMove, ActionBuild, ActionMove);
      break;
  }
  // Only an upgrade brings its worker straight to the building.
  record.byBoat = 0;
  StartOperation(type);
  return RequestAccepted;
}

bool cBuilding::HandleCommand(u32 key, i32, i32 commit) {
  if (record.state != OperationIdle || commit == 0 || key != UpgradeCommandKey()) return false;
  // This first test leaves the cost out, so a building whose state or level rules an upgrade out
  // is turned down without a sign. One that fails on cost goes on to tell the player why.
  if (!CanUpgrade(false)) return false;
  if (CanUpgrade(true)) {
    SetWorkerActions(ActionMove, ActionBuild, ActionMove);
    record.byBoat = upgradeOnSite;
    StartOperation(OperationUpgrade);
    cGameEvent started = PositionEvent(EventUpgradeStarted);
    started.objectId = id;
    started.tag = tag;
    SendGameEvent(started);
    // upgradeOnSite parts the two ways: 0 returns true and leaves the order waiting in the queue,
    // otherwise a worker is dispatched now and there is nothing to queue.
    if (upgradeOnSite == 0) return true;
    DispatchWorker();
    return false;
  }
  cOperationWorkers* workers = gOperationWorkers;
  // An unreachable building is reported ahead of a missing resource, so a refusal sends at most
  // one event. CanUpgrade() is virtual and may refuse for a reason of its own, hence the separate
  // cost test; in that case just the sign is shown.
  if (workers != nullptr && !workers->IsReachableFromBarn(id, false)) {
    cGameEvent unreachable = PositionEvent(EventObjectUnreachable);
    unreachable.objectId = id;
    SendGameEvent(unreachable);
  } else if (!CanAffordOperation(*this, OperationUpgrade)) {
    cGameEvent unaffordable;
    InitGameEvent(unaffordable, EventUpgradeUnaffordable);
    unaffordable.objectId = id;
    SendGameEvent(unaffordable);
  }
  ShowSign(false);
  SetRequested(true);
  return false;
}

bool cBuilding::CanUpgrade(bool checkCost) {
  // Two limits hold, 3 for the class and upgradeLevelMax for the building: with a maximum of 2,
  // level 1 can go up and level 2 can't. A maximum of 0 rules upgrades out.
  if (state != BuildingNormal || upgradeLevel + 1 > kMaxUpgradeLevel || upgradeLevel >= upgradeLevelMax ||
      upgradeLevelMax <= 0) {
    return false;
  }
  return !checkCost || CanAffordOperation(*this, OperationUpgrade);
}

void cBuilding::Upgrade(bool silent) {
  // Raised before the event is sent, so a listener that looks at the building finds the new level.
  upgradeLevel += 1;
  cGameEvent upgraded = PositionEvent(EventBuildingUpgraded);
  upgraded.objectId = id;
  upgraded.tag = tag;
  upgraded.subType = subTypeKey;
  upgraded.value = silent ? 1 : 0;
  SendGameEvent(upgraded);
  if (!silent) PlayWorkerJoy(kJoyMs, false);
}

void cBuilding::ApplyUpgradeLevels(i32 levels) {
  if (levels < 0 || levels > kMaxUpgradeLevel) {
    logPrintf("[cBuilding] %s: upgrade level %d read as %d\n", name.Text(), levels, levels < 0 ? 0 : kMaxUpgradeLevel);
    levels = levels < 0 ? 0 : kMaxUpgradeLevel;
  }
  upgradeLevel = 0;
  // Starting from 0 and going through the virtual Upgrade() lets a subclass do its part at each
  // level: for 2 levels cBarn adds two workers, and the level ends at 2.
  for (i32 i = 0; i < levels; ++i) Upgrade(true);
}

bool cBuilding::CanBeBroken() { return isBreak != 0 && state == BuildingNormal && record.state == OperationIdle; }

void cBuilding::OnLightningHit(bool setOnFire) {
  strikeFlash.period = kStrikeFlashMs;
  strikeFlash.Rewind();
  strikeSetFire = setOnFire ? 1 : 0;
  SetState(setOnFire ? BuildingOnFire : BuildingBroken, false);
}

void cBuilding::OnMeteorHit(bool setOnFire) {
  // A meteor does what lightning does, flash included, and then starts its own animation from the
  // beginning.
  OnLightningHit(setOnFire);
  meteorAnim.SetTime(0);
}

// A joy still playing answers no, so a celebration doesn't restart it.
bool cBuilding::IsReadyToCelebrate() { return state == BuildingNormal && joySet.clock.Has(kTimerFinished); }

void cBuilding::PlayWorkerJoy(i32 durationMs, bool silent) {
  joySet.Play("WorkerJoy", durationMs);
  if (!silent && ObjectSoundsOn()) {
    // PlaySoundAtX: panned by the x, or unpanned at the sound's own level without a position.
    Core::AnimationSoundPort().PlayAt(kJoySound, RoundedPosition().x, 1.0f);
  }
  // A silent joy raises the flag; a later loud one leaves it raised, since a value other than 0
  // isn't touched.
  if (celebrating == 0) celebrating = silent ? 1 : 0;
}

void cBuilding::StopWork() { workSet.clock.Set(kTimerFinished, true); }

void cBuilding::OnBroken(bool atLoad) {
  cGameEvent broken = PositionEvent(EventBuildingBroken);
  broken.value = atLoad ? 1 : 0;
  SendGameEvent(broken);
  ShowChildOfSubType(kBrokenChild, true);
}

void cBuilding::OnRepaired() {
  cGameEvent repaired = PositionEvent(EventObjectRepaired);
  repaired.objectId = id;
  repaired.tag = tag;
  repaired.type = typeKey;
  repaired.subType = subTypeKey;
  SendGameEvent(repaired);
  RevealFogArea(0, 0);
  ShowChildOfSubType(kBrokenChild, false);
}

void cBuilding::StartFire(bool) {
  fireSet.Play("Fire", 0);
  // Sources already counted out (a second fire) leave the building to be put out at once.
  if (fireSourcesMax > 0 && fireSourcesOut < fireSourcesMax) {
    // OnEvent() lifts this when the last source is out. Until then CanOperate() refuses as well.
    inactive = 1;
    HideHint();
  }
}

void cBuilding::OnFireOut() {
  cGameEvent out = PositionEvent(EventFireSourceOut);
  out.objectId = id;
  out.tag = tag;
  out.type = typeKey;
  SendGameEvent(out);
  fireSet.Play("FireDying", kFireDyingMs);
  StopFireSound();
  strikeSetFire = 0;
}

void cBuilding::StopFireSound() {
  // The sound is stopped but not released, so the handle can serve a later fire; the destructor
  // gives it back.
  if (fireSound.sound != nullptr && sndIsPlaying(fireSound.sound)) sndStop(fireSound.sound);
}

void cBuilding::OnUnfrozen() {
  RevealFogArea(0, 0);
  ReplaceEffect("buildingWarmed");
  SendGameEvent(PositionEvent(EventBuildingWarmed));
}

void cBuilding::OnBuilt(bool atLoad) {
  cGameEvent built = PositionEvent(EventBuildingBuilt);
  built.objectId = id;
  built.tag = tag;
  built.type = subTypeKey;
  built.value = atLoad ? 1 : 0;
  SendGameEvent(built);
  RevealFogArea(0, 0);
}

void cBuilding::CancelOperation() {
  // A site whose order is still waiting disappears with that order; once work has got past the
  // request, the site stays. The test must precede Cancel(), which acts on the record read here.
  if (state == BuildingSite && record.state == OperationRequested) {
    cGameEvent removed;
    InitGameEvent(removed, EventBuildingSiteRemoved);
    removed.objectId = id;
    SendGameEvent(removed);
    SetFlag(ObjectFlags::RemoveMe, true);
  }
  record.Cancel();
  StopSigns();
}

// A fire with 2 of 3 sources out can't be fought yet. A fire without sources passes, as 0 is not
// below 0.
bool cBuilding::CanOperate() { return !(state == BuildingOnFire && fireSourcesOut < fireSourcesMax); }

bool cBuilding::CanPayOperation(cResourceVector&, cResourceVector& cost) {
  const i32 type = PaidOperationOfState(state);
  // A state with no paid operation counts as payable and leaves cost untouched.
  if (type == OperationNone) return true;
  return GetOperationCost(*this, type, cost, true);
}

i32 cBuilding::GetOperationStatus() {
  // The order of the tests ranks the answers: work under way comes first, then an unreachable
  // building, then a waiting order, whose cost is not looked at again.
  if (record.state != OperationIdle && record.state != OperationRequested) return StatusBusy;
  cOperationWorkers* workers = gOperationWorkers;
  if (workers == nullptr) return StatusFree;
  if (checkReachability != 0 && !workers->IsReachableFromBarn(id, false)) return StatusRefused;
  if (record.state == OperationRequested) return StatusWaiting;
  const i32 type = OperationOfState(state);
  if (type == OperationNone) return StatusFree;
  if (!CanAffordOperation(*this, type)) return StatusRefused;
  // Lack of a free worker means waiting rather than refusal, since the cost is already met. A
  // checkReachability of 0 skips this test along with the reachability one.
  if (checkReachability != 0 && workers->CountFreeWorkers(false) == 0) return StatusWaiting;
  return StatusFree;
}

i32 cBuilding::GetCursor() {
  if (state == BuildingBroken) return 4;
  if (state == BuildingOnFire) return 2;
  return 0;
}

const char* cBuilding::GetStateHint() {
  switch (state) {
    case BuildingBroken:
      return "#OBJECT_HINT_BROKEN";
    case BuildingOnFire:
      return "#OBJECT_HINT_FIRE";
    case BuildingFrozen:
      return "#OBJECT_HINT_FROZEN";
    default:
      return "";
  }
}

const char* cBuilding::GetOperationHint() {
  switch (state) {
    case BuildingBeingBuilt:
      return "#OBJECT_HINT_BUILDING";
    case BuildingBeingRepaired:
      return "#OBJECT_HINT_REPAIR";
    case BuildingBeingWarmed:
      return "#OBJECT_HINT_WARMING";
    case BuildingPuttingOutFire:
      return "#OBJECT_HINT_EXTINQUISHING_FIRE";
    case BuildingBeingUpgraded:
      return "#OBJECT_HINT_UPGRADING";
    default:
      break;
  }
  // Harvesting has no building state of its own, so it is read from the record, and the work must
  // be running, not just requested.
  if (record.state == OperationWorking && record.type == OperationCollect) return "#OBJECT_HINT_HARVEST";
  return "";
}

void cBuilding::GetProgress(bool& shown, f32& fraction, bool& variant) {
  switch (state) {
    case BuildingBeingBuilt:
    case BuildingBeingUpgraded:
    case BuildingBeingRepaired:
    case BuildingBeingWarmed:
      shown = true;
      fraction = record.timer.GetProgress();
      variant = false;
      return;
    // fraction and variant are left unwritten here, so a caller must look at shown first. Putting
    // out a fire comes this way too and shows no progress.
    default:
      shown = false;
  }
}

}  // namespace Map
