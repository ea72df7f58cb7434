// A building's transitions: every rule of SetState with its hooks, events, slot, dust and work
// sound; the orders a click gives; a worker's arrival; the end of the work; the end of a joy.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/map/buildings/work_sound_list.h"
#include "game/map/workers/person.h"
#include "tests/game/map/buildings/building_world.h"

namespace {

using buildingtest::MillSection;
using buildingtest::Town;
using namespace Map;

// A building that notes its hooks as they run.
class NotingBuilding : public cBuilding {
public:
  // The hook is noted before the base version runs, so anything the base calls in turn appears
  // after it in the list.
  void OnBroken(bool atLoad) override {
    Note("OnBroken", atLoad);
    cBuilding::OnBroken(atLoad);
  }
  void OnRepaired() override {
    Note("OnRepaired");
    cBuilding::OnRepaired();
  }
  void StartFire(bool atLoad) override {
    Note("StartFire", atLoad);
    cBuilding::StartFire(atLoad);
  }
  void OnFireOut() override {
    Note("OnFireOut");
    cBuilding::OnFireOut();
  }
  void OnUnfrozen() override {
    Note("OnUnfrozen");
    cBuilding::OnUnfrozen();
  }
  // Noted without calling the base version, so its effects are absent from tests that use this
  // class. The same holds for OnUpgradeStarted, OnUpgradeJoyDone and OnBuiltJoyDone.
  void OnWarmedJoyDone() override { Note("OnWarmedJoyDone"); }
  void OnUpgradeStarted() override { Note("OnUpgradeStarted"); }
  void Upgrade(bool silent) override {
    Note("Upgrade", silent);
    cBuilding::Upgrade(silent);
  }
  void OnUpgradeJoyDone() override { Note("OnUpgradeJoyDone"); }
  void OnBuilt(bool atLoad) override {
    Note("OnBuilt", atLoad);
    cBuilding::OnBuilt(atLoad);
  }
  void OnBuiltJoyDone(bool flag) override { Note("OnBuiltJoyDone", flag); }
  // The length becomes part of the name: a joy of 2000 ms is noted as "Joy2000", and as "Joy2000!"
  // when silent.
  void PlayWorkerJoy(i32 ms, bool silent) override {
    Note("Joy" + std::to_string(ms), silent);
    cBuilding::PlayWorkerJoy(ms, silent);
  }

