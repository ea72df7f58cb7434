// The frozen worker: the warm order and its refusals, the chain from the arrival through the
// warming fire to the freed worker who celebrates and walks to the barn (in the crew or not), the
// events of other objects, and what it does when the "Fire" makes no fire, when no worker can be
// made and when its warmer is bitten on the way; its records in both forms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sys/ini.h"
#include "engine/sys/log.h"
#include "game/core/util/binary_stream.h"
#include "game/map/fire/fire.h"
#include "game/map/fire/frozen_person.h"
#include "tests/game/map/core/map_fixture.h"
#include "tests/game/map/fire/fire_world.h"

namespace {

using firetest::Camp;
using firetest::FrozenSection;
using namespace Map;

// The order in which one warming sends its events, used to pick them out of everything else
// recorded.
const std::vector<i32> kChain = {EventWarmingStarted, EventFireBurnedOut, EventWorkerWarmed, EventCelebrationEnded};

// Whether any cell of the camp's grid is blocked by the object.
bool BlocksCells(const Camp& camp, i32 id) {
  // Scans 30 columns by 20 rows and stops at the first hit. It finds an obstacle only after
  // BlockAllObstacles has marked the grid.
  for (i32 y = 0; y < 20; ++y) {
    for (i32 x = 0; x < 30; ++x) {
      if (camp.finder->CellBlockingId(x, y) == id) return true;
    }
  }
  return false;
}

// Gives an order as a player would: the committed click takes the payment, and then the object's
// id joins the operations queue for a worker to be sent. A refused click returns before the queue
// is touched.
bool Order(Camp&, cFrozenPerson& frozen) {
  if (!frozen.OnClick(true)) return false;
  Game::gOperationsQueue->Enqueue(frozen.id);
  return true;
}

TEST(FrozenPerson, TheWarmedWorkerIsFreedByItsFireCelebratesAndWalksToTheBarnInTheCrewOrNot) {
  struct Case {
    bool crew;
    // Both crew settings run with a normal period. Period 0 is the edge case where the fire drops
    // through its stages without waiting.
    i32 period;
  } cases[] = {{false, 400}, {true, 400}, {true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.crew ? "in the crew" : "outside the crew") + ", period " + std::to_string(c.period));
    Camp camp;
    camp.AddRealBarn(1);
    camp.WriteMap(FrozenSection("Frozen", "firePeriod=" + std::to_string(c.period) +
                                              "\nisAddWorkerToBarn=" + (c.crew ? "1" : "0") + "\n"));
    auto* frozen = camp.LoadAs<cFrozenPerson>("Frozen");
    ASSERT_NE(frozen, nullptr);
    // Kept by value because the object is gone from the map by the end of the case, when its id is
    // still looked up.
    const i32 id = frozen->id;
    camp.map->BlockAllObstacles();
    EXPECT_TRUE(BlocksCells(camp, id));
    EXPECT_STREQ(frozen->GetStateHint(), "#OBJECT_HINT_FROZEN");
    // Exactly the price of one warming, so the zero checked after the order shows that the click
    // itself paid, before any step has run.
    camp.store.Add(ResourceWood, 1, false, {});
    ASSERT_TRUE(Order(camp, *frozen));
    EXPECT_EQ(camp.store.Amount(ResourceWood), 0);
    // StepUntil gives a negative number when the condition never comes true, hence the comparison
    // with 0 here and below.
    ASSERT_GE(camp.StepUntil([&] { return frozen->fireId != -1; }), 0);
    auto* fire = dynamic_cast<cFire*>(camp.map->FindObject(frozen->fireId));
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->RoundedPosition(), (Point{224, 130}));
    // Lit at its largest; at period 0 it has fallen a stage in the step that lit it.
    EXPECT_EQ((std::vector<i32>{fire->isWarmingFire, fire->inactive, fire->stage, fire->Period()}),
              (std::vector<i32>{1, 1, c.period > 0 ? 3 : 2, c.period}));
    ASSERT_NE(camp.Child(*fire, "hint"), nullptr);
    EXPECT_EQ(frozen->inactive, 1);
    // A second click while the fire burns must be refused, or the same worker could be warmed
    // twice.
    EXPECT_FALSE(frozen->OnClick(true));
    // Copied while the fire still exists, since the lookup further down happens after it has been
    // removed.
    const i32 fireId = fire->id;
    // Three stages of the period, the dying, then the worker is freed where the frozen one stood.
    const int freedAfter = camp.StepUntil([&] { return frozen->workerId != -1; });
    ASSERT_GE(freedAfter, 0);
    // The bound is in steps of 25 ms, with four spare. Period 400 gives (1200 + 500) / 25 + 4 = 72
    // steps, and period 0 gives 500 / 25 + 4 = 24, the dying alone.
    EXPECT_LE(freedAfter, (3 * c.period + firetest::kDyingPeriod) / 25 + 4);
    EXPECT_EQ(camp.map->FindObject(fireId), nullptr);
    // The frozen worker is hidden here but not yet removed: it stays on the map until the
    // celebration of the worker it freed has ended.
    EXPECT_TRUE(frozen->Has(ObjectFlags::Hidden));
    auto* worker = dynamic_cast<cPerson*>(camp.map->FindObject(frozen->workerId));
    ASSERT_NE(worker, nullptr);
    const i32 workerId = worker->id;
    EXPECT_EQ(worker->state, WorkerCelebrating);
    EXPECT_FALSE(worker->Has(ObjectFlags::Hidden));
    EXPECT_EQ(worker->RoundedPosition(), (Point{220, 120}));
    // The barn brought one worker. A freed worker counts as a second only when isAddWorkerToBarn
    // is 1, and it counts from the moment it is freed, not from its arrival at the barn.
    EXPECT_EQ(Game::gWorkersController->GetWorkerCount(), c.crew ? 2 : 1);
    const std::vector<cGameEvent> warmed = camp.EventsOf(EventWorkerWarmed);
    ASSERT_EQ(warmed.size(), 1u);
    EXPECT_EQ((std::vector<i32>{warmed[0].objectId, warmed[0].secondId, warmed[0].x, warmed[0].y, warmed[0].resource}),
              (std::vector<i32>{workerId, -1, 220, 120, kNoResource}));
    // The celebration is still running, so the last event of the chain must be absent.
    EXPECT_EQ(camp.EventIds(kChain), (std::vector<i32>{EventWarmingStarted, EventFireBurnedOut, EventWorkerWarmed}));
    const std::vector<cGameEvent> started = camp.EventsOf(EventWarmingStarted);
    ASSERT_EQ(started.size(), 1u);
    // The start of the warming names no object, only the frozen worker's position, unlike
    // EventWorkerWarmed, which carries the new worker's id.
    EXPECT_EQ((std::vector<i32>{started[0].objectId, started[0].x, started[0].y}), (std::vector<i32>{-1, 220, 120}));
    // After its 1000 ms celebration the worker walks to the barn and the frozen worker goes.
    camp.ClearEvents();
    // Celebrating takes 1000 / 25 = 40 steps, and two more are allowed. From here on the frozen
    // pointer must not be used, only the saved id.
    ASSERT_GE(camp.StepUntil([&] { return camp.map->FindObject(id) == nullptr; }, 1000 / 25 + 2), 0);
    EXPECT_EQ(worker->state, WorkerWalking);
    // Leaving the map must also give back the grid cells that were blocked at the start.
    EXPECT_FALSE(BlocksCells(camp, id));
    const std::vector<cGameEvent> left = camp.EventsOf(EventWorkerLeftBarn);
    // Joining the crew is announced by EventWorkerLeftBarn as the worker sets off. A worker
    // outside the crew walks to the barn too, but sends none.
    ASSERT_EQ(left.size(), c.crew ? 1u : 0u);
    if (c.crew) {
      EXPECT_EQ(left[0].value, 0);
    }
    EXPECT_EQ(camp.EventsOf(EventFogReveal).size(), 1u);  // the frozen worker's own area
    EXPECT_EQ(Game::gWorkersController->GetWorkerCount(), c.crew ? 2 : 1);
    EXPECT_EQ(camp.EventIds({EventCelebrationEnded}), std::vector<i32>{EventCelebrationEnded});
    EXPECT_EQ(camp.EventsOf(EventCelebrationEnded)[0].objectId, workerId);
  }
}

