// A separate fire source: its scales, its order, one report of its end with its building's id,
// its removal once its dying animation has played, a fight started per arrival, one draw of the
// game's generator, and a bitten worker letting it go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sys/ini.h"
#include "game/core/util/binary_stream.h"
#include "game/core/util/random_lcg.h"
#include "game/map/buildings/building_fire.h"
#include "game/map/workers/person.h"
#include "tests/game/map/buildings/building_world.h"
#include "tests/game/map/core/map_fixture.h"

namespace {

using buildingtest::MillSection;
using buildingtest::Town;
using namespace Map;

// The scale keys are appended last and land in the same section. Putting the fire out takes 500
// and costs one wood, which the order tests count on. The parent tag finds a building only in the
// tests that also write a Mill section; the others run with a fire on its own.
std::string FireSection(const std::string& name, const std::string& scales) {
  return "[" + name +
         "]\ntype=buildingFire\nsubType=source\nx=120\ny=110\nboundXS=10\nboundYS=10\nsupportY=10\n"
         "parentTagStr=Mill\nanim0=FireBurn\nanim1=FireDie\nPerson_PutOutFire_Time=500\n"
         "Person_PutOutFire_Time_Wood=1\nisFogArea=1\nfogAreaRadius=30\nchildScript=data/obstacles/icons.ini\n" +
         scales;
}

// The replacement by 1 applies to the pair: with no keys, or with both zero, the fire is drawn at
// its natural size. One zero beside another value is kept as given. The three ways of reading,
// from the map, the binary record and the saved ini, must agree on this.
TEST(BuildingFire, BothScalesZeroReadAsOneByOneAndASingleZeroStays) {
  struct Case {
    const char* keys;
    f32 x, y;
  } cases[] = {
      {"", 1.0f, 1.0f},
      {"scaleX=0\nscaleY=0\n", 1.0f, 1.0f},
      {"scaleX=2\nscaleY=0\n", 2.0f, 0.0f},
      {"scaleX=0\nscaleY=1.5\n", 0.0f, 1.5f},
      {"scaleX=1.5\nscaleY=1.5\n", 1.5f, 1.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    Town town;
    town.WriteMap(FireSection("Fire", c.keys));
    auto* fire = town.LoadAs<cBuildingFire>("Fire");
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ((std::vector<f32>{fire->scaleX, fire->scaleY}), (std::vector<f32>{c.x, c.y}));
    const std::string bytes = maptest::WrittenBy([&](cBinaryStream& s) { fire->SaveBinary(s); });
    cBuildingFire fromBinary;
    cBinaryStream s;
    // Each word has two bytes besides its letters, so 22 bytes are stepped over before LoadBinary,
    // which starts after the type and the subType.
    const size_t words = 2 + 12 + 2 + 6;  // "buildingFire", "source"
    s.SetData(bytes.data() + words, u32(bytes.size() - words));
    ASSERT_TRUE(fromBinary.LoadBinary(s));
    EXPECT_EQ((std::vector<f32>{fromBinary.scaleX, fromBinary.scaleY}), (std::vector<f32>{c.x, c.y}));
    const std::string saved = town.dir.file("saved.ini");
    fire->SaveIni(saved.c_str());
    iniFreeAll();
    EXPECT_STREQ(iniGetString(saved.c_str(), "Fire", "childScript", ""), "data/obstacles/icons.ini");
    cBuildingFire fromText;
    ASSERT_TRUE(fromText.LoadIni(saved.c_str(), "Fire"));
    EXPECT_EQ((std::vector<f32>{fromText.scaleX, fromText.scaleY}), (std::vector<f32>{c.x, c.y}));
  }
  // Even a fire that was never loaded writes this path. It is 24 characters long, hex 18, and the
  // escape stands apart so that the letters after it are not read as hex digits.
  EXPECT_EQ(maptest::WrittenBy([](cBinaryStream& s) { cBuildingFire().SaveChildScript(s); }),
            std::string("\x18") + "data/obstacles/icons.ini" + '\0');
}

TEST(BuildingFire, PutOutItReportsOnceWithItsBuildingAndGoesWhenItsDyingHasPlayed) {
  Town town;
  town.AddRealBarn(1);
  // The mill is in the map too, so the fire's parent tag resolves and the end of the fire can be
  // reported to it.
  town.WriteMap(MillSection("Mill") + FireSection("Fire", ""));
  cBuilding* mill = town.LoadAs<cBuilding>("Mill");
  auto* fire = town.LoadAs<cBuildingFire>("Fire");
  ASSERT_NE(fire, nullptr);
  EXPECT_EQ(fire->parentId, mill->id);
  EXPECT_TRUE(fire->NeedsBarnWorker());
  // Exactly the price of one order; without it the click would not be accepted.
  town.store.Add(ResourceWood, 1, false, {});
  ASSERT_TRUE(fire->OnClick(true));
  EXPECT_EQ((std::vector<i32>{fire->record.walkAction, fire->record.workAction, fire->record.returnAction}),
            (std::vector<i32>{ActionMoveWithWater, ActionPutOutFire, ActionMove}));
  Game::gOperationsQueue->Enqueue(fire->id);
  // Kept apart because the fire is removed from the map below, after which its pointer must not be
  // used.
  const i32 id = fire->id;
  // A negative result means that the event never came within the steps allowed, so the test ends
  // here and does not read an empty list.
  ASSERT_GE(town.StepUntil([&] { return !town.EventsOf(EventFireSourceOut).empty(); }), 0);
  const std::vector<cGameEvent> out = town.EventsOf(EventFireSourceOut);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].objectId, id);
  EXPECT_EQ(out[0].secondId, mill->id);
  EXPECT_EQ(out[0].tag, fire->tag);
  EXPECT_EQ(out[0].type, fire->typeKey);
  EXPECT_EQ((Point{out[0].x, out[0].y}), (Point{120, 110}));
  EXPECT_EQ(town.EventsOf(EventFireFightStarted).size(), 1u);
  // From here the fire is out for the game, but it stays on the map in slot 1 until the dying
  // animation has played.
  EXPECT_EQ(fire->inactive, 1);
  EXPECT_EQ(fire->currentAnimation, 1u);
  EXPECT_EQ(fire->dyingTimer.period, 800);  // the dying animation's period
  // The mill has counted the source as out at the moment of the report, without waiting for the
  // removal.
  EXPECT_EQ(mill->fireSourcesOut, 1);
  // 800 ms of dying, then the fire is killed (its fog area revealed) and removed.
  town.Step(31);
  EXPECT_NE(town.map->FindObject(id), nullptr);
  // The fire is still found after 31 steps and is gone two steps later, which brackets the end of
  // the 800 ms without fixing the exact step.
  town.Step(2);
  EXPECT_EQ(town.map->FindObject(id), nullptr);
  // Counted again after the removal: being killed must not report the end of the fire a second
  // time.
  EXPECT_EQ(town.EventsOf(EventFireSourceOut).size(), 1u);
  ASSERT_EQ(town.EventsOf(EventFogReveal).size(), 1u);
  EXPECT_EQ(town.EventsOf(EventFogReveal)[0].objectId, id);
}