  // Loading can add entries too, so the tests clear the list before the step they examine.
  std::vector<std::string> hooks;

private:
  // A true flag is marked with "!", so "OnBroken!" means OnBroken(true). Hooks without a flag use
  // the default and stay unmarked.
  void Note(const std::string& hook, bool flag = false) { hooks.push_back(flag ? hook + "!" : hook); }
};

constexpr i32 kKeep = 5;  // a slot no rule selects

// The building's events of the transitions in order, as "id", or "id:w12" for those whose w12
// carries a flag.
std::vector<std::string> BuildingEvents(const Town& town) {
  // Turns the events into short texts so that a table row can state their ids, order and flags
  // together.
  std::vector<std::string> out;
  for (const cGameEvent& e : town.events.events) {
    // Keeps the ids from the repaired to the warmed event and drops the rest, such as orders. This
    // depends on the building events having consecutive ids.
    if (e.id < EventObjectRepaired || e.id > EventBuildingWarmed) continue;
    out.push_back(std::to_string(e.id));
    // These three carry a flag in value: a building broken with the flag set gives "20:1", without
    // it "20:0".
    if (e.id == 17 || e.id == 18 || e.id == 20) out.back() += ":" + std::to_string(e.value);
  }
  return out;
}

// Each row is one call of SetState from a prepared state, with everything it is expected to cause.
TEST(BuildingStates, EachTransitionRunsItsHooksEventsSlotDustAndSound) {
  struct Case {
    i32 from, to;
    // The meaning of the flag depends on the transition. From 3 to 10 it makes the upgrade silent
    // and drops the joy. From 2 to 11 it drops the joy, but OnBuilt still gets false. From 0 to 0
    // it decides whether OnBuilt runs at all.
    bool flag;
    std::vector<std::string> hooks;
    std::vector<std::string> events;
    // The animation slot afterwards: for example 0 for state 0, 7 for state 1, 6 for state 4 and 8
    // for state 6. kKeep means that the transition leaves the slot alone.
    i32 slot;
    bool dust;
    // Entry 0 sounds on entering states 2, 3 and 5, and entry 2 on entering state 9.
    i32 soundEntry;  // -1: none started
  } cases[] = {
      {5, 0, false, {"OnRepaired"}, {"13"}, 0, false, -1},
      {7, 4, false, {"OnFireOut", "OnBroken"}, {"15", "20:0"}, 6, false, -1},
      {7, 4, true, {"OnFireOut", "OnBroken!"}, {"15", "20:1"}, 6, false, -1},
      {7, 0, false, {"OnFireOut"}, {"15"}, 0, false, -1},
      {0, 3, false, {"OnUpgradeStarted"}, {}, kKeep, true, 0},
      {3, 10, false, {"Upgrade", "Joy2000"}, {"17:0"}, kKeep, false, -1},
      {3, 10, true, {"Upgrade!"}, {"17:1"}, kKeep, false, -1},
      {10, 0, false, {"OnUpgradeJoyDone"}, {}, 0, false, -1},
      {0, 0, true, {"OnBuilt!"}, {"18:1"}, 0, false, -1},
      {0, 0, false, {}, {}, 0, false, -1},
      {2, 11, false, {"OnBuilt", "Joy2000"}, {"18:0"}, 0, false, -1},
      {2, 11, true, {"OnBuilt"}, {"18:0"}, 0, false, -1},
      {11, 0, true, {"OnBuiltJoyDone!"}, {}, 0, false, -1},
      {0, 6, true, {"StartFire!"}, {}, 8, false, -1},
      {9, 12, false, {"OnUnfrozen", "Joy2000"}, {"21"}, kKeep, false, -1},
      {12, 0, false, {"OnWarmedJoyDone"}, {}, 0, false, -1},
      {0, 4, true, {"OnBroken!"}, {"20:1"}, 6, false, -1},
      {4, 0, false, {}, {}, 0, false, -1},
      {1, 11, false, {"Joy2000"}, {}, 0, false, -1},
      {0, 1, false, {}, {}, 7, false, -1},
      {8, 12, false, {"Joy2000"}, {}, kKeep, false, -1},
      {1, 2, false, {}, {}, kKeep, true, 0},
      {4, 5, false, {}, {}, kKeep, true, 0},
      {6, 7, false, {}, {"14"}, kKeep, false, -1},
      {8, 9, false, {}, {}, kKeep, false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to) + (c.flag ? " with flag" : ""));
    // A fresh town for each row keeps sounds, events and timers of one transition out of the next.
    Town town;
    town.WriteMap(MillSection("Mill"));
    // The town takes over the building from the unique_ptr, and the plain pointer is good while
    // the town lives.
    NotingBuilding* b = town.Adopt(std::make_unique<NotingBuilding>(), "Mill");
    b->hooks.clear();
    town.ClearEvents();
    // The state is written directly, so no rule of SetState runs on the way into the starting
    // state.
    b->state = c.from;
    // A slot that still reads 5 afterwards was not touched by the transition.
    b->SetCurrentAnimation(kKeep);
    // The dust is ended first, so dust that is playing after the call was started by it.
    b->dustAnim.SetTime(0);
    b->SetState(c.to, c.flag);
    EXPECT_EQ(b->state, c.to);
    EXPECT_EQ(b->hooks, c.hooks);
    EXPECT_EQ(BuildingEvents(town), c.events);
    EXPECT_EQ(i32(b->currentAnimation), c.slot);
    // A clock without the finished mark is still running, which is how playing dust is recognised.
    EXPECT_EQ(!b->dustAnim.clock.Has(kTimerFinished), c.dust);
    // Both entries are checked in every row, so a sound in the wrong entry fails as well. With -1
    // neither may be running.
    for (i32 entry : {0, 2}) {
      EXPECT_EQ(!b->soundSet.Entry(entry).length.Has(kTimerFinished), entry == c.soundEntry) << "entry " << entry;
    }
    if (c.soundEntry >= 0) {
      // Finds the work that belongs to the target state: 2 builds, 3 upgrades, 5 repairs, and the
      // remaining state with a sound, 9, warms.
      const i32 operation = c.to == 2 ? OperationBuild : c.to == 3 ? OperationUpgrade : c.to == 5 ? OperationRepair
                                                                                                 : OperationWarm;
      // The sound is given the length of the work, so the two are meant to end together.
      EXPECT_EQ(b->soundSet.Entry(c.soundEntry).length.period, b->OperationTime(operation));
      EXPECT_EQ(b->soundSet.fading, 0);  // solo
    }
  }
}

