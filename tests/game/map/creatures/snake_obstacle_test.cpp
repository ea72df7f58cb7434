// The snake's trigger, crawl and event, the obstacle creature's two readings of one section and
// its collect that opens the way, and the factory's creature kinds.
#include <gtest/gtest.h>

#include <memory>
#include <cstring>
#include <string>
#include <typeinfo>

#include "engine/sys/ini.h"
#include "game/core/util/name_hash.h"
#include "game/core/util/random_lcg.h"
#include "game/map/creatures/creatures_flock.h"
#include "game/map/creatures/obstacle_creature.h"
#include "game/map/creatures/patrol_creature.h"
#include "game/map/creatures/simple_snake.h"
#include "game/map/creatures/sliding_penguin.h"
#include "game/map/fog/fog.h"
#include "tests/game/map/creatures/creature_world.h"

namespace {

using creaturetest::Keys;
using creaturetest::Meadow;
using Map::cObstacleCreature;
using Map::cSimpleSnake;

cSimpleSnake* LoadSnake(Meadow& meadow, Keys extra = {}) {
  Keys keys{{"type", "creature"}, {"subType", "snake"}, {"x", "100"}, {"y", "100"}, {"anim0", "CIdle"},
            {"anim3", "CWalk"}, {"targetX", "200"}, {"targetY", "100"}, {"vel", "0.1"}, {"trigger", "Gem"}};
  // Assigning through the index replaces a default key, so a test can override any value above. An
  // insert would keep the default.
  for (const auto& [k, v] : extra) keys[k] = v;
  return meadow.LoadSection<cSimpleSnake>("Snake", keys);
}

// The tag is written after InitGameEvent has filled the event, so it is the value the snake
// compares with its triggerKey.
cGameEvent Picked(i32 id, u32 tag) {
  cGameEvent e;
  InitGameEvent(e, id);
  e.tag = tag;
  return e;
}

TEST(SimpleSnake, StartsOnItsBonusAndCrawlsToTheTarget) {
  struct Case {
    const char* what;
    i32 event;
    const char* tagName;
    bool starts;
  } cases[] = {
      {"a resource bonus of that name", EventBonusResourcePicked, "Gem", true},
      {"a plain bonus of that name", EventBonusPicked, "Gem", true},
      {"another name", EventBonusPicked, "Stone", false},
      {"a score bonus", EventBonusScorePicked, "Gem", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Meadow meadow;
    cSimpleSnake* snake = LoadSnake(meadow);
    ASSERT_NE(snake, nullptr);
    EXPECT_EQ(snake->triggerKey, HashString("Gem"));
    EXPECT_EQ(snake->state, Map::SnakeWaiting);
    // Events from loading are dropped, so the single EventSnakeMoved expected below must come from
    // the trigger.
    meadow.ClearEvents();
    // The event goes through the dispatcher and not straight to the snake, so this also checks
    // that a loaded snake listens.
    meadow.events.dispatcher.Send(Picked(c.event, HashString(c.tagName)));
    EXPECT_EQ(snake->state, c.starts ? Map::SnakeWalking : Map::SnakeWaiting);
    if (!c.starts) continue;
    EXPECT_EQ(snake->currentAnimation, 3u) << "1 + right";
    const auto moved = meadow.Events(EventSnakeMoved);
    ASSERT_EQ(moved.size(), 1u);
    cGameEvent expected;
    InitGameEvent(expected, EventSnakeMoved);
    // The whole struct is compared, so the event must be just as InitGameEvent leaves it: the
    // snake adds no id, position or tag of its own.
    EXPECT_EQ(std::memcmp(&moved[0], &expected, sizeof expected), 0);
    const int steps = meadow.StepUntil([&] { return snake->state == Map::SnakeArrived; });
    EXPECT_NEAR(steps, 40, 1) << "100 px at 0.1 px/ms";
    EXPECT_EQ(snake->RoundedPosition(), (Point{200, 100}));
    EXPECT_EQ(snake->currentAnimation, 0u);
    EXPECT_FALSE(snake->Update(25));
  }
}

TEST(SimpleSnake, TriggersSpeedsAndRecords) {
  Meadow meadow;
  // An empty trigger has key 0 and starts on any bonus event with tag 0.
  cSimpleSnake* any = LoadSnake(meadow, {{"trigger", ""}});
  ASSERT_NE(any, nullptr);
  EXPECT_EQ(any->triggerKey, 0u);
  meadow.events.dispatcher.Send(Picked(EventBonusPicked, 0));
  EXPECT_EQ(any->state, Map::SnakeWalking);

  // Without "vel" the snake walks on the spot, clearing the fog around it each step.
  Map::cFog fog;
  fog.Resize(1024, 768);
  // Each row holds two vertices per column, hence the doubled bound. All of them start fully
  // covered.
  for (i32 r = 0; r < fog.Rows(); ++r)
    for (i32 i = 0; i < 2 * fog.Columns(); ++i) fog.SetVertexAlpha(r, i, 1.0f, false);
  // The fog is a local of this test, so the global pointer is saved here and put back once the fog
  // checks are done. Left in place, it would point at a dead object after the test.
  Map::cFog* savedFog = Map::gFog;
  Map::gFog = &fog;
  cSimpleSnake* still = LoadSnake(meadow, {{"vel", ""}});
  ASSERT_NE(still, nullptr);
  EXPECT_EQ(still->vel, 0.0f);
  // The covered value is read back instead of written as a constant, because alpha is set as a
  // float and returned as a u8.
  const u8 covered = fog.VertexAlpha(10, 20);
  still->StartWalk();
  meadow.Step(1);
  EXPECT_LT(fog.VertexAlpha(10, 20), covered) << "the fog at the snake thins";
  EXPECT_EQ(fog.VertexAlpha(60, 100), covered) << "far from it the fog stays";
  // The fog is filled again so that thinning seen after the next steps must come from those steps.
  // Otherwise the first step's clearing would already satisfy the check.
  for (i32 r = 0; r < fog.Rows(); ++r)
    for (i32 i = 0; i < 2 * fog.Columns(); ++i) fog.SetVertexAlpha(r, i, 1.0f, false);
  meadow.Step(20);
  EXPECT_LT(fog.VertexAlpha(10, 20), covered) << "and again on every step";
  // At speed 0 the target is never reached, so the snake stays in the walking state.
  EXPECT_EQ(still->state, Map::SnakeWalking);
  EXPECT_EQ(still->RoundedPosition(), (Point{100, 100}));
  Map::gFog = savedFog;

  // A second trigger starts again from where the snake stands.
  cSimpleSnake* twice = LoadSnake(meadow, {{"targetX", "100"}, {"targetY", "300"}});
  ASSERT_NE(twice, nullptr);
  twice->StartWalk();
  // Ten steps are 250 ms, which at 0.1 px/ms is 25 px of the 200 px way down. The snake is thus
  // clearly off its start and still walking when triggered again.
  meadow.Step(10);
  const Point halfway = twice->RoundedPosition();
  EXPECT_EQ(twice->currentAnimation, 5u) << "1 + down";
  twice->StartWalk();
  EXPECT_EQ(twice->path.path.At(0), halfway);
  // Two points, the present position and the target, show that the path is built anew. Adding to
  // the old one would leave more.
  EXPECT_EQ(twice->path.path.Count(), 2);

  // A trigger over 127 bytes is read as empty; both forms keep the fields.
  const std::string longName(140, 'g');
  cSimpleSnake* longTrigger = LoadSnake(meadow, {{"trigger", longName}});
  ASSERT_NE(longTrigger, nullptr);
  // The overlong name is dropped and not cut to 127 bytes, so the key becomes 0 and the snake no
  // longer answers to any part of that name.
  EXPECT_EQ(longTrigger->trigger.Length(), 0);
  EXPECT_EQ(longTrigger->triggerKey, 0u);

  cSimpleSnake* snake = LoadSnake(meadow);
  ASSERT_NE(snake, nullptr);
  const std::string block = creaturetest::BlockOf(*snake);
  cSimpleSnake back;
  bool atEnd = false;
  ASSERT_TRUE(creaturetest::LoadBlock(back, block, &atEnd));
  EXPECT_TRUE(atEnd);
  EXPECT_EQ(back.targetX, 200);
  EXPECT_EQ(back.vel, 0.1f);
  EXPECT_STREQ(back.trigger.Text(), "Gem");
  // The key must be right after a binary load too. With only the text restored, the snake would
  // never match the tag of its bonus.
  EXPECT_EQ(back.triggerKey, HashString("Gem"));
  cSimpleSnake cut;
  EXPECT_FALSE(creaturetest::LoadBlock(cut, block.substr(0, block.size() - 2)));
}

// One section serves two readers: the bonus and the creature inside it both take the position and
// animations from here. The position (155, 105) also matters to the path test below, where it puts
// the boar in column 15, row 10.
Keys Boar(Keys extra = {}) {
  Keys keys{{"type", "bonus"},        {"subType", "boar"},         {"x", "155"},
            {"y", "105"},             {"boundXS", "10"},           {"boundYS", "10"},
            {"anim0", "CIdle"},       {"anim1", "CAct"},           {"isObstacle", "1"},
            {"obstacleXS", "15"},     {"obstacleYS", "15"},        {"idlePeriodMin", "400"},
            {"idlePeriodMax", "400"}, {"actionPeriodMin", "0"},    {"actionPeriodMax", "0"},
            {"flipX", "1"},           {"scale", "0"},              {"Person_Get_Resource_Time", "500"},
            {"childScript", "data/bonus/icons.ini"}};
  for (const auto& [k, v] : extra) keys[k] = v;
  return keys;
}

TEST(ObstacleCreature, OneSectionReadTwiceAndBothRecordForms) {
  Meadow meadow;
  cObstacleCreature* boar = meadow.LoadSection<cObstacleCreature>("Boar", Boar());
  ASSERT_NE(boar, nullptr);
  EXPECT_TRUE(boar->Has(Map::ObjectFlags::Operable));
  // Only the outer bonus can be operated. The body inside it is drawn and animated, but must not
  // take orders itself.
  EXPECT_FALSE(boar->body.Has(Map::ObjectFlags::Operable));
  EXPECT_EQ(boar->body.RoundedPosition(), boar->RoundedPosition());
  EXPECT_EQ(boar->body.anims[1].idKey, boar->anims[1].idKey);
  // Without this check, the equality above would also hold if neither object had loaded an
  // animation.
  EXPECT_NE(boar->body.anims[1].idKey, 0u);
  EXPECT_TRUE(boar->body.flipX);
  EXPECT_EQ(boar->body.scale, 1.0f);
  // Equal limits leave a single possible idle period, so no seed is needed here.
  EXPECT_EQ(boar->body.phaseTimer.period, 400);

  const std::string block = creaturetest::BlockOf(*boar);
  cObstacleCreature back;
  bool atEnd = false;
  ASSERT_TRUE(creaturetest::LoadBlock(back, block, &atEnd));
  EXPECT_TRUE(atEnd);
  EXPECT_EQ(back.body.idlePeriodMin, 400);
  EXPECT_TRUE(back.body.flipX);
  EXPECT_EQ(back.body.anims[1].idKey, boar->anims[1].idKey);
  // This flag belongs to the outer object, so the block must restore the bonus and its body
  // together.
  EXPECT_TRUE(back.Has(Map::ObjectFlags::Obstacle));
  cObstacleCreature cut;
  EXPECT_FALSE(creaturetest::LoadBlock(cut, block.substr(0, block.size() - 3)));

  // The body's phases run under the bonus: slot 1's length, as min = max = 0.
  for (int i = 0; i < 16; ++i) boar->UpdateAnimation(25);
  EXPECT_TRUE(boar->body.inAction);
  EXPECT_EQ(boar->body.phaseTimer.period, creaturetest::kActionPeriod);
}

// Knows when the path finder tells it that it can be reached.
class Waiting : public Map::cObject {
public:
  // A counter and not a flag, so that being told twice would show.
  void OnReachable() override { ++told; }
  int told = 0;
};

TEST(ObstacleCreature, CollectingItOpensTheWay) {
  // A wall down column 15 with one gap in row 10, where the boar stands.
  std::vector<std::string> grid = workertest::OpenGrid();
  for (size_t y = 0; y < grid.size(); ++y) {
    // Row 10 alone stays open, so every way from one side of the wall to the other leads through
    // the boar's cell.
    if (y != 10) grid[y][15] = '#';
  }
  Meadow town(grid);
  town.WriteMap(creaturetest::Section("Boar", Boar()));
  auto* boar = dynamic_cast<cObstacleCreature*>(town.Load("Boar"));
  ASSERT_NE(boar, nullptr);
  // The boar has to be marked as an obstacle before the path finder looks, or the gap would count
  // as open from the start.
  town.map->BlockAllObstacles();
  town.AddBarn({30, 40});
  // The barn stands left of the wall and the site right of it, at x 250, so the site can be
  // reached only through the gap.
  auto* site = town.Add(std::make_unique<Waiting>(), {250, 100});
  town.finder->SetBaseObject(town.barn);
  town.finder->AddWaiting(site);
  town.finder->RecheckWaiting();
  EXPECT_EQ(site->told, 0) << "the boar blocks the only way";
  boar->OnCollected();
  // RecheckWaiting is not called again here. Collecting the boar and the step after it must by
  // themselves remove it, free its cell and lead to the one call of OnReachable.
  town.Step();
  EXPECT_FALSE(town.map->Contains(boar));
  EXPECT_EQ(site->told, 1);
}

TEST(CreatureKinds, TheFactoryMakesEachClass) {
  Meadow meadow;
  struct Case {
    const char* type;
    const char* subType;
    // A type cannot be stored in a table, so each row carries its own check. The unicorn row
    // compares typeid, because a dynamic_cast to cObject would accept any derived class and could
    // not show that an unknown subType gives the plain base class.
    bool (*is)(Map::cObject*);
  } cases[] = {
      {"creature", "simple", [](Map::cObject* o) { return dynamic_cast<Map::cSimpleCreature*>(o) != nullptr; }},
      {"creature", "moving", [](Map::cObject* o) { return dynamic_cast<Map::cMovingCreature*>(o) != nullptr; }},
      {"creature", "patrol", [](Map::cObject* o) { return dynamic_cast<Map::cPatrolCreature*>(o) != nullptr; }},
      {"creature", "slidingPenguin",
       [](Map::cObject* o) { return dynamic_cast<Map::cSlidingPenguin*>(o) != nullptr; }},
      {"creature", "flock", [](Map::cObject* o) { return dynamic_cast<Map::cCreaturesFlock*>(o) != nullptr; }},
      {"creature", "snake", [](Map::cObject* o) { return dynamic_cast<Map::cSimpleSnake*>(o) != nullptr; }},
      {"bonus", "creature", [](Map::cObject* o) { return dynamic_cast<cObstacleCreature*>(o) != nullptr; }},
      {"bonus", "boar", [](Map::cObject* o) { return dynamic_cast<cObstacleCreature*>(o) != nullptr; }},
      {"bonus", "goat", [](Map::cObject* o) { return dynamic_cast<cObstacleCreature*>(o) != nullptr; }},
      {"bonus", "bear", [](Map::cObject* o) { return dynamic_cast<cObstacleCreature*>(o) != nullptr; }},
      {"bonus", "snowLeopard", [](Map::cObject* o) { return dynamic_cast<cObstacleCreature*>(o) != nullptr; }},
      {"creature", "unicorn",
       [](Map::cObject* o) { return typeid(*o) == typeid(Map::cObject); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + "/" + c.subType);
    Map::cObject* made = meadow.factory->Create(c.type, c.subType);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(c.is(made));
    // The type decides this and not the subType: what is made as a bonus can be operated, what is
    // made as a creature cannot.
    EXPECT_EQ(made->Has(Map::ObjectFlags::Operable), std::string(c.type) == "bonus");
    // The factory hands over an object that was not added to the map, so the test has to destroy
    // it.
    Map::DestroyObject(made);
  }
}

}  // namespace
