// A building's transitions: the hooks of each state change, the worker's arrival and the end of
// its work, and the step that ends the joys.
#include "engine/snd/snd.h"
#include "game/core/events/event_dispatcher.h"
#include "game/map/buildings/building.h"
#include "game/map/buildings/work_sound_list.h"

namespace Map {

namespace {

// Advances an effect animation; a cyclic one starts again at its period.
void AdvanceEffect(cAnimation& anim, i32 dt) {
  // Without kAnimLoop the clock stays finished, and for the meteor that is the sign by which Draw
  // stops showing it.
  if (anim.clock.Update(dt) && anim.Has(kAnimLoop)) anim.SetTime(0);
}

}  // namespace

// The sound is given the operation's time as its length and the building's x as its place, then
// Solo is called for this building, after its sound has started.
void cBuilding::StartWorkSound(i32 entry, i32 operation) {
  soundSet.Start(entry, RoundedPosition().x, OperationTime(operation));
  WorkSoundList().Solo(this);
}

// The first matching branch wins, so pairs of old and new state stand before the tests on the new
// state alone; moving a general test up would skip the hooks of a specific change. The new state
// is stored before any hook runs. PostLoadInit passes a true flag to enter a loaded state again,
// which holds back the built joy and its effect.
void cBuilding::SetState(i32 n, bool flag) {
  const i32 o = state;
  state = n;
  bool dust = false;
  bool builtJoy = false;
  if (o == BuildingBeingRepaired && n == BuildingNormal) {
    OnRepaired();
    SetCurrentAnimation(kSlotNormal);
  } else if (o == BuildingPuttingOutFire) {
    // Leaving the fire fight runs this hook whatever comes next; only BuildingBroken and
    // BuildingNormal also change the look.
    OnFireOut();
    if (n == BuildingBroken) {
      OnBroken(flag);
      SetCurrentAnimation(kSlotBroken);
    } else if (n == BuildingNormal) {
      SetCurrentAnimation(kSlotNormal);
    }
  } else if (n == BuildingBeingUpgraded) {
    OnUpgradeStarted();
    dust = true;
  } else if (o == BuildingBeingUpgraded && n == BuildingUpgradedJoy) {
    Upgrade(flag);
  } else if (o == BuildingUpgradedJoy && n == BuildingNormal) {
    OnUpgradeJoyDone();
    SetCurrentAnimation(kSlotNormal);
  } else if (o == BuildingNormal && n == BuildingNormal) {
    // With the flag set this is a finished building coming from a map, which still needs its
    // OnBuilt step; without it only the look is refreshed.
    if (flag) OnBuilt(true);
    SetCurrentAnimation(kSlotNormal);
  } else if (o == BuildingBeingBuilt && n == BuildingBuiltJoy) {
    OnBuilt(false);
    SetCurrentAnimation(kSlotNormal);
    builtJoy = true;
  } else if (o == BuildingBuiltJoy && n == BuildingNormal) {
    OnBuiltJoyDone(flag);
    SetCurrentAnimation(kSlotNormal);
  } else if (n == BuildingOnFire) {
    StartFire(flag);
    SetCurrentAnimation(kSlotFire);
    if (ObjectSoundsOn()) fireSound.Start();
  } else if (o == BuildingBeingWarmed && n == BuildingWarmedJoy) {
    OnUnfrozen();
    PlayWorkerJoy(kJoyMs, false);
  } else if (o == BuildingWarmedJoy && n == BuildingNormal) {
    OnWarmedJoyDone();
    SetCurrentAnimation(kSlotNormal);
  } else if (n == BuildingBroken) {
    OnBroken(flag);
    SetCurrentAnimation(kSlotBroken);
  } else if (n == BuildingNormal) {
    SetCurrentAnimation(kSlotNormal);
  } else if (n == BuildingBuiltJoy) {
    SetCurrentAnimation(kSlotNormal);
    builtJoy = true;
  } else if (n == BuildingSite) {
    SetCurrentAnimation(kSlotSite);
  } else if (n == BuildingWarmedJoy) {
    PlayWorkerJoy(kJoyMs, false);
  } else if (n == BuildingBeingBuilt || n == BuildingBeingRepaired) {
    dust = true;
  }
  if (builtJoy && !flag) {
    PlayWorkerJoy(kJoyMs, false);
    ReplaceEffect("buildingCreated");
  }
  // Settled on every change, so dust from an earlier state cannot linger: only building, upgrading
  // and repairing start it from its first frame.
  if (dust) {
    dustAnim.SetTime(0);
  } else {
    StopDust();
  }
  // Depends on the new state alone, so a building loaded in the middle of its work gets its sound
  // back too.
  switch (n) {
    case BuildingBeingBuilt:
      StartWorkSound(kSoundWork, OperationBuild);
      break;
    case BuildingBeingUpgraded:
      StartWorkSound(kSoundWork, OperationUpgrade);
      break;
    case BuildingBeingRepaired:
      StartWorkSound(kSoundWork, OperationRepair);
      break;
    case BuildingBeingWarmed:
      StartWorkSound(kSoundWarm, OperationWarm);
      break;
    case BuildingPuttingOutFire:
      SendGameEvent(PositionEvent(EventFireFightStarted));
      break;
    default:
      break;
  }
}

bool cBuilding::OnWorkerArrived(i32 workerId) {
  cSubjectObject::OnWorkerArrived(workerId);
  // The base class has just handled the arrival; only an order that now waits for its work to
  // start may change the state.
  if (workerId == -1 || record.state != OperationWorkStarting) return false;
  switch (state) {
    case BuildingBroken:
      SetState(BuildingBeingRepaired, false);
      return true;
    case BuildingFrozen:
      SetState(BuildingBeingWarmed, false);
      return true;
    case BuildingOnFire:
      // Stored directly, since SetState has no separate look for the fire fight: the burning
      // animation stays, and the dust and the event are dealt with here.
      state = BuildingPuttingOutFire;
      StopDust();
      SendGameEvent(PositionEvent(EventFireFightStarted));
      return true;
    case BuildingSite:
      SetState(BuildingBeingBuilt, false);
      return true;
    default:
      // In the remaining states only an upgrade order starts work; any other operation reports
      // that nothing was begun.
      if (record.type != OperationUpgrade) return false;
      SetState(BuildingBeingUpgraded, false);
      return true;
  }
}

// Building, upgrading and warming pass into a joy state that Update ends later, while a repair
// goes straight back to normal.
bool cBuilding::OnOperationDone() {
  cSubjectObject::OnOperationDone();
  switch (state) {
    case BuildingBeingRepaired:
    case BuildingFrozen:
      if (state == BuildingBeingRepaired) {
        state = BuildingNormal;
        OnRepaired();
      } else {
        state = BuildingNormal;
      }
      SetCurrentAnimation(kSlotNormal);
      StopDust();
      return true;
    case BuildingBeingUpgraded:
      SetState(BuildingUpgradedJoy, false);
      return true;
    case BuildingBeingBuilt:
      SetState(BuildingBuiltJoy, false);
      return true;
    case BuildingBeingWarmed:
      SetState(BuildingWarmedJoy, false);
      return true;
    case BuildingPuttingOutFire:
      // A fire set by a strike, or a building marked to survive fire, ends as normal. With both
      // fields 0 the building is left broken, and a worker's next arrival can start its repair.
      SetState(strikeSetFire != 0 || isStateNormalAfterFire != 0 ? BuildingNormal : BuildingBroken, false);
      return true;
    default:
      return false;
  }
}

void cBuilding::EndJoy() {
  // Kept aside because the state is overwritten before the hooks run, and the old value decides
  // which hook is due.
  const i32 joy = state;
  state = BuildingNormal;
  if (joy == BuildingUpgradedJoy) {
    OnUpgradeJoyDone();
  } else if (joy == BuildingBuiltJoy) {
    OnBuiltJoyDone(false);
  } else {
    OnWarmedJoyDone();
  }
  SetCurrentAnimation(kSlotNormal);
  StopDust();
}

bool cBuilding::Update(i32 dt) {
  cSubjectObject::Update(dt);
  const Point at = RoundedPosition();
  for (cAnimationSet* set : {&fireSet, &idleSet, &joySet}) {
    set->position = at;
    set->Update(dt);
  }
  AdvanceEffect(dustAnim, dt);
  AdvanceEffect(meteorAnim, dt);
  strikeFlash.Update(dt);
  soundSet.Update(dt);
  const bool joyState = state == BuildingUpgradedJoy || state == BuildingBuiltJoy || state == BuildingWarmedJoy;
  // Tested after the loop above has advanced joySet, so the joy ends in the same step in which its
  // clock runs out.
  if (joyState && joySet.clock.Has(kTimerFinished)) EndJoy();
  // The timer reports the end of its period, and the fire sound is stopped at that moment.
  if (fireSound.timer.Update(dt)) StopFireSound();
  return false;
}

// A smaller step than Update: only the current animation and the joy set move. Effects and sounds
// stand still, and a joy whose clock runs out here is not ended until Update runs.
void cBuilding::UpdateIdle(i32 dt) {
  UpdateAnimation(dt);
  joySet.position = RoundedPosition();
  joySet.Update(dt);
}

}  // namespace Map