TEST(BuildingFire, EveryArrivalStartsAFightAndOnlyTheOperationsWorkerStartsTheWork) {
  Town town;
  town.WriteMap(FireSection("Fire", ""));
  auto* fire = town.LoadAs<cBuildingFire>("Fire");
  // The walk is set up by hand, with 42 as the operation's worker, so that arrivals can be tried
  // without a barn or people.
  fire->record.state = OperationWalking;
  fire->record.workers.Append(42);
  // Worker 41 does not belong to the operation and is turned away, yet the arrival still sends its
  // event; hence two fights from one accepted worker.
  EXPECT_FALSE(fire->OnWorkerArrived(41));
  EXPECT_TRUE(fire->OnWorkerArrived(42));
  const std::vector<cGameEvent> fights = town.EventsOf(EventFireFightStarted);
  ASSERT_EQ(fights.size(), 2u);
  EXPECT_EQ((Point{fights[1].x, fights[1].y}), (Point{120, 110}));
  // The state moves on because of 42. Had the stranger's arrival advanced it, the second arrival
  // would not have found the operation walking.
  EXPECT_EQ(fire->record.state, OperationWorkStarting);
}

TEST(BuildingFire, AnOrderIsTakenOnlyWhenIdleCommittedAndPaidFor) {
  struct Case {
    // Each row but the last breaks one condition: a busy fire, a mere enquiry, no store, no wood.
    // The enquiry gets a different answer from the refusals, since nothing stands in its way.
    bool busy, commit, store;
    i32 wood, result;
  } cases[] = {
      {true, true, true, 1, RequestRefused},     {false, false, true, 1, RequestNothingToDo},
      {false, true, false, 1, RequestRefused},   {false, true, true, 0, RequestRefused},
      {false, true, true, 1, RequestAccepted},
  };
  for (const Case& c : cases) {
    Town town;
    town.WriteMap(FireSection("Fire", ""));
    auto* fire = town.LoadAs<cBuildingFire>("Fire");
    town.store.Add(ResourceWood, c.wood, false, {});
    if (c.busy) fire->record.state = OperationWalking;
    // The global store is taken away for one case and put back at the end of the round, so that
    // the town is torn down with its store in place.
    cResourceStore* store = gResourceStore;
    if (!c.store) gResourceStore = nullptr;
    cResourceVector gain, cost;
    // Whether the price can be paid depends on the store and the wood alone; a busy fire still
    // answers yes here and is refused by RequestOperation.
    EXPECT_EQ(fire->CanPayOperation(gain, cost), c.store && c.wood > 0);
    EXPECT_EQ(fire->RequestOperation(c.commit), c.result) << c.busy << c.commit << c.store << c.wood;
    gResourceStore = store;
  }
}