// Runs one request per row, each row but the last spoiling a single condition, and checks the
// answer together with the wood left.
TEST(FrozenPerson, AnOrderIsRefusedWhileBusyOrUnpaidAndNothingIsPaid) {
  struct Case {
    const char* what;
    bool busy, commit, store;
    i32 wood, result;
  } cases[] = {
      {"busy", true, true, true, 1, RequestRefused},           {"not committed", false, false, true, 1, RequestNothingToDo},
      {"no store", false, true, false, 1, RequestRefused},     {"no wood", false, true, true, 0, RequestRefused},
      {"paid", false, true, true, 1, RequestAccepted},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Camp camp;
    camp.WriteMap(FrozenSection("Frozen", "personVisibleState=7\n"));
    auto* frozen = camp.LoadAs<cFrozenPerson>("Frozen");
    camp.store.Add(ResourceWood, c.wood, false, {});
    // The state is written straight into the record, so the object counts as busy without any
    // worker being sent.
    if (c.busy) frozen->record.state = OperationWalking;
    cResourceStore* store = gResourceStore;
    // Only the global pointer is cleared. The camp's store keeps its wood, so the amount can still
    // be compared afterwards.
    if (!c.store) gResourceStore = nullptr;
    cResourceVector gain, cost;
    // Being able to pay is separate from being free to take the order: the busy row has a store
    // and one wood, so this is true although the request is then refused.
    EXPECT_EQ(frozen->CanPayOperation(gain, cost), c.store && c.wood > 0);
    EXPECT_EQ(frozen->RequestOperation(c.commit), c.result);
    // Put back before the row can end by continue, so that neither the camp's teardown nor the
    // next row meets a null store.
    gResourceStore = store;
    EXPECT_EQ(camp.store.Amount(ResourceWood), c.result == RequestAccepted ? 0 : c.wood);
    // A refused or uncommitted request has no operation to look at, so the record is checked for
    // the paid row alone.
    if (c.result != RequestAccepted) continue;
    EXPECT_EQ((std::vector<i32>{frozen->record.type, frozen->record.walkAction, frozen->record.workAction,
                                frozen->record.returnAction}),
              (std::vector<i32>{OperationWarm, ActionMove, 6, ActionMove}));
  }
}

