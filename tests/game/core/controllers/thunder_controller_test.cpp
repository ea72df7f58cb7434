// The thunder and meteor controller on a small town with a real barn and crew: the strike count
// table, which buildings qualify and whether they burn or break, a spell's strikes and its end,
// the meteors after the first snow, the hit and impact events, the test strikes of the debug
// switches, the bolt's section of another type, and the game generator's draws.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/sys/log.h"
#include "game/core/controllers/thunder_controller.h"
#include "game/core/debug/debug_switches.h"
#include "game/core/economy/level_balance.h"
#include "game/core/events/level_hooks.h"
#include "game/core/util/name_hash.h"
#include "game/core/util/random_lcg.h"
#include "game/core/util/geometry.h"
#include "game/fx/weather/thunder.h"
#include "game/map/buildings/building.h"
#include "game/map/core/boat_dock.h"
#include "game/map/fog/fog.h"
#include "test_paths.h"
#include "tests/game/map/buildings/building_world.h"

namespace {

using Game::cThunderController;

// The state from which the game generator's next draw is r.
u32 StateBefore(i32 r) {
  // Runs the generator's step, s * 214013 + 2531011, backwards. An odd number is its own inverse
  // modulo 8, so the start value has 3 right low bits, and a round doubles them: 6, 12, 24, 48.
  // All 32 bits are then right, and further rounds change nothing.
  const u32 a = 214013u;
  u32 inverse = a;
  for (int i = 0; i < 5; ++i) inverse *= 2u - a * inverse;
  // A draw is read from the state's bits above the low 16, which may stay zero here. SeedForCount
  // passes the smallest r that gives its v: for v 80 that is 25887, as 25887 * 100 / 32768 is 79,
  // plus 1.
  return ((u32(r) << 16) - 2531011u) * inverse;
}

// The generator seeded so that the next draw gives v (1..100) in the strike count.
void SeedForCount(i32 v) { RandomLcgSeed(StateBefore(((v - 1) * 32768 + 99) / 100)); }

// One strike or launch that a test starter accepted; refused objects leave no record. An id of -1
// stands for a strike without a target.
struct StrikeCall {
  bool meteor;
  Point at;
  i32 id;
  bool setOnFire;
};

// The starters capture nothing and record here instead. The list outlives a single test, so SetUp
// and the tests with several passes clear it before they count.
std::vector<StrikeCall>& Calls() {
  static std::vector<StrikeCall> calls;
  return calls;
}

// The weather's classes as the test sees them: an object of type "thunder" or "meteor" starts.
Game::cStrikeStarters TestStarters() {
  // Both starters answer false for an object of the wrong type, which tells the controller that
  // nothing was started and the object must leave the map again. Mind the argument order: strike
  // takes the id before the fire flag, launch takes it after.
  Game::cStrikeStarters s;
  s.strike = [](Map::cObject& bolt, Point at, i32 id, bool fire) {
    if (bolt.typeKey != HashString("thunder")) return false;
    Calls().push_back({false, at, id, fire});
    return true;
  };
  s.launch = [](Map::cObject& meteor, Point at, bool fire, i32 id) {
    if (meteor.typeKey != HashString("meteor")) return false;
    Calls().push_back({true, at, id, fire});
    return true;
  };
  return s;
}

// The effects file of the test's level: a bolt and a meteor, or a bolt section of another type.
std::string FxFixture(const char* name) { return testsupport::readFile(std::string(HV_TEST_DATA) + "/fx/" + name); }

std::string Building(const std::string& name, const char* subType, const char* resource, i32 x, i32 y,
                     const std::string& extra = "") {
  // A non-empty extra replaces the isBreak=1 line instead of adding to it, so it has to bring its
  // own isBreak, as the Sturdy mill does with isBreak=0.
  return "[" + name + "]\ntype=building\nsubType=" + subType + "\nx=" + std::to_string(x) + "\ny=" +
         std::to_string(y) + "\nboundXS=20\nboundYS=20\nsupportY=10\nanim0=MNormal\nanim6=MBroken\nanim8=MFire\n" +
         "resource=" + resource + "\nresourceValue=1\nresourcePeriod=100000\n" + (extra.empty() ? "isBreak=1\n" : "") +
         "childScript=data/buildings/icons.ini\n" + extra;
}

// A boat whose dock is the segment (dockA, dockB): a way across it needs the boat free.
class FakeBoat : public Map::cObject, public Map::cBoatDock {
public:
  // Tests each leg of the path against the dock segment. A path of fewer than two points has no
  // leg and so crosses nothing.
  bool IsPathCrossingDock(const Path& path) const override {
    for (i32 i = 0; i + 1 < path.Count(); ++i) {
      const Point p = path.At(i), q = path.At(i + 1);
      if (SegmentsIntersect(p.x, p.y, q.x, q.y, dockA.x, dockA.y, dockB.x, dockB.y)) return true;
    }
    return false;
  }
  bool IsFreeAtLeftDock() const override { return free; }
  // Choosing a target only asks whether the boat is free; these tests don't look at reservations.
  void ReserveForWorker() override {}
  // The segment runs along y 172 from x 0 to 300, so a way to FarMill or FarTower at y 178 from
  // the upper part of the map has to cross it.
  Point dockA{0, 172}, dockB{300, 172};
  bool free = false;
};

// The controller with a recording pair of starters on a town whose buildings are written to the
// map file but loaded one by one by each test. That lets a test decide which supplies exist.
// Several globals point into the fixture while a test runs.
class Storm : public ::testing::Test {
protected:
  void SetUp() override {
    Calls().clear();
    town.dir.write("data/fx/fx.ini", FxFixture("thunder_fx.ini"));
    // Mill and FarMill can supply wood, Tower and FarTower water. The other kinds show how a
    // building that supplies neither is treated.
    town.WriteMap(Building("Mill", "sawMill", "Wood", 100, 100) + Building("Tower", "waterTower", "Water", 150, 100) +
                  Building("Quarry", "quarry", "Stone", 200, 100) + Building("Farm", "grainFarm", "Grain", 250, 100) +
                  Building("FoggedMill", "sawMill", "Wood", 250, 160) +
                  Building("Sturdy", "sawMill", "Wood", 100, 160, "isBreak=0\n") +
                  Building("FarMill", "sawMill", "Wood", 60, 178) + Building("FarTower", "waterTower", "Water", 140, 178));
    town.AddRealBarn(1);
    fog_.Resize(300, 200);
    Map::gFog = &fog_;
    balance_.fog = 1;
    // Kept so that TearDown can put back the balance that was set before the test.
    savedBalance_ = gLevelBalance;
    gLevelBalance = &balance_;
    // Of the buildings above only FoggedMill at (250, 160) meets both conditions. Farm at (250,
    // 100) lies too high and Sturdy at (100, 160) too far left.
    Game::LevelHooks().fogCovers = [](Point at) { return at.y >= 150 && at.x >= 200; };
    // With these chances a draw of 1 to 79 gives one strike, 80 to 99 gives two, and 100 gives
    // none.
    const i32 chances[5] = {80, 20, 0, 0, 0};
    controller = std::make_unique<cThunderController>(chances);
    controller->starters = TestStarters();
  }
  void TearDown() override {
    // The hook, the balance and the fog are globals that outlast the fixture. They are reset here,
    // before the members they point to are destroyed, and the switches are turned off so that
    // later tests start without test strikes.
    Game::LevelHooks().fogCovers = nullptr;
    gLevelBalance = savedBalance_;
    Map::gFog = nullptr;
    SetDebugSwitch(DebugSwitch::Game_Thunder, 0);
    SetDebugSwitch(DebugSwitch::Game_Meteor, 0);
  }
  Map::cBuilding* Load(const std::string& name) { return town.LoadAs<Map::cBuilding>(name); }
  void Post(i32 id, i32 objectId = -1, i32 value = 0) {
    // The event goes straight to the controller and past the town's dispatcher, so nothing else
    // hears it. InitGameEvent comes first because the fields set after it must stay.
    cGameEvent e;
    InitGameEvent(e, id);
    e.objectId = objectId;
    e.value = value;
    controller->OnEvent(e);
  }
  // Steps of 25 ms for ms milliseconds.
  void Run(i32 ms) {
    // Only the controller is advanced, not the map. A time that is no multiple of 25 is rounded up
    // to the next full step.
    for (i32 t = 0; t < ms; t += 25) controller->Update(25);
  }
  // The targets ChooseTarget gives over many seeds, each with the flags it came with.
  std::map<i32, std::set<bool>> Targets() {
    // One call of ChooseTarget names one building at most, so the full set shows up only over many
    // seeds. The seeds are fixed, which gives the same result in each run.
    std::map<i32, std::set<bool>> seen;
    for (u32 seed = 1; seed <= 60; ++seed) {
      RandomLcgSeed(seed * 7919u);
      Point at{0, 0};
      bool fire = false;
      // Choosing must not mark the building as struck. Otherwise later seeds could not find it
      // again, and a building with both kinds of damage would show just one flag.
      const i32 id = controller->ChooseTarget(at, fire);
      if (id != -1) seen[id].insert(fire);
    }
    return seen;
  }