TEST(BuildingFire, ItsStartDrawsOneValueOfTheGamesGenerator) {
  Town town;
  town.WriteMap(FireSection("Fire", ""));
  // Seeded after the town is built and just before the load, so that the values drawn can come
  // from the loading of the fire alone.
  RandomLcgSeed(1234);
  cRandomLcg expected(1234);
  const i32 start = expected.RandInt(5);
  auto* fire = town.LoadAs<cBuildingFire>("Fire");
  // Equal states prove that one value was taken, no more and no fewer. An extra draw would shift
  // every later random choice of the game.
  EXPECT_EQ(RandomLcgState(), expected.State());
  // The value becomes the starting time of the burning animation in slot 0, so fires loaded
  // together need not burn in step.
  EXPECT_EQ(fire->anims[0].clock.value, start);
}

TEST(BuildingFire, ABittenWorkerOnTheWayLeavesTheFireFreeToBeOrderedAgain) {
  Town town;
  town.AddRealBarn(1);
  town.WriteMap(FireSection("Fire", ""));
  auto* fire = town.LoadAs<cBuildingFire>("Fire");
  // The fire must listen once for each of the two events; a second registration would handle one
  // bite twice.
  EXPECT_EQ(town.events.Count(EventWorkerBitten, fire), 1);
  EXPECT_EQ(town.events.Count(EventWorkerRecalled, fire), 1);
  town.store.Add(ResourceWood, 1, false, {});
  ASSERT_TRUE(fire->OnClick(true));
  Game::gOperationsQueue->Enqueue(fire->id);
  // Stopping in the walking state matters, as the bite has to reach the worker before the work on
  // the fire begins.
  ASSERT_GE(town.StepUntil([&] { return fire->record.state == OperationWalking; }), 0);
  cGameEvent bitten;
  InitGameEvent(bitten, EventWorkerBitten);
  // The event names the worker and not the fire; the fire has to recognise the worker as its own.
  bitten.objectId = fire->record.FirstWorker();
  SendGameEvent(bitten);
  EXPECT_EQ(fire->record.state, OperationIdle);
  EXPECT_EQ(town.store.Amount(ResourceWood), 1);  // refunded
  // The second order succeeds on the refunded wood, as the store was given just one, and it shows
  // that no trace of the first worker keeps the fire busy.
  EXPECT_TRUE(fire->OnClick(true));
}

}  // namespace