TEST(FrozenPerson, TheFireOrCelebrationOfAnotherObjectChangesNothing) {
  Camp camp;
  camp.WriteMap(FrozenSection("Frozen"));
  auto* frozen = camp.LoadAs<cFrozenPerson>("Frozen");
  // Two different ids, neither equal to the 99 sent below, so that a handler ignoring objectId or
  // comparing it with the wrong field would show up.
  frozen->fireId = 77;
  frozen->workerId = 78;
  for (i32 id : {EventFireBurnedOut, EventCelebrationEnded}) {
    cGameEvent other;
    InitGameEvent(other, id);
    other.objectId = 99;
    SendGameEvent(other);
  }
  // The events are handled during SendGameEvent, so no step is needed before checking. The ids
  // kept, no hiding, no removal and no freed worker together show that both were ignored.
  EXPECT_EQ((std::vector<i32>{frozen->fireId, frozen->workerId}), (std::vector<i32>{77, 78}));
  EXPECT_FALSE(frozen->Has(ObjectFlags::Hidden));
  EXPECT_FALSE(frozen->Has(ObjectFlags::RemoveMe));
  EXPECT_TRUE(camp.EventsOf(EventWorkerWarmed).empty());
}

TEST(FrozenPerson, ABittenOrRecalledWarmerLeavesItFreeToBeOrderedAgain) {
  for (i32 lost : {EventWorkerBitten, EventWorkerRecalled}) {
    SCOPED_TRACE(lost);
    Camp camp;
    camp.AddRealBarn(1);
    camp.WriteMap(FrozenSection("Frozen"));
    auto* frozen = camp.LoadAs<cFrozenPerson>("Frozen");
    // The frozen worker must be registered exactly once for the event, as a second registration
    // could handle the same loss twice.
    EXPECT_EQ(camp.events.Count(lost, frozen), 1);
    camp.store.Add(ResourceWood, 1, false, {});
    ASSERT_TRUE(Order(camp, *frozen));
    // Waiting for the walk matters: by then a worker has been assigned, and the record can name it
    // for the event below.
    ASSERT_GE(camp.StepUntil([&] { return frozen->record.state == OperationWalking; }), 0);
    cGameEvent event;
    InitGameEvent(event, lost);
    // The loss is announced by hand, under the id of the worker on its way. A different id would
    // not concern this order.
    event.objectId = frozen->record.FirstWorker();
    SendGameEvent(event);
    EXPECT_EQ(frozen->record.state, OperationIdle);
    EXPECT_EQ(camp.store.Amount(ResourceWood), 1);  // refunded
    if (lost == EventWorkerBitten) {
      // The new click can succeed because the refund put back the one wood that it costs.
      EXPECT_TRUE(frozen->OnClick(true));
    }
  }
}

