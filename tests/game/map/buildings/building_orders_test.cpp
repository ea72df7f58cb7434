// A building's orders and what it shows: the upgrade command, when an upgrade may start,
// strikes, fires with separate sources, a withdrawn site, the status, cursor, hints and progress,
// the worker joy and the end-of-level queries.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/snd/snd.h"
#include "engine/snd/sound.h"
#include "game/core/anim/object_sound_set.h"
#include "game/core/util/name_hash.h"
#include "game/map/workers/person.h"
#include "snd/snd_support.h"
#include "tests/game/map/buildings/building_world.h"

namespace {

using buildingtest::MillSection;
using buildingtest::Town;
using namespace Map;

// Commands name their icon by hash; a different key, such as that of "hint" in the table below,
// must leave the building idle.
const u32 kUpgradeKey = HashString("upgradeLevel");

// A grid with a wall across it from top to bottom at column 20.
std::vector<std::string> WalledGrid() {
  // Starts from the open grid and changes one cell in each row, so no gap is left to walk through.
  std::vector<std::string> rows = workertest::OpenGrid();
  for (std::string& row : rows) row[20] = '#';
  return rows;
}

// HandleCommand returns true for the barn alone, whose order stays requested. The mill returns
// false even on success, because its worker is already walking when the call returns. The
// unreachable row also has no wood, yet expects event 74 and not 76, so reach is judged before
// cost.
TEST(BuildingUpgrade, TheIconCommandQueuesTheBarnAndSendsAWorkerToAnyOtherAtOnce) {
  struct Case {
    const char* what;
    bool barn;
    u32 key;
    i32 commit;
    bool busy;
    i32 level, wood;
    bool walled;
    bool result;
    std::vector<i32> events;
    OperationState record;
  } cases[] = {
      {"barn", true, kUpgradeKey, 1, false, 0, 1, false, true, {16}, OperationRequested},
      {"mill", false, kUpgradeKey, 1, false, 0, 1, false, false, {16}, OperationWalking},
      {"another icon", false, HashString("hint"), 1, false, 0, 1, false, false, {}, OperationIdle},
      {"not committed", false, kUpgradeKey, 0, false, 0, 1, false, false, {}, OperationIdle},
      {"busy", false, kUpgradeKey, 1, true, 0, 1, false, false, {}, OperationWalking},
      {"at its last level", false, kUpgradeKey, 1, false, 2, 1, false, false, {}, OperationIdle},
      {"unaffordable", false, kUpgradeKey, 1, false, 0, 0, false, false, {76}, OperationIdle},
      {"unreachable", false, kUpgradeKey, 1, false, 0, 0, true, false, {74}, OperationIdle},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Town town(c.walled ? WalledGrid() : workertest::OpenGrid());
    cBarn* barn = town.AddRealBarn(1);
    ASSERT_NE(barn, nullptr);
    // The two tests that use the walled grid both pass 250 here, where the others keep the
    // default.
    town.WriteMap(MillSection("Mill", "upgradeLevelMax=2\nupgradeLevel=" + std::to_string(c.level) + "\n", 250));
    cBuilding* mill = town.LoadAs<cBuilding>("Mill");
    cBuilding* target = c.barn ? barn : mill;
    // Set on the target directly so that the barn and the mill run under the same limit and the
    // same price of 1 wood.
    target->upgradeLevelMax = 2;
    target->params.costs.At(OperationUpgrade, ResourceWood) = 1;
    town.store.Add(ResourceWood, c.wood, false, {});
    // Marks a building already at work; the command must leave this state as it is, which is why
    // the row expects walking but no event.
    if (c.busy) target->record.state = OperationWalking;
    const i32 crew = Game::gWorkersController->GetWorkerCount();
    // Loading and stocking may send events of their own, so the list is emptied just before the
    // command.
    town.ClearEvents();
    EXPECT_EQ(target->HandleCommand(c.key, 99, c.commit), c.result);
    EXPECT_EQ(town.EventIds({16, 74, 76}), c.events);
    EXPECT_EQ(target->record.state, c.record);
    for (const cGameEvent& e : town.EventsOf(16)) {
      EXPECT_EQ(e.objectId, target->id);
      EXPECT_EQ(e.tag, target->tag);
      EXPECT_EQ((Point{e.x, e.y}), target->RoundedPosition());
    }
    // The inner loop does nothing in rows without a refusal. Where one was sent, the order still
    // counts as requested and the sign's clock is running.
    for (i32 refused : {74, 76}) {
      for (const cGameEvent& e : town.EventsOf(refused)) {
        EXPECT_EQ(e.objectId, target->id);
        EXPECT_EQ(target->requested, 1);
        EXPECT_FALSE(target->signNo.clock.Has(kTimerFinished));  // the refusal sign
        EXPECT_TRUE(town.sounds.autoPlays.empty());              // without its sound
      }
    }
    // The busy row is left out because its walking state was set by the test, not reached by the
    // command.
    if (c.record == OperationWalking && !c.busy) {
      EXPECT_EQ(target->record.byBoat, 1);  // brought to the building
      // The crew was counted before the command, so an equal number shows that sending the worker
      // adds nobody and loses nobody.
      EXPECT_EQ(Game::gWorkersController->GetWorkerCount(), crew);
      EXPECT_EQ(town.store.Amounts()[ResourceWood], 0);
    }
    if (c.barn) {
      EXPECT_EQ(target->record.byBoat, 0);
    }
  }
}

// A level of 2 out of 3 may rise, but 3 out of 5 may not: level three is a ceiling whatever the
// building's own maximum says. With checkCost false the stock is ignored, so the row with 0 wood
// passes there and fails with it true.
TEST(BuildingUpgrade, AnUpgradeStartsOnlyFromTheNormalStateBelowItsLimitsAndLevelThree) {
  struct Case {
    i32 state, level, max, wood;
    bool checkCost, can;
  } cases[] = {
      {BuildingNormal, 0, 1, 1, true, true},   {BuildingNormal, 0, 0, 1, false, false},
      {BuildingNormal, 2, 3, 1, true, true},   {BuildingNormal, 3, 5, 1, false, false},
      {BuildingNormal, 1, 1, 1, false, false}, {BuildingBroken, 0, 3, 1, false, false},
      {BuildingNormal, 0, 3, 0, true, false},  {BuildingNormal, 0, 3, 0, false, true},
      {BuildingUpgradedJoy, 0, 3, 1, false, false},
  };
  Town town;
  town.WriteMap(MillSection("Mill"));
  cBuilding* b = town.LoadAs<cBuilding>("Mill");
  ASSERT_NE(b, nullptr);
  for (const Case& c : cases) {
    b->state = c.state;
    b->upgradeLevel = c.level;
    b->upgradeLevelMax = c.max;
    // Adds the difference to bring the stock to exactly the row's amount. Going from a row with 1
    // wood to one with 0 adds 0 - 1 = -1.
    town.store.Add(ResourceWood, c.wood - town.store.Amounts()[ResourceWood], false, {});
    EXPECT_EQ(b->CanUpgrade(c.checkCost), c.can)
        << "state " << c.state << " level " << c.level << "/" << c.max << " wood " << c.wood;
  }
}

TEST(BuildingUpgrade, AnUpgradeDoneRaisesTheLevelWithAJoyAndTheNextStepIsNormal) {
  Town town;
  town.AddRealBarn(1);
  town.WriteMap(MillSection("Mill", "upgradeLevelMax=3\n"));
  cBuilding* mill = town.LoadAs<cBuilding>("Mill");
  town.store.Add(ResourceWood, 1, false, {});
  // False is the success result here, since a building other than the barn sends its worker
  // without queuing.
  ASSERT_FALSE(mill->HandleCommand(kUpgradeKey, 1, 1));
  ASSERT_GE(town.StepUntilState(*mill, BuildingBeingUpgraded), 0);
  ASSERT_GE(town.StepUntilState(*mill, BuildingUpgradedJoy), 0);
  // The level rises as the joy starts, not when the building returns to normal.
  EXPECT_EQ(mill->upgradeLevel, 1);
  const std::vector<cGameEvent> upgraded = town.EventsOf(EventBuildingUpgraded);
  ASSERT_EQ(upgraded.size(), 1u);
  EXPECT_EQ(upgraded[0].value, 0);
  EXPECT_EQ(town.sounds.autoPlays.back().name, "WorkerJoy");
  // The joy's first 25 ms pass in the step that starts it.
  EXPECT_EQ(town.StepUntilState(*mill, BuildingNormal), cBuilding::kJoyMs / 25 - 1);
}

// Lightning and a meteor lead to the same state, slot and events; the meteor differs by its own
// animation. What decides the outcome is setOnFire: without it the building breaks with event 20,
// with it the building burns and sends none.
TEST(BuildingStrikes, ThunderBreaksOrSetsOnFireAndTheFireOnceOutLeavesNoStrikeMark) {
  struct Case {
    bool meteor, setOnFire;
    i32 state, slot;
    std::vector<i32> events;
  } cases[] = {
      {false, false, BuildingBroken, 6, {20}},
      {false, true, BuildingOnFire, 8, {}},
      {true, true, BuildingOnFire, 8, {}},
      {true, false, BuildingBroken, 6, {20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.meteor ? "meteor" : "lightning") + (c.setOnFire ? ", fire" : ""));
    Town town;
    town.AddRealBarn(1);
    town.WriteMap(MillSection("Mill"));
    cBuilding* b = town.LoadAs<cBuilding>("Mill");
    town.ClearEvents();
    if (c.meteor) {
      b->OnMeteorHit(c.setOnFire);
    } else {
      b->OnLightningHit(c.setOnFire);
    }
    EXPECT_EQ(b->state, c.state);
    EXPECT_EQ(i32(b->currentAnimation), c.slot);
    EXPECT_EQ(b->strikeSetFire, c.setOnFire ? 1 : 0);
    EXPECT_EQ(town.EventIds({20}), c.events);
    // The set must both hold the fire's key and still be running, since a finished clock would
    // mean that nothing is shown.
    EXPECT_EQ(b->fireSet.stateKey == HashString("Fire") && !b->fireSet.clock.Has(kTimerFinished), c.setOnFire);
    EXPECT_EQ(!b->meteorAnim.clock.Has(kTimerFinished), c.meteor);
    EXPECT_EQ(b->GetCursor(), c.setOnFire ? 2 : 4);
    // Eleven steps make 11 * 25 = 275 ms, so the flash still runs; the twelfth reaches 300 and
    // ends it.
    town.Step(11);
    EXPECT_FALSE(b->strikeFlash.Has(kTimerFinished));  // 300 ms of shake
    town.Step();
    EXPECT_TRUE(b->strikeFlash.Has(kTimerFinished));
    // A broken building has no fire to put out, so the rest applies to the burning rows.
    if (!c.setOnFire) continue;
    ASSERT_TRUE(b->OnClick(true));
    // The click leaves the order waiting, and the test queues it by id itself to get a worker
    // sent.
    Game::gOperationsQueue->Enqueue(b->id);
    ASSERT_GE(town.StepUntilState(*b, BuildingPuttingOutFire), 0);
    ASSERT_GE(town.StepUntilState(*b, BuildingNormal), 0);  // strikeSetFire: normal, not broken
    // The mark has done its work once it has chosen normal over broken, and it is cleared with the
    // fire.
    EXPECT_EQ(b->strikeSetFire, 0);
    EXPECT_EQ(b->fireSet.stateKey, HashString("FireDying"));
  }
}

// Each refused row differs from the accepted first one in a single field, so a failure points at
// the condition that was lost: breakable, normal state or idle record.
TEST(BuildingStrikes, OnlyABreakableIdleNormalBuildingCanBeBroken) {
  struct Case {
    bool breakable;
    i32 state;
    OperationState record;
    bool can;
  } cases[] = {
      {true, BuildingNormal, OperationIdle, true},     {false, BuildingNormal, OperationIdle, false},
      {true, BuildingBroken, OperationIdle, false},    {true, BuildingOnFire, OperationIdle, false},
      {true, BuildingNormal, OperationWorking, false}, {true, BuildingUpgradedJoy, OperationIdle, false},
  };
  // One building serves all rows, because every field the rows vary is set again before the call.
  cBuilding b;
  for (const Case& c : cases) {
    b.isBreak = c.breakable;
    b.state = c.state;
    b.record.state = c.record;
    EXPECT_EQ(b.CanBeBroken(), c.can) << c.breakable << " " << c.state << " " << c.record;
  }
  EXPECT_EQ(cBarn().CanBeBroken(), false);  // the barn is never breakable
}

// The engine's sound library on a headless device with one looping "BuildingFire" sound.
class BuildingFireSound : public sndtest::SoundLibrary {
protected:
  void SetUp() override {
    SoundLibrary::SetUp();
    // The wave file is written before the script that names it is loaded.
    numberedWav("fire.wav", 44100);
    // A looping sound does not end by itself, so its silence after three seconds must come from
    // the building stopping it.
    writeFile("sounds.ini", "[main]\nmaxvolume=1.0\n[BuildingFire]\nname=" + dir.file("fire.wav") + "\nloop=1\n");
    sndLoadScript(dir.file("sounds.ini").c_str());
  }
};

TEST_F(BuildingFireSound, AFireStartsItsSoundForThreeSecondsUnlessObjectSoundsAreOff) {
  for (bool soundsOn : {true, false}) {
    SCOPED_TRACE(soundsOn ? "sounds on" : "sounds off");
    Town town;
    town.WriteMap(MillSection("Mill"));
    cBuilding* b = town.LoadAs<cBuilding>("Mill");
    ASSERT_NE(b->fireSound.sound, nullptr);
    // Set before the strike, because the switch is tested for its effect on starting the sound.
    SetObjectSoundsOn(soundsOn);
    b->OnLightningHit(true);
    EXPECT_EQ(sndIsPlaying(b->fireSound.sound), soundsOn);
    // 119 steps are 2975 ms, one step short of the limit, so the sound must still be playing if it
    // was started.
    town.Step(119);
    EXPECT_EQ(sndIsPlaying(b->fireSound.sound), soundsOn);
    town.Step();  // 3000 ms
    EXPECT_FALSE(sndIsPlaying(b->fireSound.sound));
    // The switch is global, so it is turned back on for the strike below and for whatever runs
    // next.
    SetObjectSoundsOn(true);
    b->OnLightningHit(true);
    // Puts the building straight into the extinguishing state, so the change to normal can be
    // checked without a worker or any steps. No time passes after the second strike, so its three
    // seconds cannot be what stops the sound.
    b->state = BuildingPuttingOutFire;
    b->SetState(BuildingNormal, false);  // the fire put out stops the sound
    EXPECT_FALSE(sndIsPlaying(b->fireSound.sound));
  }
}

TEST(BuildingFireSources, ABuildingWithSourcesTakesNoClickUntilEachSourceIsOut) {
  Town town;
  town.AddRealBarn(1);
  town.WriteMap(MillSection("Mill", "fireSourcesMax=2\nisBreak=1\n"));
  cBuilding* b = town.LoadAs<cBuilding>("Mill");
  b->OnLightningHit(true);
  // The strike itself makes the building inactive when it has sources to wait for, and the refused
  // click leaves no order behind.
  EXPECT_EQ(b->inactive, 1);
  EXPECT_FALSE(b->CanOperate());
  EXPECT_FALSE(b->OnClick(true));
  EXPECT_EQ(b->record.state, OperationIdle);
  // Stands in for a source going out. The building recognises its own sources by secondId, the
  // parent, so the source's id can be any number here.
  auto sourceOut = [&](i32 parent) {
    cGameEvent out;
    InitGameEvent(out, EventFireSourceOut);
    out.objectId = 500;
    out.secondId = parent;
    SendGameEvent(out);
  };
  sourceOut(b->id + 1000);  // another building's source
  sourceOut(b->id);
  // Two events were sent but one counted, which shows that the one with a foreign parent was
  // ignored. One of two is not enough to make the building active.
  EXPECT_EQ(b->fireSourcesOut, 1);
  EXPECT_EQ(b->inactive, 1);
  sourceOut(b->id);
  EXPECT_EQ(b->fireSourcesOut, 2);
  EXPECT_EQ(b->inactive, 0);
  EXPECT_TRUE(b->CanOperate());
  EXPECT_EQ(b->state, BuildingOnFire);  // still burning: its own fire is put out next
  EXPECT_TRUE(b->NeedsBarnWorker());
  ASSERT_TRUE(b->OnClick(true));
  Game::gOperationsQueue->Enqueue(b->id);
  ASSERT_GE(town.StepUntilState(*b, BuildingNormal), 0);
  // Without this step the record would not be idle yet, and CanBeBroken below asks for an idle
  // record.
  town.Step();  // the record's Done step
  // Set on fire again after its sources were counted: it stays clickable.
  ASSERT_TRUE(b->CanBeBroken());
  b->OnLightningHit(true);
  // The count still stands at its maximum of 2, so the new fire has no sources left to wait for.
  EXPECT_EQ(b->inactive, 0);
  EXPECT_TRUE(b->OnClick(true));
}

// Runs the same cancelled order on a site and on a broken building. Both get their wood back, but
// the site also leaves the map.
TEST(BuildingSites, AWithdrawnSiteIsRefundedAndRemovedAndOtherOrdersOnlyRefunded) {
  for (i32 state : {BuildingSite, BuildingBroken}) {
    SCOPED_TRACE(state);
    Town town;
    // The barn has no workers, so the order cannot start and is still waiting when it is
    // cancelled.
    town.AddRealBarn(0);
    town.WriteMap(MillSection("Mill"));
    cBuilding* b = town.LoadAs<cBuilding>("Mill");
    b->SetState(state, false);
    town.store.Add(ResourceWood, 3, false, {});
    ASSERT_TRUE(b->OnClick(true));  // no worker free: the order waits
    // The click takes 1 wood at once, 3 - 1 = 2, and the cancel below has to bring it back to 3.
    EXPECT_EQ(town.store.Amounts()[ResourceWood], 2);
    // Kept because the site may be gone after the next step, when its pointer could no longer be
    // read.
    const i32 id = b->id;
    b->CancelOperation();
    EXPECT_EQ(town.store.Amounts()[ResourceWood], 3);
    EXPECT_EQ(b->record.state, OperationIdle);
    EXPECT_TRUE(b->signYes.clock.Has(kTimerFinished));
    // Read before the step, so the event must already have been sent by the cancel itself.
    const std::vector<cGameEvent> removed = town.EventsOf(EventBuildingSiteRemoved);
    ASSERT_EQ(removed.size(), state == BuildingSite ? 1u : 0u);
    town.Step();
    if (state == BuildingSite) {
      EXPECT_EQ(removed[0].objectId, id);
      EXPECT_EQ(town.map->FindObject(id), nullptr);
    } else {
      EXPECT_NE(town.map->FindObject(id), nullptr);
    }
  }
}

// The rows show which check wins. A requested order waits even with no wood, so the record comes
// before the stock. Without the controller the status is free though there is no wood, and a
// normal building with nothing to do is free with neither wood nor worker.
TEST(BuildingStatus, TheStatusFollowsTheRecordTheReachTheStockAndTheWorkers) {
  struct Case {
    const char* what;
    i32 state;
    OperationState record;
    bool controller, walled, wood, worker;
    i32 status;
  } cases[] = {
      {"working", BuildingBeingRepaired, OperationWorking, true, false, true, true, StatusBusy},
      {"no controller", BuildingBroken, OperationIdle, false, false, false, true, StatusFree},
      {"unreachable", BuildingBroken, OperationIdle, true, true, true, true, StatusRefused},
      {"waiting in the queue", BuildingBroken, OperationRequested, true, false, false, true, StatusWaiting},
      {"unaffordable", BuildingBroken, OperationIdle, true, false, false, true, StatusRefused},
      {"no worker free", BuildingBroken, OperationIdle, true, false, true, false, StatusWaiting},
      {"free", BuildingBroken, OperationIdle, true, false, true, true, StatusFree},
      {"frozen", BuildingFrozen, OperationIdle, true, false, true, true, StatusFree},
      {"nothing to do", BuildingNormal, OperationIdle, true, false, false, false, StatusFree},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Town town(c.walled ? WalledGrid() : workertest::OpenGrid());
    town.AddRealBarn(c.worker ? 1 : 0);
    town.WriteMap(MillSection("Mill", "Person_Warm_Time_Wood=1\n", 250));
    cBuilding* b = town.LoadPlain("Mill");
    // State and record are written directly, so the status is judged on a chosen mix without
    // playing up to it.
    b->state = c.state;
    b->record.state = c.record;
    if (c.wood) town.store.Add(ResourceWood, 1, false, {});
    // Swapped out just for the one call and put back before the town is destroyed. The check
    // between is an EXPECT, which does not return early, so the pointer is restored even when it
    // fails.
    cOperationWorkers* workers = gOperationWorkers;
    if (!c.controller) gOperationWorkers = nullptr;
    EXPECT_EQ(b->GetOperationStatus(), c.status);
    gOperationWorkers = workers;
  }
}

// A hint for the state and one for the operation never appear together in the table. Extinguishing
// is the exception among the operations: it has a hint but shows no progress.
TEST(BuildingStatus, CursorHintsAndProgressByState) {
  struct Case {
    i32 state;
    i32 cursor;
    const char* stateHint;
    const char* operationHint;
    bool progress;
  } cases[] = {
      {BuildingNormal, 0, "", "", false},
      {BuildingSite, 0, "", "", false},
      {BuildingBeingBuilt, 0, "", "#OBJECT_HINT_BUILDING", true},
      {BuildingBeingUpgraded, 0, "", "#OBJECT_HINT_UPGRADING", true},
      {BuildingBroken, 4, "#OBJECT_HINT_BROKEN", "", false},
      {BuildingBeingRepaired, 0, "", "#OBJECT_HINT_REPAIR", true},
      {BuildingOnFire, 2, "#OBJECT_HINT_FIRE", "", false},
      {BuildingPuttingOutFire, 0, "", "#OBJECT_HINT_EXTINQUISHING_FIRE", false},
      {BuildingFrozen, 0, "#OBJECT_HINT_FROZEN", "", false},
      {BuildingBeingWarmed, 0, "", "#OBJECT_HINT_WARMING", true},
      {BuildingWarmedJoy, 0, "", "", false},
  };
  cBuilding b;
  // 300 out of a period of 1200 gives the fraction 0.25 expected below.
  b.record.timer = {300, 1200, 0};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    b.state = c.state;
    EXPECT_EQ(b.GetCursor(), c.cursor);
    EXPECT_STREQ(b.GetStateHint(), c.stateHint);
    EXPECT_STREQ(b.GetOperationHint(), c.operationHint);
    // The outputs start with values opposite to or outside the expected ones, so a result that
    // GetProgress failed to write would be noticed.
    bool shown = !c.progress;
    f32 fraction = -1.0f;
    bool variant = true;
    b.GetProgress(shown, fraction, variant);
    EXPECT_EQ(shown, c.progress);
    if (c.progress) {
      EXPECT_FLOAT_EQ(fraction, 0.25f);
      EXPECT_FALSE(variant);
    }
  }
  // A normal building has no hint of its own state, so the text must come from the record:
  // working, of type collect.
  b.state = BuildingNormal;
  b.record.state = OperationWorking;
  b.record.type = OperationCollect;
  EXPECT_STREQ(b.GetOperationHint(), "#OBJECT_HINT_HARVEST");
  // With no period there is nothing to divide by, and the fraction must come out as 0.
  b.record.timer = {0, 0, 0};
  b.state = BuildingBeingBuilt;
  bool shown = false;
  f32 fraction = -1.0f;
  bool variant = true;
  b.GetProgress(shown, fraction, variant);
  EXPECT_EQ(fraction, 0.0f);  // a period of 0
}