  buildingtest::Town town;
  Map::cFog fog_;
  cLevelBalance balance_;
  cLevelBalance* savedBalance_ = nullptr;
  // Declared last, so it is destroyed first, while the town, the fog and the balance still exist.
  std::unique_ptr<cThunderController> controller;
};

TEST_F(Storm, TheStrikeCountIsTheFirstRunningSumAboveTheDraw) {
  struct Case {
    i32 chances[5];
    i32 v;
    i32 count;
  };
  // The comparison is strict. With 80 and 20 a draw of 80 is not below the first sum 80 but is
  // below 100, which gives 2; a draw of 100 is below neither sum and gives 0. Five tens reach 50,
  // so 49 gives 5 and 50 gives 0.
  const Case cases[] = {
      {{80, 20, 0, 0, 0}, 1, 1},   {{80, 20, 0, 0, 0}, 79, 1},  {{80, 20, 0, 0, 0}, 80, 2},
      {{80, 20, 0, 0, 0}, 99, 2},  {{80, 20, 0, 0, 0}, 100, 0}, {{0, 0, 0, 0, 0}, 1, 0},
      {{10, 10, 10, 10, 10}, 49, 5}, {{10, 10, 10, 10, 10}, 50, 0}, {{0, 0, 0, 0, 101}, 100, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "v " << c.v << " first chance " << c.chances[0]);
    cThunderController thunder(c.chances);
    // Has to come directly before the count is drawn, since any draw in between would use up the
    // prepared value.
    SeedForCount(c.v);
    EXPECT_EQ(thunder.DrawStrikeCount(), c.count);
  }
}

TEST_F(Storm, TargetsAndTheirDamageFollowTheSupplyThatRepairsThem) {
  struct Case {
    const char* what;
    std::vector<std::string> buildings;
    std::map<std::string, std::set<bool>> targets;  // name: the flags seen (true: set on fire)
  };
  // Fire needs a water producer about and breaking needs a wood producer. A saw mill or quarry can
  // only burn and a water tower only break, while the farm takes whichever damage has its supply
  // and draws when both have.
  const Case cases[] = {
      {"a water tower without wood", {"Tower"}, {}},
      {"a saw mill without water", {"Mill"}, {}},
      {"mill and tower", {"Mill", "Tower"}, {{"Mill", {true}}, {"Tower", {false}}}},
      {"a quarry burns with water about", {"Quarry", "Tower"}, {{"Quarry", {true}}}},
      {"another kind with wood only breaks", {"Farm", "Mill"}, {{"Farm", {false}}}},
      {"another kind with water only burns", {"Farm", "Tower"}, {{"Farm", {true}}}},
      {"another kind with both draws", {"Farm", "Mill", "Tower"},
       {{"Farm", {false, true}}, {"Mill", {true}}, {"Tower", {false}}}},
      {"a fogged mill is neither target nor supply", {"FoggedMill", "Tower"}, {}},
      {"an unbreakable mill is no target but supplies", {"Sturdy", "Tower"}, {{"Tower", {false}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clear empties the whole map, the barn included, so the barn is added again before the
    // buildings of the case.
    town.map->Clear();
    town.AddRealBarn(1);
    std::map<i32, std::string> names;
    for (const std::string& name : c.buildings) {
      Map::cBuilding* b = Load(name);
      ASSERT_NE(b, nullptr) << name;
      // A damaged building is no target, so without this check an empty result could come from a
      // bad start state instead of the supply rule.
      ASSERT_EQ(b->state, Map::BuildingNormal) << name;
      names[b->id] = name;
    }
    std::map<std::string, std::set<bool>> seen;
    // An id that was not loaded by this case, such as the barn's, would get an empty name here and
    // make the comparison fail.
    for (const auto& [id, flags] : Targets()) seen[names[id]] = flags;
    EXPECT_EQ(seen, c.targets);
  }
}

TEST_F(Storm, ABuildingAcrossTheWaterCountsOnlyWhileItsBoatIsFree) {
  Map::cBuilding* mill = Load("FarMill");
  Map::cBuilding* tower = Load("FarTower");
  auto made = std::make_unique<FakeBoat>();
  // The boat is made by hand and not from a map section, so its type and the hash of it are both
  // set here.
  made->type.Append("boat");
  made->typeKey = HashString("boat");
  FakeBoat* boat = town.Add(std::move(made), {150, 172});
  EXPECT_TRUE(Targets().empty()) << "neither target nor supply while the boat is away";
  boat->free = true;
  // Once the boat is free each of the two supplies the other: the tower's water lets the mill
  // burn, and the mill's wood lets the tower break.
  const auto targets = Targets();
  EXPECT_EQ(targets.size(), 2u);
  EXPECT_EQ(targets.count(mill->id), 1u);
  EXPECT_EQ(targets.count(tower->id), 1u);
}

TEST_F(Storm, ABrokenProducerIsNoSupply) {
  Load("Mill");
  Map::cBuilding* tower = Load("Tower");
  EXPECT_FALSE(Targets().empty());
  // False breaks the tower instead of setting it on fire.
  tower->OnLightningHit(false);
  EXPECT_EQ(tower->state, Map::BuildingBroken);
  EXPECT_TRUE(Targets().empty()) << "the mill lacks water, the tower can no longer be broken";
}

TEST_F(Storm, ARainStrikesAtMostItsCountOfDifferentBuildings) {
  for (const char* name : {"Mill", "Tower", "Quarry", "Farm"}) Load(name);
  // 90 is not below the first sum 80 but is below the second, 100.
  SeedForCount(90);  // two strikes
  Post(EventRainStarted);
  EXPECT_EQ(controller->strikesMax, 2);
  EXPECT_FALSE(controller->strikeTimer.Has(kTimerFinished));
  // The wait is drawn after the count, so the seed above fixes the count while the wait is checked
  // by its range.
  EXPECT_GE(controller->strikeTimer.period, 5000);
  EXPECT_LE(controller->strikeTimer.period, 20000);
  // Two waits take at most 40000 ms, which leaves enough time for a third strike to show if the
  // limit failed.
  Run(60000);
  ASSERT_EQ(Calls().size(), 2u);
  EXPECT_NE(Calls()[0].id, Calls()[1].id) << "never the same building twice in a spell";
  for (const StrikeCall& c : Calls()) {
    EXPECT_FALSE(c.meteor);
    EXPECT_EQ(c.at, town.map->FindObject(c.id)->RoundedPosition());
  }
  EXPECT_TRUE(controller->strikeTimer.Has(kTimerFinished));

  // A new spell forgets the buildings hit before.
  Calls().clear();
  // 10 is below the first chance, 80, so this spell has one strike.
  SeedForCount(10);
  Post(EventRainStarted);
  EXPECT_EQ(controller->strikesMax, 1);
  EXPECT_EQ(controller->struck.Count(), 0);
  Run(20000);
  EXPECT_EQ(Calls().size(), 1u);
}

TEST_F(Storm, TheWeatherEndingStopsTheSpell) {
  // A spell begun by rain stops at the end of snow too. The draw of 90 would give two strikes well
  // within the 60 seconds.
  for (const i32 end : {EventRainEnded, EventSnowEnded}) {
    SCOPED_TRACE(end);
    Calls().clear();
    Load("Mill");
    Load("Tower");
    SeedForCount(90);
    Post(EventRainStarted);
    Post(end);
    Run(60000);
    EXPECT_TRUE(Calls().empty());
  }
}

TEST_F(Storm, ASpellWithoutTargetsKeepsTrying) {
  Load("Tower");
  SeedForCount(1);
  Post(EventRainStarted);
  // Longer than the longest wait of 20000 ms, so at least one attempt has found no target by then.
  Run(25000);
  EXPECT_TRUE(Calls().empty());
  EXPECT_FALSE(controller->strikeTimer.Has(kTimerFinished)) << "a new wait of 5 to 20 s";
  Load("Mill");
  Run(25000);
  // The failed attempts did not use up the spell's single strike, and the new mill makes both
  // buildings valid targets.
  EXPECT_EQ(Calls().size(), 1u);
}

TEST_F(Storm, AfterTheFirstSnowEveryStrikeIsAMeteor) {
  Load("Mill");
  Load("Tower");
  SeedForCount(1);
  Post(EventSnowStarted);
  EXPECT_TRUE(controller->meteorMode);
  Run(20000);
  // The mode stays on when the snow ends, so the rain that follows still sends a meteor.
  Post(EventSnowEnded);
  SeedForCount(1);
  Post(EventRainStarted);
  Run(20000);
  ASSERT_EQ(Calls().size(), 2u);
  EXPECT_TRUE(Calls()[0].meteor);
  EXPECT_TRUE(Calls()[1].meteor) << "a rain after the snow";
}

TEST_F(Storm, AHitBurnsOrBreaksAndAnImpactShakesEitherWay) {
  Map::cBuilding* mill = Load("Mill");
  Map::cBuilding* tower = Load("Tower");
  // The event's value is the damage: 1 sets the building on fire, 0 breaks it.
  Post(EventLightningHit, mill->id, 1);
  EXPECT_EQ(mill->state, Map::BuildingOnFire);
  Post(EventLightningHit, tower->id, 0);
  EXPECT_EQ(tower->state, Map::BuildingBroken);
  Post(EventLightningHit, tower->id, 1);
  EXPECT_EQ(tower->state, Map::BuildingBroken) << "a broken building is struck no further";
  Post(EventLightningHit, 9999, 1);  // gone

  Map::cBuilding* quarry = Load("Quarry");
  Post(EventMeteorImpact, quarry->id, 0);
  EXPECT_EQ(quarry->state, Map::BuildingBroken);
  // Clock at 0 and not finished means that the shock wave has just been started and has not run
  // yet.
  EXPECT_EQ(quarry->meteorAnim.clock.value, 0);
  EXPECT_FALSE(quarry->meteorAnim.clock.Has(kTimerFinished));
  // The mill already burns: no damage, but the shock wave still starts (it draws nothing).
  const u32 before = RandomLcgState();
  Post(EventMeteorImpact, mill->id, 0);
  EXPECT_EQ(mill->state, Map::BuildingOnFire);
  EXPECT_EQ(RandomLcgState(), before);
  Post(EventMeteorImpact, -1, 0);  // a meteor without a target
}

TEST_F(Storm, TheDebugSwitchesStrikeEveryFiveSeconds) {
  struct Case {
    DebugSwitch on;
    bool meteor;
  };
  for (const Case c : {Case{DebugSwitch::Game_Thunder, false}, Case{DebugSwitch::Game_Meteor, true}}) {
    SCOPED_TRACE(c.meteor ? "meteor" : "thunder");
    Calls().clear();
    // With all chances at 0 the weather can't strike, so what is recorded comes from the switches
    // alone.
    const i32 chances[5] = {};
    controller = std::make_unique<cThunderController>(chances);
    controller->starters = TestStarters();
    // Turns off what the first pass switched on, or the meteor pass would have both switches set.
    SetDebugSwitch(DebugSwitch::Game_Thunder, 0);
    SetDebugSwitch(c.on, 1);
    Post(EventLevelBegun);
    // 199 steps of 25 ms, one short of the first test strike at 5000 ms.
    Run(4975);
    EXPECT_TRUE(Calls().empty());
    Run(25);
    // Runs from 5000 to 15000 ms and so adds the strikes at 10000 and 15000 to the first.
    Run(10000);
    ASSERT_EQ(Calls().size(), 3u);
    for (const StrikeCall& call : Calls()) {
      EXPECT_EQ(call.meteor, c.meteor);
      EXPECT_EQ(call.at, (Point{500, 500}));
      EXPECT_EQ(call.id, -1);
      EXPECT_FALSE(call.setOnFire);
    }
  }
}

// In a child process of its own log: a bolt section of another type, struck twice, then a
// meteor with and without its starter. The bits of what went wrong.
int StrikeWithAStoneBolt(void*) {
  logOpen();
  Calls().clear();
  int wrong = 0;
  buildingtest::Town town;
  town.dir.write("data/fx/fx.ini", FxFixture("thunder_fx_stone.ini"));
  const i32 chances[5] = {};
  cThunderController thunder(chances);
  thunder.starters = TestStarters();
  const i32 objects = town.map->Count();
  // The bolt section has a type the starter refuses. The second strike is there to show that the
  // log still gets a single line.
  thunder.StrikeThunder({10, 10}, -1, false);
  thunder.StrikeThunder({10, 10}, -1, false);
  if (!Calls().empty()) wrong |= 1;
  // A refused object must not stay behind on the map.
  if (town.map->Count() != objects) wrong |= 2;
  thunder.LaunchMeteor({10, 10}, -1, false);
  if (Calls().size() != 1) wrong |= 4;
  if (town.map->Count() != objects + 1) wrong |= 8;  // the meteor is on the map
  // Clears both starters, so the next meteor is created but nothing can launch it.
  thunder.starters = {};
  thunder.LaunchMeteor({10, 10}, -1, false);
  if (town.map->Count() != objects + 1) wrong |= 16;  // no starter: nothing stays
  return wrong;
}

TEST(StormFx, ASectionThatMakesNoBoltIsDestroyedAndNotedOnce) {
  testsupport::TempDir dir;
  // The result is the child's set of failed checks, so 0 means that all held. The log is read from
  // the shared folder after the child has returned.
  EXPECT_EQ(maptest::InChild(dir.path(), StrikeWithAStoneBolt, nullptr), 0);
  EXPECT_EQ(maptest::LogLinesWith(dir.path(), "data/fx/fx.ini [Thunder]: makes no bolt"), 1);
  EXPECT_EQ(maptest::LogLinesWith(dir.path(), "data/fx/fx.ini [Meteor]: makes no meteor"), 1);
}

// The map's objects of class T.
template <class T>
std::vector<T*> ObjectsOf(const cMap& map) {
  // The pointers belong to the map and may dangle after its next step, so callers ask again
  // instead of keeping the list.
  std::vector<T*> found;
  for (i32 i = 0; i < map.Count(); ++i) {
    if (auto* o = dynamic_cast<T*>(map.At(i))) found.push_back(o);
  }
  return found;
}

// The weather's own starters on the game's effects file: a bolt and a meteor are made, fall,
// report their strike and hit through the level's dispatcher, and the target burns or breaks.
TEST_F(Storm, TheGamesBoltAndMeteorReachTheirTarget) {
  // Overwrites the fixture's effects file with the game's own, which the weather's starters need.
  town.dir.write("data/fx/fx.ini", testsupport::readFile(std::string(HV_CONTENT_DIR) + "/fx/fx.ini"));
  controller->starters = Game::WeatherStrikeStarters();
  // Here the hits come from the bolt and the meteor by way of the dispatcher and not from Post.
  // Without these subscriptions the buildings would stay undamaged.
  town.events.dispatcher.Subscribe(EventLightningHit, controller.get());
  town.events.dispatcher.Subscribe(EventMeteorImpact, controller.get());
  const std::vector<i32> strikeIds = {EventLightningStrike, EventLightningHit, EventMeteorLaunched, EventMeteorImpact};
  Map::cBuilding* mill = Load("Mill");
  Map::cBuilding* tower = Load("Tower");
  // Counted with both buildings loaded, to show at the end that neither effect left an object
  // behind.
  const i32 objects = town.map->Count();

  controller->StrikeThunder(mill->RoundedPosition(), mill->id, true);
  ASSERT_EQ(ObjectsOf<Fx::cThunder>(*town.map).size(), 1u);
  EXPECT_EQ(ObjectsOf<Fx::cThunder>(*town.map)[0]->targetId, mill->id);
  // StepUntil gives a negative number when the condition isn't met within the given steps.
  EXPECT_GE(town.StepUntil([&] { return mill->state != Map::BuildingNormal; }, 200), 0);
  EXPECT_EQ(mill->state, Map::BuildingOnFire);
  town.Step(2);
  EXPECT_TRUE(ObjectsOf<Fx::cThunder>(*town.map).empty()) << "the bolt is gone after its hit";

  controller->LaunchMeteor(tower->RoundedPosition(), tower->id, false);
  ASSERT_EQ(ObjectsOf<Fx::cMeteor>(*town.map).size(), 1u);
  EXPECT_GE(town.StepUntil([&] { return tower->state != Map::BuildingNormal; }, 400), 0);
  EXPECT_EQ(tower->state, Map::BuildingBroken);
  town.Step(2);
  EXPECT_TRUE(ObjectsOf<Fx::cMeteor>(*town.map).empty()) << "the meteor is gone after its impact";
  EXPECT_EQ(town.map->Count(), objects);

  EXPECT_EQ(town.EventIds(strikeIds), strikeIds);
  for (const cGameEvent& e : town.events.events) {
    // Relies on the four ids lying in order, with both lightning events before
    // EventMeteorLaunched; the two expectations below split them at the same place.
    if (e.id < EventLightningStrike || e.id > EventMeteorImpact) continue;
    SCOPED_TRACE(e.id);
    EXPECT_EQ(e.objectId, e.id < EventMeteorLaunched ? mill->id : tower->id);
    EXPECT_EQ(e.value, e.id < EventMeteorLaunched ? 1 : 0);
  }
}

TEST_F(Storm, TheDrawsComeInTheirOrder) {
  Map::cBuilding* farm = Load("Farm");
  Load("Mill");
  Load("Tower");
  const u32 seed = 4242;
  // Repeats the expected draws beside the game's generator. Equal states at the end prove that no
  // draw was added, dropped or swapped.
  cRandomLcg reference(seed);
  RandomLcgSeed(seed);
  Post(EventRainStarted);
  // Maps a draw of 0 to 32767 onto 1 to 100: the highest gives 99 + 1.
  const i32 v = reference.Next() * 100 / 32768 + 1;
  EXPECT_EQ(controller->strikesMax, v < 80 ? 1 : v < 100 ? 2 : 0);
  EXPECT_EQ(controller->strikeTimer.period, reference.RandRange(5000, 20000));
  EXPECT_EQ(RandomLcgState(), reference.State());

  // Three candidates shuffled (three draws), then the farm's draw when it was chosen.
  Point at{0, 0};
  bool fire = false;
  const i32 id = controller->ChooseTarget(at, fire);
  for (int i = 0; i < 3; ++i) reference.Next();
  if (id == farm->id) {
    // Only the farm can take both kinds of damage here. The mill's and the tower's are fixed by
    // their kind and cost no draw.
    EXPECT_EQ(fire, reference.RandInt(100) > 50);
  }
  EXPECT_EQ(RandomLcgState(), reference.State());
}

}  // namespace