// In a child in its own folder (its gerr.log there). Bit 0-3: the "Fire" of type simple makes no
// fire: its objects went, the worker is freed at once (58), the frozen one hidden; bits 4-7: a
// skin that makes no worker: the frozen worker freed its cells and left, no 58.
int WarmWithoutFireOrWorker(void*) {
  // Each failed check sets its own bit, so one number reports all eight and 0 means that
  // everything held. An order that cannot be given ends the run early with a nonzero value.
  logOpen();
  int wrong = 0;
  {
    Camp camp("[Fire]\ntype=simple\nsubType=rock\nchildScript=data/obstacles/icons.ini\n");
    camp.AddRealBarn(1);
    camp.WriteMap(FrozenSection("Frozen", "firePeriod=1000\n"));
    auto* frozen = camp.LoadAs<cFrozenPerson>("Frozen");
    camp.store.Add(ResourceWood, 1, false, {});
    if (frozen == nullptr || !Order(camp, *frozen)) return 255;
    // Counted after the order but before the first step, so the difference covers just what the
    // warming adds. A rock or hint left behind would make it more than one.
    const i32 count = camp.map->Count();
    if (camp.StepUntil([&] { return frozen->inactive != 0; }) < 0) wrong |= 1;
    if (camp.EventsOf(EventWorkerWarmed).size() != 1 || frozen->workerId == -1) wrong |= 2;
    if (camp.map->Count() != count + 1) wrong |= 4;  // the freed worker only
    if (!frozen->Has(ObjectFlags::Hidden) || frozen->fireId != -1) wrong |= 8;
  }
  {
    Camp camp;
    camp.AddRealBarn(1);
    Game::gWorkersController->SetSkin("NotAWorker");
    // With period 0 the wait is little more than the dying of the fire, after which the worker
    // would be made.
    camp.WriteMap(FrozenSection("Frozen", "firePeriod=0\n"));
    auto* frozen = camp.LoadAs<cFrozenPerson>("Frozen");
    // Saved because success here means that the object has gone.
    const i32 id = frozen->id;
    camp.store.Add(ResourceWood, 1, false, {});
    if (!Order(camp, *frozen)) return 254;
    camp.map->BlockAllObstacles();
    // Checks the starting point. If no cell were blocked now, finding none blocked at the end
    // would prove nothing about freeing them.
    if (!BlocksCells(camp, id)) wrong |= 128;
    if (camp.StepUntil([&] { return camp.map->FindObject(id) == nullptr; }) < 0) wrong |= 16;
    if (!camp.EventsOf(EventWorkerWarmed).empty()) wrong |= 32;
    if (BlocksCells(camp, id)) wrong |= 64;
  }
  return wrong;
}

