// The fire: its stages with their slots, costs and timer, the paid lighting and feeding, the
// burning down with the fog covering its area again, the just fire that stays lit and reports
// once, the warming fire that reports its end after its dying, and its records in both forms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sys/ini.h"
#include "game/core/util/binary_stream.h"
#include "game/core/util/name_hash.h"
#include "game/map/fire/fire.h"
#include "tests/game/map/core/map_fixture.h"
#include "tests/game/map/fire/fire_world.h"

namespace {

using firetest::Camp;
using firetest::FireSection;
using namespace Map;

// Reads the cost in force for the next order, which SetStage changes with the stage. The full
// table of all stages is in stageCosts.
i32 CollectWood(const cFire& fire) { return fire.params.costs.At(OperationCollect, ResourceWood); }

// Orders the fire with enough wood and steps until the worker has lit it.
void Light(Camp& camp, cFire& fire) {
  // The fire must be below its largest stage, or the click is refused, and the camp needs a barn
  // with a worker to carry out the order. The click pays the wood; queueing the fire then sends
  // the worker.
  camp.store.Add(ResourceWood, 10, false, {});
  ASSERT_TRUE(fire.OnClick(true));
  Game::gOperationsQueue->Enqueue(fire.id);
  // A negative result means that the condition was not met within the steps allowed.
  ASSERT_GE(camp.StepUntil([&] { return fire.stage == cFire::kStageLargest; }), 0);
}

// Stage 0 appears twice because it has two looks: slot 0 when set without animation and slot 4,
// the dying one, when animated. Both cover the fog.
TEST(Fire, EachStageShowsItsSlotCostsItsVectorAndOnlyBurningStagesRunTheTimer) {
  struct Case {
    i32 stage;
    bool animate;
    u32 slot;
    i32 wood;
    bool timerRuns;
    int covers;  // EventFogCover sent
  } cases[] = {
      {0, false, 0, 1, false, 1}, {0, true, 4, 1, false, 1}, {1, true, 1, 2, true, 0},
      {2, false, 2, 3, true, 0},  {3, true, 3, 4, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stage) + (c.animate ? " animated" : ""));
    Camp camp;
    camp.WriteMap(FireSection("Fire", "period=700\n"));
    auto* fire = camp.LoadAs<cFire>("Fire");
    ASSERT_NE(fire, nullptr);
    // Loading has already put the fire at stage 0 and covered its area. The flag, the timer and
    // the recorded events are reset, so whatever is found below was done by this call of SetStage.
    fire->SetFlag(ObjectFlags::FogArea, false);
    fire->burnTimer.Set(kTimerFinished, true);
    camp.ClearEvents();
    fire->SetStage(c.stage, c.animate);
    EXPECT_EQ(fire->stage, c.stage);
    EXPECT_EQ(fire->currentAnimation, c.slot);
    EXPECT_EQ(CollectWood(*fire), c.wood);
    EXPECT_EQ(!fire->burnTimer.Has(kTimerFinished), c.timerRuns);
    // The timer starts from 0 at each change of stage, so no time is carried over from the stage
    // before.
    EXPECT_EQ(fire->burnTimer.value, 0);
    EXPECT_EQ(fire->Has(ObjectFlags::FogArea), c.covers == 1);
    const std::vector<cGameEvent> covers = camp.EventsOf(EventFogCover);
    ASSERT_EQ(int(covers.size()), c.covers);
    if (c.covers == 0) continue;
    // The event names the fire, but its position is that of the covered area: (205, 140) lies 5
    // right of and 10 above the fire at (200, 150).
    EXPECT_EQ((std::vector<i32>{covers[0].objectId, covers[0].secondId, covers[0].x, covers[0].y, covers[0].resource,
                                covers[0].value, covers[0].extra[0]}),
              (std::vector<i32>{fire->id, -1, 205, 140, kNoResource, 40, 30}));
  }
}

TEST(Fire, AtLoadItIsOutCoveredAndItsLargestStageGivesItsSize) {
  Camp camp;
  camp.WriteMap(FireSection("Fire", "period=700\n"));
  auto* fire = camp.LoadAs<cFire>("Fire");
  ASSERT_NE(fire, nullptr);
  // At load the fire shows slot 0 and not the dying slot, so a fire that was never lit does not
  // play its end.
  EXPECT_EQ((std::vector<i32>{fire->stage, i32(fire->currentAnimation), CollectWood(*fire), fire->Period()}),
            (std::vector<i32>{0, 0, 1, 700}));
  EXPECT_TRUE(fire->burnTimer.Has(kTimerFinished));
  EXPECT_EQ(camp.EventsOf(EventFogCover).size(), 1u);
  // Slot 0 is showing, yet the size comes from slot 3, so the fire has the size of its largest
  // stage even when it is out.
  fire->anims[3].sprite->width = 48;
  fire->anims[3].sprite->frameHeight = 64;
  cFrameSize size;
  fire->GetFrameSize(size);
  EXPECT_EQ((std::vector<i32>{size.width, size.height}), (std::vector<i32>{48, 64}));
}