// RequestOperation picks the operation from the state and either fills in the record and takes the
// wood, or leaves the stock alone.
TEST(BuildingStates, AClickOrdersTheOperationOfTheStateWhenTheStockPaysForIt) {
  struct Case {
    i32 state;
    // Busy refuses the request even when there is wood. Without commit the answer is
    // RequestNothingToDo, even for a broken building that could be paid for.
    bool busy, commit;
    i32 wood;
    // The type is -1 where no order is expected, and the loop uses this to choose its checks.
    i32 result, type;
    std::vector<i32> actions;  // walk there, work, walk home
  } cases[] = {
      {BuildingBroken, true, true, 5, RequestRefused, -1, {}},
      {BuildingBroken, false, false, 5, RequestNothingToDo, -1, {}},
      {BuildingBroken, false, true, 5, RequestAccepted, OperationRepair, {2, 7, 2}},
      {BuildingFrozen, false, true, 5, RequestAccepted, OperationWarm, {2, 10, 2}},
      {BuildingOnFire, false, true, 5, RequestAccepted, OperationPutOutFire, {3, 17, 2}},
      {BuildingSite, false, true, 5, RequestAccepted, OperationBuild, {2, 7, 2}},
      {BuildingNormal, false, true, 5, RequestNothingToDo, -1, {}},
      {BuildingBeingRepaired, false, true, 5, RequestNothingToDo, -1, {}},
      {BuildingBroken, false, true, 0, RequestRefused, -1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    Town town;
    // These two keys give warming and putting out a fire a price of 1 wood, so that each accepted
    // order in the table costs the same.
    town.WriteMap(MillSection("Mill", "Person_Warm_Time_Wood=1\nPerson_PutOutFire_Time_Wood=1\n"));
    cBuilding* b = town.LoadAs<cBuilding>("Mill");
    ASSERT_NE(b, nullptr);
    b->state = c.state;
    town.store.Add(ResourceWood, c.wood, false, {});
    // A worker already on the way makes the building busy.
    if (c.busy) b->record.state = OperationWalking;
    EXPECT_EQ(b->RequestOperation(c.commit), c.result);
    if (c.type < 0) {
      EXPECT_EQ(town.store.Amounts()[ResourceWood], c.wood);  // nothing paid
      // The record is examined only for accepted orders.
      continue;
    }
    EXPECT_EQ(b->record.state, OperationRequested);
    EXPECT_EQ(b->record.type, c.type);
    EXPECT_EQ((std::vector<i32>{b->record.walkAction, b->record.workAction, b->record.returnAction}), c.actions);
    // The wood is taken with the order, before a worker arrives: 5 becomes 4.
    EXPECT_EQ(town.store.Amounts()[ResourceWood], c.wood - 1);
    EXPECT_EQ(b->record.byBoat, 0);
  }
}

// An arrival counts only if the worker belongs to the record, the record is in its walking phase,
// and the ordered type fits the state.
TEST(BuildingStates, TheArrivingWorkerStartsTheWorkOfTheState) {
  struct Case {
    // The worker is the id that reports its arrival. The record lists only 7, so 8 and -1 are
    // turned away.
    i32 state, type, worker;
    // False leaves the record at OperationRequested, where even the right worker starts nothing.
    bool walking;
    bool handled;
    i32 after;
  } cases[] = {
      {BuildingBroken, OperationRepair, 7, true, true, BuildingBeingRepaired},
      {BuildingFrozen, OperationWarm, 7, true, true, BuildingBeingWarmed},
      {BuildingOnFire, OperationPutOutFire, 7, true, true, BuildingPuttingOutFire},
      {BuildingSite, OperationBuild, 7, true, true, BuildingBeingBuilt},
      {BuildingNormal, OperationUpgrade, 7, true, true, BuildingBeingUpgraded},
      {BuildingNormal, OperationRepair, 7, true, false, BuildingNormal},
      {BuildingBroken, OperationRepair, 8, true, false, BuildingBroken},  // another worker
      {BuildingBroken, OperationRepair, 7, false, false, BuildingBroken},
      {BuildingBroken, OperationRepair, -1, true, false, BuildingBroken},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.state) + " worker " + std::to_string(c.worker));
    Town town;
    town.WriteMap(MillSection("Mill"));
    cBuilding* b = town.LoadAs<cBuilding>("Mill");
    ASSERT_NE(b, nullptr);
    b->state = c.state;
    // The record is filled in by hand in place of a click, which allows pairs an order would not
    // make, such as a repair of a normal building.
    b->record.type = c.type;
    b->record.duration = 1000;
    b->record.state = c.walking ? OperationWalking : OperationRequested;
    b->record.workers.Append(7);
    town.ClearEvents();
    EXPECT_EQ(b->OnWorkerArrived(c.worker), c.handled);
    EXPECT_EQ(b->state, c.after);
    // A rejected arrival must leave the state as it was, which has just been checked.
    if (!c.handled) continue;
    EXPECT_EQ(b->record.state, OperationWorkStarting);
    // The fire fight is entered directly: event 14 once, nothing of the fire's end.
    EXPECT_EQ(town.EventIds({14, 15}), c.after == BuildingPuttingOutFire ? std::vector<i32>{14} : std::vector<i32>{});
    // Repairing, building and upgrading raise dust. Warming and fighting a fire do not.
    EXPECT_EQ(!b->dustAnim.clock.Has(kTimerFinished), c.after != BuildingPuttingOutFire && c.after != BuildingBeingWarmed);
  }
}