TEST(FrozenPerson, AFireSectionMakingNoFireFreesAtOnceAndNoWorkerMadeLetsItLeave) {
  testsupport::TempDir dir;
  // The log is read only after the child has finished, and the folder lives until the end of the
  // test. Each failure must be logged once, not on every step.
  EXPECT_EQ(maptest::InChild(dir.path(), WarmWithoutFireOrWorker, nullptr), 0);
  EXPECT_EQ(maptest::LogLinesWith(dir.path(), "Frozen: section \"Fire\" of data/bonus/bonuses.ini makes no fire"), 1);
  EXPECT_EQ(maptest::LogLinesWith(dir.path(), "Frozen: no worker could be made"), 1);
}

TEST(FrozenPersonRecords, BothFormsKeepThePeriodAndTheCrewFlag) {
  struct Case {
    const char* keys;
    i32 period;
    bool crew;
  } cases[] = {{"", 0, false}, {"firePeriod=3000\nisAddWorkerToBarn=1\n", 3000, true},
               {"firePeriod=-5\nisAddWorkerToBarn=9\n", -5, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    Camp camp;
    camp.WriteMap(FrozenSection("Frozen", c.keys));
    auto* frozen = camp.LoadAs<cFrozenPerson>("Frozen");
    ASSERT_NE(frozen, nullptr);
    EXPECT_EQ(frozen->firePeriod, c.period);
    EXPECT_EQ(frozen->isAddWorkerToBarn, c.crew);
    const std::string bytes = maptest::WrittenBy([&](cBinaryStream& s) { frozen->SaveBinary(s); });
    // Each of the two leading strings takes its characters plus two bytes, a length in front and a
    // zero behind, 28 bytes in all. LoadBinary expects a stream that starts after them, so both
    // loads skip that many.
    const size_t words = 2 + 12 + 2 + 12;  // "frozenPerson", "frozenWorker"
    cFrozenPerson fromBinary;
    cBinaryStream s;
    s.SetData(bytes.data() + words, u32(bytes.size() - words));
    ASSERT_TRUE(fromBinary.LoadBinary(s));
    EXPECT_EQ(fromBinary.firePeriod, c.period);
    EXPECT_EQ(fromBinary.isAddWorkerToBarn, c.crew);
    cFrozenPerson cut;
    // The same record less its last byte: a load that runs out of data must report failure, not
    // accept the fields read so far.
    s.SetData(bytes.data() + words, u32(bytes.size() - words - 1));
    EXPECT_FALSE(cut.LoadBinary(s));
    const std::string saved = camp.dir.file("saved.ini");
    frozen->SaveIni(saved.c_str());
    // Held ini text is dropped so that the values below are parsed from the saved file.
    iniFreeAll();
    EXPECT_STREQ(iniGetString(saved.c_str(), "Frozen", "childScript", ""), "data/person/icons.ini");
    cFrozenPerson fromText;
    ASSERT_TRUE(fromText.LoadIni(saved.c_str(), "Frozen"));
    EXPECT_EQ(fromText.firePeriod, c.period);
    EXPECT_EQ(fromText.isAddWorkerToBarn, c.crew);
  }
  // A worker that was never loaded still writes the default child list. The length byte 0x15 is
  // 21, the characters in the path. It stands in a literal of its own because the d and a of
  // "data" are hex digits and would be taken into the escape.
  EXPECT_EQ(maptest::WrittenBy([](cBinaryStream& s) { cFrozenPerson().SaveChildScript(s); }),
            std::string("\x15") + "data/person/icons.ini" + '\0');
}

}  // namespace
