// A resource building's production cycle: the production and supply periods, the product, the
// supply order and its worker, and how breaking, fire, frost, upgrades and the level end stop
// and resume the production.
#include "game/map/buildings/resource_building.h"

#include "engine/sys/log.h"
#include "game/core/economy/operation_workers.h"
#include "game/core/economy/resource_names.h"
#include "game/core/economy/resource_store.h"
#include "game/core/events/event_dispatcher.h"
#include "game/core/util/random_lcg.h"
#include "game/map/bonuses/bonus.h"
#include "game/map/buildings/work_sound_list.h"
#include "game/map/core/map.h"
#include "game/map/core/object_factory.h"
#include "game/map/core/spawn_bonus.h"
#include "game/map/workers/person.h"

namespace Map {

cResourceBuilding::~cResourceBuilding() { waitSet.Clear(); }

Point cResourceBuilding::ProductPoint() const {
  const Point at = RoundedPosition();
  return {at.x + resourceDeltaX, at.y + resourceDeltaY};
}

// Two separate conditions must agree: the building has become reachable, and its work is not
// muted. Code that changes either flag calls this afterwards, so ending a mute does not make an
// unreachable building heard.
void cResourceBuilding::ApplyWorkSounds() { workSet.soundOn = workFrameSounds_ != 0 && workMuted_ == 0 ? 1 : 0; }

void cResourceBuilding::OnEvent(const cGameEvent& event) {
  cBuilding::OnEvent(event);
  // producedBonusId is -1 while no product lies on the map; without that test an event that names
  // no object would match.
  if (event.id != EventBonusResourcePicked || producedBonusId == -1 || event.objectId != producedBonusId) return;
  producedBonusId = -1;
  // Picking the product up starts the next production period from its beginning, while the supply
  // timer, paused by Update when the product was made, goes on from where it stood.
  productionTimer.Rewind();
  supplyTimer.Set(kTimerPaused, false);
  soundSet.Start(kSoundProduction, RoundedPosition().x, 0);
}

void cResourceBuilding::OnReachable() {
  reachable = 1;
  workFrameSounds_ = 1;
  ApplyWorkSounds();
}

// The order of the tests decides the answer: an order under way is busy even if it could not be
// paid for again, and a missing resource is reported before a lack of free workers.
i32 cResourceBuilding::GetOperationStatus() {
  if (record.state != OperationIdle && record.state != OperationRequested) return StatusBusy;
  cOperationWorkers* workers = gOperationWorkers;
  if (workers == nullptr) return StatusFree;
  if (state != BuildingNormal) return cBuilding::GetOperationStatus();
  if (gResourceStore == nullptr || !CanAffordOperation(*this, OperationCollect)) return StatusRefused;
  if (workers->CountFreeWorkers(true) == 0) return StatusWaiting;
  return StatusFree;
}

bool cResourceBuilding::Update(i32 dt) {
  cBuilding::Update(dt);
  if (state == BuildingNormal) {
    workSet.position = RoundedPosition();
    // The work animation loops while it runs.
    if (workSet.Update(dt)) workSet.Restart();
  }
  // A path matters only when a worker has to come, for the building's orders outside the normal
  // state or for supplies, so the flag is worked out anew in each step.
  checkReachability = state != BuildingNormal || phase == ProductionNeedsSupply ? 1 : 0;
  if (state == BuildingNormal) {
    // A timer at 0 that is neither finished nor paused marks a fresh period, and the work
    // animation starts with it. The test must stand before productionTimer.Update, which moves the
    // value off 0.
    if (!productionTimer.Has(kTimerFinished) && !productionTimer.Has(kTimerPaused) && productionTimer.value == 0) {
      workSet.Restart();
    }
    if (productionTimer.Update(dt)) {
      ProduceBonus();
      workSet.clock.Set(kTimerFinished, true);
      // While the product waits to be picked up, the time until the next supply stands still;
      // OnEvent lets it run again.
      supplyTimer.Set(kTimerPaused, true);
    }
    if (supplyTimer.Update(dt)) CheckSupply();
  }
  if (requestTimer.Update(dt)) SetRequested(false);
  // A supply order that lost its worker, or that no worker could take, is to be ordered again.
  if (phase == ProductionSupplyOrdered && record.state == OperationIdle) WithdrawSupplyOrder();
  return false;
}

void cResourceBuilding::CheckSupply() {
  cResourceVector missing;
  if (gResourceStore != nullptr) {
    const cResourceVector row = params.costs.Row(OperationCollect);
    missing = requested != 0 ? cResourceVector::SubtractClamped(row, gResourceStore->Amounts()) : row;
  }
  // A building whose collect cost has no positive entry needs no supplies, so it goes straight on
  // into another supply period.
  if (cResourceVector::CountPositive(missing) == 0) {
    ResumeProduction(true);
    return;
  }
  // Paused and not finished, so that the supplied building continues the same production period
  // through ResumeProduction(true).
  productionTimer.Set(kTimerPaused, true);
  workSet.clock.Set(kTimerPaused, true);
  workMuted_ = 1;
  ApplyWorkSounds();
  phase = ProductionNeedsSupply;
  StartWaitAnimation();
  ShowChildOfSubType(GetHintChildName(), true);
  cGameEvent ready;
  InitGameEvent(ready, EventProductionReady);
  SendGameEvent(ready);
}

// With resume set, production goes on from where it paused; otherwise it starts over. Stopped at
// 4000 of 10000, the first continues from 4000 and the second begins at 0. Both begin a full new
// supply period and set the producing phase. During a celebration the call changes nothing.
void cResourceBuilding::ResumeProduction(bool resume) {
  if (celebrating != 0) return;
  if (resume) {
    productionTimer.Set(kTimerPaused, false);
    workSet.clock.Set(kTimerPaused, false);
  } else {
    productionTimer.value = 0;
    // This clears the finished flag but not a pause; OnUpgradeJoyDone removes the pause itself
    // before it calls.
    productionTimer.Set(kTimerFinished, false);
    workSet.position = RoundedPosition();
    workSet.Play(kWorkState, productionTimer.period);
  }
  workMuted_ = 0;
  ApplyWorkSounds();
  if (reachable != 0) soundSet.Start(kSoundProduction, RoundedPosition().x, 0);
  WorkSoundList().Solo(this);
  supplyTimer.value = 0;
  supplyTimer.Set(kTimerFinished, false);
  phase = ProductionProducing;
}

void cResourceBuilding::RetryProduct(const char* why) {
  if (productFailureLogged_ == 0) {
    logPrintf("[cResourceBuilding] %s: section \"%s\" of %s %s; tried again next period\n", name.Text(),
              GetResourceName(resource), kBonusesFile, why);
    productFailureLogged_ = 1;
  }
  // Another full period passes before the next attempt, so a section that makes nothing does not
  // stop the building.
  productionTimer.Rewind();
}

void cResourceBuilding::ProduceBonus() {
  if (gLevelMap == nullptr || gObjectFactory == nullptr || !HasResourceNameTable()) {
    RetryProduct("cannot be made without the level map, the factory or the resource names");
    return;
  }
  const Point at = ProductPoint();
  cObjectList made;
  gObjectFactory->CreateFromIni(kBonusesFile, GetResourceName(resource), made, -1, at);
  if (made.Count() == 0 || made.At(0) == nullptr) {
    // These objects have not been handed to the map, so they must be destroyed here.
    DestroyObjects(made);
    RetryProduct("makes nothing");
    return;
  }
  auto* bonus = dynamic_cast<cBonus*>(made.At(0));
  if (bonus == nullptr) {
    DestroyObjects(made);
    RetryProduct("makes no bonus");
    return;
  }
  bonus->resourceValue = amount;
  bonus->producerId = id;
  bonus->SetPosition(at);
  bonus->SetSupportPoint(0, {0, kProductSupportY});
  bonus->PostLoadInit();
  bonus->UpdateEffectPosition();
  // The id given by the map is what OnEvent later compares with the picked bonus to start the next
  // period.
  producedBonusId = gLevelMap->AddObject(bonus);
  // The section may make further objects beside the bonus; they join the map too, but picking them
  // up does not restart production.
  for (i32 i = 1; i < made.Count(); ++i) {
    gLevelMap->AddObject(made.At(i));
    made.At(i)->PostLoadInit();
  }
}

void cResourceBuilding::StartWaitAnimation() {
  waitSet.Play(kWait1, 0);
  waitCounting = 1;
  waitCycles = 0;
  waitCycleLimit = RandInt(4);
}

bool cResourceBuilding::WaitingShown() const {
  if (celebrating != 0) return false;
  // A supply order alone does not end the waiting; the picture stays until the worker has begun
  // its work.
  return phase == ProductionNeedsSupply || (phase == ProductionSupplyOrdered && record.state != OperationWorking);
}

void cResourceBuilding::UpdateAnimation(i32 dt) {
  // Its sounds are heard only while the waiting worker is drawn.
  waitSet.hidden = WaitingShown() ? 0 : 1;
  waitSet.position = RoundedPosition();
  if (waitSet.Update(dt)) {
    // The first wait animation plays one time more than the limit: with a limit of 2, its ends
    // count 1, 2 and 3, and the third exceeds the limit. The second animation then plays once, and
    // a new limit is drawn.
    if (waitCounting == 0) {
      StartWaitAnimation();
    } else if (++waitCycles > waitCycleLimit) {
      waitCounting = 0;
      waitSet.Play(kWait2, 0);
    } else {
      waitSet.Restart();
    }
  }
  cSubjectObject::UpdateAnimation(dt);
}

// Advances only the animations. The production and supply timers are left alone, so nothing is
// produced or used up here.
void cResourceBuilding::UpdateIdle(i32 dt) {
  UpdateAnimation(dt);
  const Point at = RoundedPosition();
  joySet.position = at;
  joySet.Update(dt);
  workSet.position = at;
  workSet.Update(dt);
}

bool cResourceBuilding::NeedsBarnWorker() {
  if (state == BuildingNormal) return phase == ProductionNeedsSupply || phase == ProductionSupplyOrdered;
  return state == BuildingOnFire;
}

bool cResourceBuilding::IsHintGetShown() {
  // False only when three things hold together: the request's hold time has run out, the state is
  // normal and supplies are needed.
  return !(requestTimer.Has(kTimerFinished) && state == BuildingNormal && phase == ProductionNeedsSupply);
}

void cResourceBuilding::SetRequested(bool on) {
  requested = on ? 1 : 0;
  // The flag is set in either case, but the hold time starts only if the hint counts as shown.
  // When it ends, Update clears the request.
  if (on && IsHintGetShown()) {
    requestTimer.period = kRequestHoldMs;
    requestTimer.Rewind();
  }
}

void cResourceBuilding::GetProgress(bool& shown, f32& fraction, bool& variant) {
  if (phase != ProductionProducing || requested != 0) {
    shown = false;
    return;
  }
  if (state != BuildingNormal) {
    cBuilding::GetProgress(shown, fraction, variant);
    return;
  }
  // A finished period returns without writing to the outputs, so the caller's own starting values
  // stand.
  if (productionTimer.Has(kTimerFinished)) return;
  shown = true;
  fraction = productionTimer.GetProgress();
  variant = false;
}

bool cResourceBuilding::CanPayOperation(cResourceVector& gain, cResourceVector& cost) {
  if (!cBuilding::CanPayOperation(gain, cost)) return false;
  if (state != BuildingNormal) return true;
  if (resource != ResourceNone) gain.At(resource) = amount;
  // While production runs there is nothing to pay, and cost is left as the building's part set it.
  if (phase == ProductionProducing) return true;
  const bool covered = GetOperationCost(*this, OperationCollect, cost, true);
  if (gResourceStore == nullptr || !covered) return false;
  if (cResourceVector::CountPositive(cost) > 0) return true;
  // An empty cost is worked out again with the request cleared, because the request takes part in
  // the calculation. This query can therefore change the building's state.
  requested = 0;
  return GetOperationCost(*this, OperationCollect, cost, true);
}

i32 cResourceBuilding::RequestOperation(bool commit) {
  // Only a building in the normal state that needs supplies places the supply order; anything else
  // is the building's own business.
  if (state != BuildingNormal || phase != ProductionNeedsSupply) return cBuilding::RequestOperation(commit);
  if (!commit) return RequestNothingToDo;
  if (!CanAffordOperation(*this, OperationCollect)) return RequestRefused;
  const bool water = params.costs.Row(OperationCollect).At(ResourceWater) > 0;
  SetWorkerActions(water ? ActionMoveWithWater : ActionMoveWithBag, ActionHidden, ActionMove);
  record.byBoat = 0;
  StartOperation(OperationCollect);
  phase = ProductionSupplyOrdered;
  HideHint();
  return RequestAccepted;
}

bool cResourceBuilding::OnWorkerArrived(i32 workerId) {
  if (workerId == -1) return false;
  // The building's part must run first, since it may move the record on; the state is read after
  // it.
  return !cBuilding::OnWorkerArrived(workerId) && record.state == OperationWorkStarting;
}

bool cResourceBuilding::OnOperationDone() {
  if (cBuilding::OnOperationDone()) return true;
  if (phase != ProductionSupplyOrdered) return false;
  // The supplies are in, so the paused period continues and is not started over.
  ResumeProduction(true);
  cGameEvent collected;
  InitGameEvent(collected, EventProductionCollected);
  SendGameEvent(collected);
  return true;
}

void cResourceBuilding::WithdrawSupplyOrder() {
  // Production remains paused; going back to this phase lets RequestOperation accept a new supply
  // order.
  phase = ProductionNeedsSupply;
  ShowChildOfSubType(GetHintChildName(), true);
}

void cResourceBuilding::CancelOperation() {
  cBuilding::CancelOperation();
  if (phase == ProductionSupplyOrdered) WithdrawSupplyOrder();
}

void cResourceBuilding::OnWorkerLost(i32 workerId) {
  cBuilding::OnWorkerLost(workerId);
  // Read after the building has dealt with the loss: an idle record means the order is gone, while
  // any other state leaves it standing.
  if (phase == ProductionSupplyOrdered && record.state == OperationIdle) WithdrawSupplyOrder();
}

bool cResourceBuilding::OnFocus(Point point) {
  const bool taken = cBuilding::OnFocus(point);
  if (taken && state == BuildingNormal) ShowChildOfSubType(kFocusMarker, phase == ProductionNeedsSupply);
  return taken;
}

void cResourceBuilding::OnUnfocus(Point point) {
  // Hides the marker and skips the building's own handling while supplies can still be ordered.
  if (state == BuildingNormal && phase == ProductionNeedsSupply) {
    ShowChildOfSubType(kFocusMarker, false);
    return;
  }
  cBuilding::OnUnfocus(point);
}

bool cResourceBuilding::CanUpgrade(bool checkCost) {
  // An upgrade has to wait while supplies are needed or on their way, since its start finishes
  // both timers.
  return phase == ProductionProducing && cBuilding::CanUpgrade(checkCost);
}

i32 cResourceBuilding::GetProductionAmount(i32 level) {
  return level >= 0 && level <= kMaxUpgradeLevel ? levelAmounts[level] : 0;
}

bool cResourceBuilding::IsReadyToCelebrate() {
  // Production must stand still, either finished with a product made or paused for want of
  // supplies, and no earlier joy animation may be running.
  return state == BuildingNormal && joySet.clock.Has(kTimerFinished) &&
         (productionTimer.Has(kTimerFinished) || productionTimer.Has(kTimerPaused));
}

void cResourceBuilding::PlayWorkerJoy(i32 durationMs, bool silent) {
  if (silent) StopWork();
  cBuilding::PlayWorkerJoy(durationMs, silent);
}

void cResourceBuilding::StopWork() {
  cBuilding::StopWork();
  waitSet.clock.Set(kTimerFinished, true);
  waitSet.soundOn = 0;
  ShowChildOfSubType(GetHintChildName(), false);
}

void cResourceBuilding::OnBroken(bool atLoad) {
  cBuilding::OnBroken(atLoad);
  if (atLoad) return;
  workMuted_ = 1;
  ApplyWorkSounds();
  // The production timer needs no pause here, because Update advances it only in the normal state.
  workSet.clock.Set(kTimerPaused, true);
}

void cResourceBuilding::StartFire(bool atLoad) {
  cBuilding::StartFire(atLoad);
  if (atLoad) return;
  workMuted_ = 1;
  ApplyWorkSounds();
  workSet.clock.Set(kTimerPaused, true);
}

// Common end of a repair, a fire and a warming. A building still waiting for supplies stays paused
// and muted. Otherwise a finished supply timer is taken as production not running, which calls for
// a full start; an unfinished one lets both timers continue from where they stood.
void cResourceBuilding::ReturnToNormal() {
  if (phase != ProductionProducing) return;
  if (supplyTimer.Has(kTimerFinished)) ResumeProduction(false);
  workMuted_ = 0;
  ApplyWorkSounds();
  workSet.clock.Set(kTimerPaused, false);
}

void cResourceBuilding::OnRepaired() {
  cBuilding::OnRepaired();
  ReturnToNormal();
}

void cResourceBuilding::OnFireOut() {
  cBuilding::OnFireOut();
  ReturnToNormal();
}

void cResourceBuilding::OnWarmedJoyDone() { ReturnToNormal(); }

// Marks the timers finished, not paused, so that the period in progress is given up and a later
// start begins at 0.
void cResourceBuilding::HaltProduction() {
  productionTimer.Set(kTimerFinished, true);
  supplyTimer.Set(kTimerFinished, true);
  workSet.clock.Set(kTimerFinished, true);
}

void cResourceBuilding::OnUpgradeStarted() { HaltProduction(); }

void cResourceBuilding::Upgrade(bool silent) {
  cBuilding::Upgrade(silent);
  // Must follow the building's part, so that the amount is read for the level the upgrade leaves.
  amount = GetProductionAmount(upgradeLevel);
}

void cResourceBuilding::OnUpgradeJoyDone() {
  // With a product still on the map production stays stopped; its pickup begins the next period.
  if (producedBonusId != -1) return;
  productionTimer.Set(kTimerPaused, false);
  workSet.clock.Set(kTimerPaused, false);
  ResumeProduction(false);
}

void cResourceBuilding::OnBuilt(bool atLoad) {
  cBuilding::OnBuilt(atLoad);
  amount = GetProductionAmount(upgradeLevel);
  // At load production starts at once; for a building finished during play, OnBuiltJoyDone starts
  // it.
  if (atLoad) ResumeProduction(false);
}

void cResourceBuilding::OnBuiltJoyDone(bool flag) {
  if (!flag) ResumeProduction(false);
}

void cResourceBuilding::PlaceResourcePoint(Point delta) {
  cObject* point = FindChildBySubType(kResourcePoint);
  if (point == nullptr) return;
  const Point at = RoundedPosition();
  point->SetPosition({at.x + delta.x, at.y + delta.y});
  point->SetFlag(ObjectFlags::Pickable, false);
}

void cResourceBuilding::SetEditorPoint(Point point, i32 code) {
  if (code != kEditorResourcePoint) {
    cBuilding::SetEditorPoint(point, code);
    return;
  }
  const Point at = RoundedPosition();
  // Kept as an offset from the building: with the building at x 400 and the point at 430, 30 is
  // stored, and ProductPoint adds it back.
  resourceDeltaX = point.x - at.x;
  resourceDeltaY = point.y - at.y;
  PlaceResourcePoint({resourceDeltaX, resourceDeltaY});
}

// Replaces both periods and the amounts of level 1 and up; level 0 keeps its own amount unless the
// offer gives a positive one. The current amount is not recalculated here but in OnBuilt and
// Upgrade.
void cResourceBuilding::ApplyOffer(i32 productionMs, i32 supplyMs, const cUpgradeAmounts& amounts) {
  productionTimer.period = productionMs;
  supplyTimer.period = supplyMs;
  for (i32 level = 1; level <= kMaxUpgradeLevel; ++level) levelAmounts[level] = amounts.amounts[level];
  if (amounts.amounts[0] > 0) levelAmounts[0] = amounts.amounts[0];
}

}  // namespace Map