TEST(Fire, ALitFireCoversItsAreaThreePeriodsLaterUnlessFedAtStageTwo) {
  Camp camp;
  camp.AddRealBarn(1);
  camp.WriteMap(FireSection("Fire", "period=10000\n"));
  auto* fire = camp.LoadAs<cFire>("Fire");
  Light(camp, *fire);
  EXPECT_EQ(camp.store.Amount(ResourceWood), 9);  // stage 0's one wood
  ASSERT_EQ(camp.EventsOf(EventFogReveal).size(), 1u);
  EXPECT_EQ(camp.EventsOf(EventFogReveal)[0].objectId, fire->id);
  camp.ClearEvents();
  // 399 steps are 9975 ms, one step short of the period. The next one reaches 10000 and lowers the
  // stage.
  camp.Step(10000 / 25 - 1);
  EXPECT_EQ(fire->stage, 3);
  camp.Step(1);
  EXPECT_EQ(fire->stage, 2);
  EXPECT_EQ(CollectWood(*fire), 3);
  // Fed at stage 2: three wood, back to stage 3 with a full period.
  const i32 before = camp.store.Amount(ResourceWood);
  ASSERT_TRUE(fire->OnClick(true));
  // The wood is taken at the click, before the worker has set out.
  EXPECT_EQ(camp.store.Amount(ResourceWood), before - 3);
  Game::gOperationsQueue->Enqueue(fire->id);
  const int steps = camp.StepUntil([&] { return fire->stage == 3; });
  ASSERT_GE(steps, 0);
  // The timer is read on the very step that brought stage 3 back, so 0 means that the time spent
  // at stage 2 does not shorten the new period.
  EXPECT_EQ(fire->burnTimer.value, 0);
  EXPECT_TRUE(camp.EventsOf(EventFogReveal).empty());  // the area is open still
  camp.ClearEvents();
  // The stage falls at 10000, 20000 and 30000 ms. 1199 steps are 29975 ms, so the fire is at stage
  // 1 and its area is still open.
  camp.Step(30000 / 25 - 1);
  EXPECT_EQ(fire->stage, 1);
  EXPECT_TRUE(camp.EventsOf(EventFogCover).empty());
  camp.Step(1);
  EXPECT_EQ(fire->stage, 0);
  EXPECT_EQ(fire->currentAnimation, u32(cFire::kSlotDying));
  EXPECT_EQ(camp.EventsOf(EventFogCover).size(), 1u);
  // Once the dying animation is over, slot 0 takes its place. The stage was 0 already, so the area
  // must not be covered a second time.
  camp.Step(firetest::kDyingPeriod / 25 + 1);
  EXPECT_EQ(fire->currentAnimation, 0u);
  EXPECT_EQ(camp.EventsOf(EventFogCover).size(), 1u);
  // Lit again once out: its area is revealed again.
  Light(camp, *fire);
  EXPECT_EQ(camp.EventsOf(EventFogReveal).size(), 1u);
}

// A period of 0 is over at every update, but each update lowers the stage by one only: 3 becomes
// 2, 1 and 0, and then stays at 0.
TEST(Fire, AtPeriodZeroALitFireFallsOneStagePerUpdate) {
  Camp camp;
  camp.WriteMap(FireSection("Fire", "period=0\n"));
  auto* fire = camp.LoadAs<cFire>("Fire");
  fire->SetStage(3, true);
  std::vector<i32> stages;
  for (int i = 0; i < 4; ++i) {
    camp.Step();
    stages.push_back(fire->stage);
  }
  EXPECT_EQ(stages, (std::vector<i32>{2, 1, 0, 0}));
}