// OnOperationDone moves a building out of its working state and returns false for a state in which
// no work was going on.
TEST(BuildingStates, TheEndOfTheWorkLeadsToTheStateAfterIt) {
  struct Case {
    i32 state;
    // Either flag is enough to make a building normal after its fire. With both false it ends up
    // broken, and event 20 follows event 15.
    bool strikeSetFire, normalAfterFire;
    bool handled;
    i32 after;
    // A frozen building can also go straight to normal. This sends none of the listed events and
    // plays no joy, unlike the end of warming, which sends 21.
    std::vector<i32> events;
  } cases[] = {
      {BuildingBeingRepaired, false, false, true, BuildingNormal, {13}},
      {BuildingFrozen, false, false, true, BuildingNormal, {}},
      {BuildingBeingUpgraded, false, false, true, BuildingUpgradedJoy, {17}},
      {BuildingBeingBuilt, false, false, true, BuildingBuiltJoy, {18}},
      {BuildingBeingWarmed, false, false, true, BuildingWarmedJoy, {21}},
      {BuildingPuttingOutFire, true, false, true, BuildingNormal, {15}},
      {BuildingPuttingOutFire, false, true, true, BuildingNormal, {15}},
      {BuildingPuttingOutFire, false, false, true, BuildingBroken, {15, 20}},
      {BuildingNormal, false, false, false, BuildingNormal, {}},
      {BuildingBroken, false, false, false, BuildingBroken, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    Town town;
    town.WriteMap(MillSection("Mill"));
    cBuilding* b = town.LoadAs<cBuilding>("Mill");
    ASSERT_NE(b, nullptr);
    // Written directly, so the hooks and events of entering this state do not mix with those of
    // leaving it.
    b->state = c.state;
    b->strikeSetFire = c.strikeSetFire;
    b->isStateNormalAfterFire = c.normalAfterFire;
    b->dustAnim.SetTime(0);
    town.ClearEvents();
    EXPECT_EQ(b->OnOperationDone(), c.handled);
    EXPECT_EQ(b->state, c.after);
    // The list is compared in order, so the end of the fire must be reported before the break.
    EXPECT_EQ(town.EventIds({13, 15, 17, 18, 20, 21}), c.events);
    // An unhandled call on a normal building is left out, since it has no transition that would
    // select the slot.
    if (c.after == BuildingNormal && c.handled) {
      EXPECT_EQ(b->currentAnimation, 0u);
    }
    // The mark of a fire set by a strike is used up here, so a later fire does not inherit it.
    EXPECT_EQ(b->strikeSetFire, 0);
  }
}

TEST(BuildingStates, AJoyEndsInTheNormalStateOnceItHasPlayed) {
  struct Case {
    i32 joy;
    bool played;
    // The joy lasts 80 steps when it was started. If none is playing, the first step already ends
    // the state.
    int steps;  // until normal
  } cases[] = {
      {BuildingUpgradedJoy, true, 80}, {BuildingBuiltJoy, true, 80}, {BuildingWarmedJoy, true, 80},
      {BuildingUpgradedJoy, false, 1}, {BuildingBuiltJoy, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.joy);
    Town town;
    town.WriteMap(MillSection("Mill"));
    NotingBuilding* b = town.Adopt(std::make_unique<NotingBuilding>(), "Mill");
    b->state = c.joy;
    // The state was set without SetState, so the joy has to be started by hand.
    if (c.played) b->PlayWorkerJoy(cBuilding::kJoyMs, false);
    // Removes the joy just noted, so that only the hook of its end can be in the list.
    b->hooks.clear();
    // Stops one step short: after 79 steps, or none at all when no joy was played, the joy state
    // must still hold.
    town.Step(c.steps - 1);
    EXPECT_EQ(b->state, c.joy);
    town.Step();
    EXPECT_EQ(b->state, BuildingNormal);
    const char* hook = c.joy == BuildingUpgradedJoy ? "OnUpgradeJoyDone"
                       : c.joy == BuildingBuiltJoy  ? "OnBuiltJoyDone"
                                                    : "OnWarmedJoyDone";
    // Exactly one hook runs, and OnBuiltJoyDone is noted without "!", so it received false.
    EXPECT_EQ(b->hooks, std::vector<std::string>{hook});
    EXPECT_EQ(b->currentAnimation, 0u);
  }
}

}  // namespace