// A silent joy plays no sound and sets the celebration mark. Turning object sounds off also gives
// no sound but leaves the mark at 0, so the two cases must not be confused.
TEST(BuildingJoy, AJoyPlaysWithItsSoundAndTheFirstSilentOneMarksTheCelebration) {
  struct Case {
    bool silent, soundsOn;
    int sounds;
    u8 celebrating;
  } cases[] = {{false, true, 1, 0}, {false, false, 0, 0}, {true, true, 0, 1}};
  for (const Case& c : cases) {
    Town town;
    town.WriteMap(MillSection("Mill"));
    cBuilding* b = town.LoadPlain("Mill");
    SetObjectSoundsOn(c.soundsOn);
    b->PlayWorkerJoy(1000, c.silent);
    // Restored right after the call, since the switch is global and would carry over into the next
    // row.
    SetObjectSoundsOn(true);
    EXPECT_EQ(int(town.sounds.autoPlays.size()), c.sounds);
    if (c.sounds > 0) {
      EXPECT_EQ(town.sounds.autoPlays[0].name, "WorkerJoy");
      EXPECT_EQ(town.sounds.autoPlays[0].x, 150);
      EXPECT_EQ(town.sounds.autoPlays[0].level, 1.0f);
    }
    EXPECT_EQ(b->celebrating, c.celebrating);
    EXPECT_EQ(b->joySet.clock.period, 1000);
    EXPECT_FALSE(b->IsReadyToCelebrate());  // the joy plays
    // This second joy is not silent, yet a mark set by the first has to survive it. It also starts
    // the 1000 ms again.
    b->PlayWorkerJoy(1000, false);
    EXPECT_EQ(b->celebrating, c.celebrating);  // kept once set
    // 40 steps of 25 ms are exactly the 1000 ms of the joy; once it is over, a normal building is
    // ready.
    town.Step(40);
    EXPECT_TRUE(b->IsReadyToCelebrate());
    // The joy has ended, so the state alone must now refuse.
    b->state = BuildingBroken;
    EXPECT_FALSE(b->IsReadyToCelebrate());
  }
  Town town;
  town.WriteMap(MillSection("Mill"));
  cBuilding* b = town.LoadPlain("Mill");
  // Starts a work animation by hand so that StopWork has something to end; a finished clock is the
  // proof.
  b->workSet.Play("WorkerOperation", 0);
  b->StopWork();
  EXPECT_TRUE(b->workSet.clock.Has(kTimerFinished));
  cBarn barn;
  // The state is set to normal so that it cannot be the reason for the refusal.
  barn.state = BuildingNormal;
  EXPECT_FALSE(barn.IsReadyToCelebrate());
}

}  // namespace