// Each refused row fails for its own reason with the rest in order. The last two rows mark the
// limit: stage 2 costs three wood, so 2 is refused and exactly 3 is enough.
TEST(Fire, AnOrderIsAnsweredByCommitStageRecordAndStock) {
  struct Case {
    const char* what;
    bool commit;
    i32 stage;
    bool busy, store;
    i32 wood;
    i32 result;
  } cases[] = {
      {"not committed", false, 0, false, true, 9, RequestNothingToDo},
      {"burning at its largest", true, 3, false, true, 9, RequestRefused},
      {"already under way", true, 1, true, true, 9, RequestNothingToDo},
      {"no store", true, 0, false, false, 9, RequestRefused},
      {"too little wood", true, 2, false, true, 2, RequestRefused},
      {"paid", true, 2, false, true, 3, RequestAccepted},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Camp camp;
    camp.WriteMap(FireSection("Fire"));
    auto* fire = camp.LoadAs<cFire>("Fire");
    fire->SetStage(c.stage, false);
    camp.store.Add(ResourceWood, c.wood, false, {});
    // Setting the state by hand stands for a worker on his way, without running the queue.
    if (c.busy) fire->record.state = OperationWalking;
    cResourceStore* store = gResourceStore;
    if (!c.store) gResourceStore = nullptr;
    EXPECT_EQ(fire->RequestOperation(c.commit), c.result);
    // The global store is put back before anything else is checked, since the rest of the test and
    // the clean-up of the camp may use it.
    gResourceStore = store;
    if (c.result != RequestAccepted) continue;
    // A paid order also prepares the worker's record: he walks there, gathers at the fire and
    // walks back, under the type OperationCollect.
    EXPECT_EQ((std::vector<i32>{fire->record.walkAction, fire->record.workAction, fire->record.returnAction}),
              (std::vector<i32>{ActionMove, ActionGather, ActionMove}));
    EXPECT_EQ(fire->record.type, OperationCollect);
    EXPECT_EQ(camp.store.Amount(ResourceWood), 0);
  }
}

TEST(Fire, ThePaymentAsksTheStageCostOrWhileRequestedWhatTheStockLacks) {
  Camp camp;
  camp.WriteMap(FireSection("Fire"));
  auto* fire = camp.LoadAs<cFire>("Fire");
  fire->SetStage(2, false);
  camp.store.Add(ResourceWood, 1, false, {});
  cResourceVector gain, cost;
  EXPECT_FALSE(fire->CanPayOperation(gain, cost));
  EXPECT_EQ(cost[ResourceWood], 3);
  // Once requested, the cost names only what is missing: three wood needed less one in stock
  // leaves 2. Before that it names the full 3.
  fire->SetRequested(true);
  EXPECT_FALSE(fire->CanPayOperation(gain, cost));
  EXPECT_EQ(cost[ResourceWood], 2);
  cResourceStore* store = gResourceStore;
  gResourceStore = nullptr;
  EXPECT_FALSE(fire->CanPayOperation(gain, cost));
  gResourceStore = store;
}

TEST(Fire, AJustFireReportsOnceWithItsParentsTagAndStaysLitForGood) {
  Camp camp;
  camp.AddRealBarn(1);
  camp.WriteMap(FireSection("Fire", "period=1000\nisJustFire=2\n"));
  auto* fire = camp.LoadAs<cFire>("Fire");
  ASSERT_EQ(fire->isJustFire, 1);
  Light(camp, *fire);
  // 160 steps are 4000 ms, four periods, while an ordinary fire would be out after three.
  camp.Step(4 * 1000 / 25);
  EXPECT_EQ(fire->stage, 3);
  EXPECT_EQ(fire->inactive, 1);
  EXPECT_FALSE(fire->OnClick(true));
  EXPECT_EQ(fire->RequestOperation(true), RequestRefused);
  const std::vector<cGameEvent> lit = camp.EventsOf(EventFireLit);
  ASSERT_EQ(lit.size(), 1u);
  // The event carries no object id, only the tag of the parent, so a listener must know this fire
  // by the name "Gate". Its position is the fire's own.
  EXPECT_EQ((std::vector<i32>{lit[0].objectId, lit[0].secondId, i32(lit[0].tag), lit[0].x, lit[0].y, lit[0].resource}),
            (std::vector<i32>{-1, -1, i32(HashString("Gate")), 200, 150, kNoResource}));
  EXPECT_TRUE(camp.EventsOf(EventFogCover).size() == 1u);  // the load's only
}

