// The lava blob: a fire fight on the repair row's time and cost, the quench 300 ms before the
// end, the two fire events, the way and fog opened, the removal after the quench, and the worker
// events that release it; the factory's quest kinds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sys/ini.h"
#include "game/core/util/name_hash.h"
#include "game/map/core/object_type_table.h"
#include "game/map/quest/altar_well.h"
#include "game/map/quest/lava_blob.h"
#include "game/map/quest/money_changer.h"
#include "game/map/quest/shaman.h"
#include "game/map/workers/person.h"
#include "tests/game/map/core/map_fixture.h"
#include "tests/game/map/creatures/creature_world.h"

namespace {

using creaturetest::Keys;
using creaturetest::Meadow;
using Map::cLavaBlob;

// Holds two price rows on purpose: 2 water for the repair and 5 wood for putting out a fire. The
// blob is fought like a fire but must charge the repair row, and the wood would show up at once if
// the wrong row were read.
Keys Lava(const std::string& repairTime = "1000") {
  return {{"type", "lava"},           {"x", "150"},          {"y", "100"},
          {"boundXS", "10"},          {"boundYS", "10"},     {"anim0", "CIdle"},
          {"anim1", "CAct"},          {"isObstacle", "1"},   {"obstacleXS", "15"},
          {"obstacleYS", "15"},       {"isFogArea", "1"}, {"supportY", "25"},    {"fogAreaRadius", "30"},
          {"Person_Repair_Time", repairTime}, {"Person_Repair_Time_Water", "2"},
          {"Person_PutOutFire_Time_Wood", "5"}, {"childScript", "data/obstacles/icons.ini"}};
}

// The quench starts 300 ms before the work ends: a job of 1000 ms waits 700 ms, and one of 300 ms
// waits 0 and quenches as soon as the work begins.
TEST(LavaBlob, PutOutItQuenchesReportsAndGoes) {
  struct Case {
    const char* time;
    i32 quenchPeriod;
  } cases[] = {{"1000", 700}, {"300", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    Meadow meadow;
    meadow.AddRealBarn(1);
    cLavaBlob* lava = meadow.LoadSection<cLavaBlob>("Lava", Lava(c.time));
    ASSERT_NE(lava, nullptr);
    meadow.map->BlockAllObstacles();
    EXPECT_EQ(meadow.finder->CellBlockingId(15, 10), lava->id);
    EXPECT_FALSE(lava->NeedsBarnWorker());
    // The quench animation is loaded as already finished. That makes "no longer finished" a
    // reliable sign further down that the quench has just been started.
    EXPECT_TRUE(lava->GetAnimation(cLavaBlob::kSlotQuench).clock.Has(kTimerFinished));
    cResourceVector gain, cost;
    // Nothing is in stock, so the answer is false, yet the cost is still filled in for display.
    EXPECT_FALSE(lava->CanPayOperation(gain, cost));
    EXPECT_EQ(cost.At(ResourceWater), 2) << "row 2, not the fire row";
    EXPECT_EQ(cost.At(ResourceWood), 0);
    meadow.store.Add(ResourceWater, 2, false, {});
    EXPECT_EQ(lava->GetOperationHint(), nullptr);
    ASSERT_TRUE(lava->OnClick(true));
    EXPECT_EQ((std::vector<i32>{lava->record.type, lava->record.workAction, lava->record.walkAction,
                                lava->record.duration}),
              (std::vector<i32>{OperationPutOutFire, Map::ActionPutOutFire, Map::ActionMove, std::stoi(c.time)}));
    EXPECT_EQ(meadow.store.Amount(ResourceWater), 0);
    // Kept apart from the object because the blob is taken off the map at the end; the last check
    // looks for this id and doesn't touch the pointer.
    const i32 id = lava->id;
    Game::gOperationsQueue->Enqueue(id);
    ASSERT_GE(meadow.StepUntil([&] { return !meadow.EventsOf(EventFireFightStarted).empty(); }), 0);
    EXPECT_GE(lava->record.state, OperationWorkStarting);
    EXPECT_EQ(lava->quenchTimer.period, std::stoi(c.time) - 300);
    // Counts the steps until the quench begins. At 25 ms a step, 700 ms are 28 steps, and 27 to 30
    // are accepted, since the timer and the step that notices it need not line up exactly.
    const int toQuench =
        meadow.StepUntil([&] { return !lava->GetAnimation(cLavaBlob::kSlotQuench).clock.Has(kTimerFinished); });
    EXPECT_LE(toQuench, c.quenchPeriod / 25 + 2);
    EXPECT_GE(toQuench, c.quenchPeriod / 25 - 1);
    // The quench lasts one run of its animation, and the same period is set for the vanishing.
    // Until the work ends the blob stays fully opaque and the record stays in the working state.
    EXPECT_EQ(lava->vanishTimer.period, creaturetest::kActionPeriod);
    EXPECT_EQ(lava->FadeAlpha(), 255);
    EXPECT_EQ(lava->record.state, OperationWorking);
    EXPECT_STREQ(lava->GetOperationHint(), cLavaBlob::kWorkHint);
    ASSERT_GE(meadow.StepUntil([&] { return !meadow.EventsOf(EventFireSourceOut).empty(); }), 0);
    const std::vector<cGameEvent> out = meadow.EventsOf(EventFireSourceOut);
    ASSERT_EQ(out.size(), 1u);
    // The closing event names the blob and also carries its tag and type key, which are checked
    // below. The opening event gives only a place: its object id is -1.
    EXPECT_EQ((std::vector<i32>{out[0].objectId, out[0].secondId, out[0].x, out[0].y, out[0].resource}),
              (std::vector<i32>{id, -1, 150, 100, ResourceNone}));
    EXPECT_EQ(out[0].tag, lava->tag);
    EXPECT_EQ(out[0].type, lava->typeKey);
    const std::vector<cGameEvent> fight = meadow.EventsOf(EventFireFightStarted);
    EXPECT_EQ((std::vector<i32>{fight[0].objectId, fight[0].x, fight[0].y}), (std::vector<i32>{-1, 150, 100}));
    EXPECT_FALSE(lava->burning);
    EXPECT_EQ(lava->inactive, 1);
    EXPECT_FALSE(lava->Has(Map::ObjectFlags::Obstacle));
    EXPECT_NE(meadow.finder->CellBlockingId(15, 10), id) << "the way opens before the blob goes";
    // The section marks the blob as a fog area, so putting it out must reveal the fog, and just
    // once.
    EXPECT_EQ(meadow.EventsOf(EventFogReveal).size(), 1u);
    EXPECT_LT(lava->FadeAlpha(), 255);
    // Once the fire is out there is nothing left to pay, so the answer is true and the vectors
    // stay as the caller passed them: the 7 wood put in here survives and no water is added.
    cResourceVector untouchedGain, untouchedCost;
    untouchedCost.At(ResourceWood) = 7;
    EXPECT_TRUE(lava->CanPayOperation(untouchedGain, untouchedCost));
    EXPECT_EQ(untouchedCost.At(ResourceWood), 7);
    EXPECT_EQ(untouchedCost.At(ResourceWater), 0);
    EXPECT_FALSE(lava->OnClick(true));
    // Allows 40 steps, or 1000 ms, for the fade to finish and the map to drop the object.
    ASSERT_GE(meadow.StepUntil([&] { return meadow.map->FindObject(id) == nullptr; }, 40), 0);
  }
}

TEST(LavaBlob, ARequestedBlobShowsWhatIsMissing) {
  Meadow meadow;
  cLavaBlob* lava = meadow.LoadSection<cLavaBlob>("Lava", Lava());
  meadow.store.Add(ResourceWater, 1, false, {});
  // For a requested blob the cost lists what is still lacking: with a price of 2 water and 1 in
  // stock, it shows 1.
  lava->SetRequested(true);
  cResourceVector gain, cost;
  EXPECT_FALSE(lava->CanPayOperation(gain, cost));
  EXPECT_EQ(cost.At(ResourceWater), 1);
  EXPECT_EQ(cResourceVector::CountPositive(gain), 0);
  // The global store is taken away for two calls and then put back, because the rest of the
  // fixture works with it. Without a store the blob can't be paid for, and a request is refused.
  cResourceStore* store = gResourceStore;
  gResourceStore = nullptr;
  EXPECT_FALSE(lava->CanPayOperation(gain, cost));
  EXPECT_EQ(lava->RequestOperation(true), Map::RequestRefused);
  gResourceStore = store;
  // Passing false with no operation under way is not a refusal; it has a result of its own.
  EXPECT_EQ(lava->RequestOperation(false), Map::RequestNothingToDo);
}

// Both events have to release the blob while its worker is still walking: the record goes back to
// idle and the full price of 2 water returns to the stock.
TEST(LavaBlob, ABittenOrRecalledWorkerOnTheWayIsRefunded) {
  for (i32 lost : {EventWorkerBitten, EventWorkerRecalled}) {
    SCOPED_TRACE(lost);
    Meadow meadow;
    meadow.AddRealBarn(1);
    cLavaBlob* lava = meadow.LoadSection<cLavaBlob>("Lava", Lava());
    EXPECT_EQ(meadow.events.Count(lost, lava), 1);
    meadow.store.Add(ResourceWater, 2, false, {});
    ASSERT_TRUE(lava->OnClick(true));
    Game::gOperationsQueue->Enqueue(lava->id);
    // Waits for the walking state, since the loss has to come after the payment and before the
    // work starts.
    ASSERT_GE(meadow.StepUntil([&] { return lava->record.state == OperationWalking; }), 0);
    cGameEvent gone;
    InitGameEvent(gone, lost);
    // The event has to name the worker entered in this record; that is how the blob knows the loss
    // concerns it.
    gone.objectId = lava->record.FirstWorker();
    SendGameEvent(gone);
    EXPECT_EQ(lava->record.state, OperationIdle);
    EXPECT_EQ(meadow.store.Amount(ResourceWater), 2);
  }
}

TEST(LavaBlob, ItsTextRecordNamesTheObstaclesIcons) {
  Meadow meadow;
  cLavaBlob* lava = meadow.LoadSection<cLavaBlob>("Lava", Lava());
  const std::string saved = meadow.dir.file("saved.ini");
  lava->SaveIni(saved.c_str());
  // Stands between writing and reading so that the value comes from the saved file and not from
  // ini data already loaded.
  iniFreeAll();
  EXPECT_STREQ(iniGetString(saved.c_str(), "Lava", "childScript", ""), "data/obstacles/icons.ini");
  // The binary form is a length byte, the text and a closing zero that the length doesn't count:
  // 0x18 is 24, the number of characters in the path. The literal is split after the byte because
  // a hex escape would otherwise take in the "da" that follows.
  EXPECT_EQ(maptest::WrittenBy([&](cBinaryStream& s) { lava->SaveChildScript(s); }),
            std::string("\x18") + "data/obstacles/icons.ini" + '\0');
}

// For each type and subtype the test checks the class that is created and the events it listens
// to. The ids are compared in order, so moving an entry in the table of kinds fails the test as
// well as leaving one out.
TEST(QuestKinds, TheFactoryMakesEachClassWithItsEvents) {
  struct Case {
    const char* type;
    const char* subType;
    // A plain function pointer is enough, as the lambdas capture nothing.
    bool (*is)(Map::cObject*);
    std::vector<i32> events;
  } cases[] = {
      {"altar", "", [](Map::cObject* o) { return dynamic_cast<Map::cAltarWell*>(o) != nullptr; },
       {EventWorkerArrived, EventWorkerBitten, EventWorkerRecalled, EventAllTasksCompleted, EventGameOver}},
      {"moneyChanger", "", [](Map::cObject* o) { return dynamic_cast<Map::cMoneyChanger*>(o) != nullptr; },
       {EventWorkerArrived, EventWorkerBitten, EventWorkerRecalled}},
      {"lava", "", [](Map::cObject* o) { return dynamic_cast<cLavaBlob*>(o) != nullptr; },
       {EventWorkerArrived, EventWorkerBitten, EventWorkerRecalled}},
      {"bonus", "shaman", [](Map::cObject* o) { return dynamic_cast<Map::cShaman*>(o) != nullptr; },
       {EventFieldStageDone, EventWorkerArrived, EventWorkerBitten, EventWorkerRecalled, EventAllTasksCompleted,
        EventGameOver}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + "/" + c.subType);
    const cObjectKind* kind = FindObjectKind(HashString(c.type), HashString(c.subType));
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(std::vector<i32>(kind->events.ids, kind->events.ids + kind->events.count), c.events);
    Meadow meadow;
    Map::cObject* made = meadow.factory->Create(c.type, c.subType);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(c.is(made));
    EXPECT_TRUE(made->Has(Map::ObjectFlags::Operable));
    // The object was made directly through the factory, so the test destroys it itself.
    Map::DestroyObject(made);
  }
}

}  // namespace