TEST(Fire, AWarmingFireReportsItsEndOnlyOnceItsDyingHasPlayedAndThenGoes) {
  Camp camp;
  camp.WriteMap(FireSection("Fire", "period=100\n"));
  auto* fire = camp.LoadAs<cFire>("Fire");
  // The id is kept because the fire leaves the map at the end, after which its pointer must no
  // longer be used.
  const i32 id = fire->id;
  fire->LightForWarming();
  // A warming fire starts at its largest stage without wood or worker, and being inactive it takes
  // no orders.
  EXPECT_EQ((std::vector<i32>{fire->isWarmingFire, fire->inactive, fire->stage, i32(fire->currentAnimation)}),
            (std::vector<i32>{1, 1, 3, 3}));
  ASSERT_GE(camp.StepUntil([&] { return fire->stage == 0; }), 0);
  EXPECT_EQ(fire->currentAnimation, u32(cFire::kSlotDying));
  camp.Step(firetest::kDyingPeriod / 25 - 1);
  // One step before the dying animation ends, nothing has been reported and the fire is still on
  // the map, although its stage has long been 0.
  EXPECT_TRUE(camp.EventsOf(EventFireBurnedOut).empty());
  ASSERT_NE(camp.map->FindObject(id), nullptr);
  camp.Step(2);
  const std::vector<cGameEvent> out = camp.EventsOf(EventFireBurnedOut);
  ASSERT_EQ(out.size(), 1u);
  // Unlike the just fire's event, this one carries the fire's id, so whoever lit it can tell which
  // fire has ended.
  EXPECT_EQ((std::vector<i32>{out[0].objectId, out[0].secondId, out[0].resource}), (std::vector<i32>{id, -1, kNoResource}));
  EXPECT_EQ(camp.map->FindObject(id), nullptr);
}

// The fire's own fields, as one line.
std::string Fields(const cFire& f) {
  std::string s = std::to_string(f.Period()) + " " + std::to_string(f.isJustFire);
  for (u32 st = 0; st < 4; ++st) {
    for (i32 r = 0; r < kResourceCount; ++r) s += " " + std::to_string(f.stageCosts[st][r]);
  }
  return s;
}

// Any nonzero isJustFire is kept as 1, as 7 shows. The last case sets one stone cost, and the
// check of stage 3 wood shows that its default of 4 stays beside it.
TEST(FireRecords, BothFormsKeepPeriodStageCostsAndTheJustFlag) {
  struct Case {
    const char* keys;
    i32 period;
    u8 just;
  } cases[] = {{"", 0, 0}, {"period=2500\nisJustFire=1\n", 2500, 1}, {"period=0\nisJustFire=7\n", 0, 1},
               {"period=300\nisJustFire=0\n3Stone=5\n", 300, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    Camp camp;
    camp.WriteMap(FireSection("Fire", c.keys));
    auto* fire = camp.LoadAs<cFire>("Fire");
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->Period(), c.period);
    EXPECT_EQ(fire->isJustFire, c.just);
    EXPECT_EQ(fire->stageCosts[3][ResourceWood], 4);
    const std::string bytes = maptest::WrittenBy([&](cBinaryStream& s) { fire->SaveBinary(s); });
    // Both names are stored as a two-byte length and four letters, 12 bytes in all. LoadBinary
    // expects to start behind them, so they are skipped.
    const size_t words = 2 + 4 + 2 + 4;  // "fire", "fire"
    cFire fromBinary;
    cBinaryStream s;
    s.SetData(bytes.data() + words, u32(bytes.size() - words));
    ASSERT_TRUE(fromBinary.LoadBinary(s));
    EXPECT_EQ(Fields(fromBinary), Fields(*fire));
    cFire cut;
    s.SetData(bytes.data() + words, u32(bytes.size() - words - 1));
    EXPECT_FALSE(cut.LoadBinary(s));
    const std::string saved = camp.dir.file("saved.ini");
    fire->SaveIni(saved.c_str());
    // Drops the ini data held in memory, so that the reads below come from the file just written.
    iniFreeAll();
    EXPECT_STREQ(iniGetString(saved.c_str(), "Fire", "childScript", ""), "data/obstacles/icons.ini");
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(iniGetInt(saved.c_str(), "Fire", "isJustFire", -1), c.just);
    cFire fromText;
    ASSERT_TRUE(fromText.LoadIni(saved.c_str(), "Fire"));
    EXPECT_EQ(Fields(fromText), Fields(*fire));
  }
  // The length byte 0x18 is 24, the number of characters in the path without the closing zero. It
  // has its own literal because the letters d and a after it would be read as further hex digits.
  // The zero is added as a character, since a literal converted to a string would end before it.
  EXPECT_EQ(maptest::WrittenBy([](cBinaryStream& s) { cFire().SaveChildScript(s); }),
            std::string("\x18") + "data/obstacles/icons.ini" + '\0');
}

}  // namespace
