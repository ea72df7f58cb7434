// The moving creature's walks, activities and box, and the patrol creature's waypoints and bites.
#include <gtest/gtest.h>

#include <cmath>

#include "game/core/anim/animation_manager.h"
#include "game/core/util/random_lcg.h"
#include "game/map/creatures/moving_creature.h"
#include "game/map/creatures/patrol_creature.h"
#include "game/map/creatures/simple_creature.h"
#include "tests/game/map/creatures/creature_world.h"

namespace {

using creaturetest::Keys;
using creaturetest::Meadow;
using Map::cMovingCreature;
using Map::cPatrolCreature;

// The five slots are the ones SelectMoveAnimation chooses from. A Meadow must exist first, as it
// loads CWalk. A failed ASSERT leaves this helper only, and the calling test goes on.
void AssignWalks(Map::cObject& object) {
  const cAnimation* walk = Core::AnimationManager().Get("CWalk");
  ASSERT_NE(walk, nullptr);
  for (i32 slot = 2; slot <= 6; ++slot) object.anims[slot].Assign(*walk);
}

TEST(MovingCreature, SelectMoveAnimationByDirection) {
  struct Case {
    FloatPoint target;
    i32 slot;
    bool flip;
  } cases[] = {
      {{109, 0}, 2, false},    {{91, 200}, 6, false},   {{100, 100}, 6, false}, {{150, 109}, 4, false},
      {{50, 91}, 4, true},     {{110, 100}, 4, false},  {{150, 50}, 3, false},  {{150, 150}, 5, false},
      {{50, 50}, 3, true},     {{50, 150}, 5, true},    {{90, 90}, 3, true},    {{110, 110}, 5, false},
  };
  // An offset under 10 px on an axis counts as none: (109, 0) is 9 px aside and takes slot 2,
  // while (110, 100) is 10 px aside and takes slot 4. Slots 2 and 6 are the walks straight to
  // smaller and larger y, 4 is sideways, 3 and 5 are the diagonals. Targets to the left use the
  // same slots flipped, and a target at the position itself gets slot 6.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "target " << c.target.x << "," << c.target.y);
    cMovingCreature creature;
    creature.SetPosition({100, 100});
    // Starts from the opposite flip, so a call that leaves flipX untouched fails in each case.
    creature.flipX = !c.flip;
    EXPECT_EQ(creature.SelectMoveAnimation(c.target), c.slot);
    EXPECT_EQ(creature.flipX, c.flip);
  }
}

TEST(MovingCreature, WalksLastWholeAnimationPeriods) {
  // Not used by name, but its constructor loads the animation that AssignWalks looks up.
  Meadow meadow;
  struct Case {
    const char* what;
    FloatPoint target;
    bool withAnimation;
    i32 duration;
    f32 speed;
  } cases[] = {
      {"45 px without an animation", {145, 100}, false, 1500, 30.0f},
      {"45 px with an 800 ms walk", {145, 100}, true, 1600, 28.125f},
      {"a hair away: no time, no speed", {100.01f, 100}, true, 0, 0.0f},
      {"at the position", {100, 100}, true, 0, 0.0f},
  };
  // 45 px at 30 px/s take 1500 ms. An 800 ms walk fits 1.875 times into that and is played twice,
  // so the walk lasts 1600 ms and the speed drops to 45 / 1.6 = 28.125 px/s. For 0.01 px the time
  // is about 0.33 ms, which ends as 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cMovingCreature creature;
    if (c.withAnimation) AssignWalks(creature);
    creature.SetPosition({100, 100});
    creature.StartWalk(c.target, 4);
    EXPECT_EQ(creature.activityTimer.period, c.duration);
    EXPECT_FLOAT_EQ(std::hypot(creature.velocity.x, creature.velocity.y), c.speed);
    // A duration of 0 must not be divided by: the quotient would be infinite or NaN, and a
    // position moved by it would not come back.
    EXPECT_TRUE(std::isfinite(creature.velocity.x) && std::isfinite(creature.velocity.y));
  }
  // The last argument is the animation's period; 0 leaves the duration unrounded.
  EXPECT_EQ(Map::WalkDuration(45.0f, 30.0f, 0), 1500);
  EXPECT_EQ(Map::WalkDuration(45.0f, 30.0f, 800), 1600);
  // A speed of 0 or a huge distance from a map file stays within 24 h; NaN walks for no time.
  EXPECT_EQ(Map::WalkDuration(45.0f, 0.0f, 0), 86400000);
  // The quotient is too large for a float and becomes infinite, so the limit has to apply before
  // the conversion to an integer. The 24 h are themselves 108000 whole periods of 800 ms.
  EXPECT_EQ(Map::WalkDuration(3.0e38f, 1.0e-3f, 800), 86400000);
  EXPECT_EQ(Map::WalkDuration(0.0f, 0.0f, 800), 0);

  // The walk's last step ends the period and moves no more: it stops one step short of the target.
  cMovingCreature creature;
  AssignWalks(creature);
  creature.SetPosition({100, 100});
  // The wide box reaches from 0 to 200, so it is the end of the walk that stops the creature and
  // not the edge.
  creature.arealXS = 100;
  creature.arealYS = 100;
  creature.StartWalk({145, 100}, 4);
  // 64 steps of 25 ms are the whole 1600 ms, but just 63 of them move: each is worth 0.703 px, and
  // the creature ends near 144.297.
  for (int i = 0; i < 64; ++i) creature.UpdateAnimation(25);
  EXPECT_NEAR(creature.position.x, 145.0f - 28.125f * 0.025f, 0.001f);
  EXPECT_EQ(creature.activityTimer.period, 0) << "activity factor 0 idles next, for a period of 0";
}

TEST(MovingCreature, ActivityFollowsTheSeedAndTheFactor) {
  Meadow meadow;
  for (i32 factor = 0; factor <= 3; ++factor) {
    SCOPED_TRACE(testing::Message() << "activityFactor " << factor);
    int walks = 0;
    for (u32 n = 1; n <= 60; ++n) {
      // The product wraps in 32 bits and spreads the sixty seeds widely; neighbouring seeds can
      // give such a generator nearly the same first draw.
      const u32 seed = n * 2654435761u;
      cMovingCreature creature;
      AssignWalks(creature);
      creature.SetPosition({100, 100});
      creature.arealXS = 40;
      creature.arealYS = 30;
      creature.activityFactor = factor;
      creature.idlePeriodMin = 100;
      creature.idlePeriodMax = 900;
      creature.actionPeriodMin = 50;
      creature.actionPeriodMax = 70;
      // An expired timer makes the next update choose a new activity at once.
      Map::RestartTimer(creature.activityTimer, 0);
      // Seeded after the creature is set up, so that both generators start level at the update
      // under test.
      RandomLcgSeed(seed);
      cRandomLcg expected(seed);
      creature.UpdateAnimation(25);
      // The result runs from 0 to factor - 1. With factor 3 a draw of 20000 gives 1 (an action)
      // and 30000 gives 2 (a walk); factors 0 and 1 leave nothing but idling.
      const i32 activity = expected.Next() * factor / 32768;
      EXPECT_EQ(creature.activity, activity);
      if (activity == 0) {
        EXPECT_EQ(creature.currentAnimation, 0u);
        EXPECT_EQ(creature.activityTimer.period, expected.RandRange(100, 900));
      } else if (activity == 1) {
        EXPECT_EQ(creature.currentAnimation, 1u);
        EXPECT_EQ(creature.activityTimer.period, expected.RandRange(50, 70));
      } else {
        ++walks;
        const i32 r1 = expected.Next();
        const i32 r2 = expected.Next();
        // The first draw gives y.
        const FloatPoint target{100.0f - 40 + f32(80 * r2 / 32768), 100.0f - 30 + f32(60 * r1 / 32768)};
        // The box is given by half sizes, so the draws are scaled by 80 and 60, and the target
        // lies 40 px at most to the side and 30 px at most up or down.
        const f32 d = std::hypot(target.x - 100.0f, target.y - 100.0f);
        EXPECT_EQ(creature.activityTimer.period, Map::WalkDuration(d, 30.0f, creaturetest::kWalkPeriod));
      }
      // Idling and acting take two draws and a walk three; an additional one would shift
      // everything that is random afterwards.
      EXPECT_EQ(RandomLcgState(), expected.State());
    }
    // Activity 2 needs a factor of at least 3. The count also makes sure that the walking branch
    // above was reached at all.
    if (factor < 3) {
      EXPECT_EQ(walks, 0);
    } else {
      EXPECT_GT(walks, 0);
    }
  }
}

TEST(MovingCreature, StaysInItsBoxUnlessPatrolling) {
  Meadow meadow;
  cMovingCreature mover;
  cPatrolCreature patrol;
  // Both are driven through the base pointer, so the difference in the end comes from the patrol's
  // own overrides or settings.
  for (cMovingCreature* c : {&mover, static_cast<cMovingCreature*>(&patrol)}) {
    c->SetPosition({100, 100});
    c->arealXS = 20;
    c->arealYS = 10;
    // Far longer than the 1000 ms simulated below, so no new activity replaces the velocity set
    // here.
    Map::RestartTimer(c->activityTimer, 100000);
    c->velocity = {300.0f, -300.0f};
    for (int i = 0; i < 40; ++i) c->UpdateAnimation(25);
  }
  // Without a box, 300 px/s for one second would lead towards (400, -200). The mover is held at
  // 100 + 20 and 100 - 10, each axis on its own, while the patrol leaves both ranges.
  EXPECT_EQ(mover.position, (FloatPoint{120.0f, 90.0f}));
  EXPECT_GT(patrol.position.x, 200.0f);
  EXPECT_LT(patrol.position.y, 0.0f);

  // Saving writes the home point.
  mover.name.Append("Hare");
  // The mover now stands at (120, 90), so the position loaded back tells the home point from the
  // current one.
  cMovingCreature loaded;
  ASSERT_TRUE(creaturetest::LoadBlock(loaded, creaturetest::BlockOf(mover)));
  EXPECT_EQ(loaded.position, (FloatPoint{100.0f, 100.0f}));
  EXPECT_EQ(loaded.arealXS, 20);
}

Keys Rabbit(Keys extra = {}) {
  Keys keys{{"type", "creature"}, {"subType", "moving"}, {"x", "60"}, {"y", "70"}, {"anim0", "CIdle"},
            {"anim1", "CAct"}, {"anim2", "CWalk"}, {"anim4", "CWalk"}, {"arealXS", "15"}, {"arealYS", "25"},
            {"idlePeriodMin", "300"}, {"idlePeriodMax", "700"}, {"actionPeriodMin", "40"},
            {"actionPeriodMax", "80"}, {"activityFactor", "3"}, {"flipX", "1"}, {"scale", "0"}};
  for (const auto& [k, v] : extra) keys[k] = v;
  return keys;
}

TEST(MovingCreature, RecordsInBothForms) {
  Meadow meadow;
  RandomLcgSeed(17);
  cRandomLcg expected(17);
  cMovingCreature* rabbit = meadow.LoadSection<cMovingCreature>("Hare", Rabbit());
  ASSERT_NE(rabbit, nullptr);
  EXPECT_EQ(rabbit->scale, 1.0f) << "scale 0 reads 1.0";
  EXPECT_TRUE(rabbit->flipX);
  EXPECT_EQ(rabbit->home, (FloatPoint{60.0f, 70.0f}));
  // The idle period is the first draw after the seed, so nothing in the load may draw before it.
  EXPECT_EQ(rabbit->activityTimer.period, expected.RandRange(300, 700));
  EXPECT_FALSE(rabbit->Has(Map::ObjectFlags::Operable));

  const std::string block = creaturetest::BlockOf(*rabbit);
  cMovingCreature fromBinary;
  bool atEnd = false;
  ASSERT_TRUE(creaturetest::LoadBlock(fromBinary, block, &atEnd));
  EXPECT_TRUE(atEnd);
  EXPECT_EQ(std::vector<i32>({fromBinary.arealXS, fromBinary.arealYS, fromBinary.idlePeriodMin,
                              fromBinary.idlePeriodMax, fromBinary.actionPeriodMin, fromBinary.actionPeriodMax,
                              fromBinary.activityFactor}),
            std::vector<i32>({15, 25, 300, 700, 40, 80, 3}));
  EXPECT_TRUE(fromBinary.flipX);
  EXPECT_EQ(fromBinary.scale, 1.0f);
  EXPECT_EQ(fromBinary.home, rabbit->home);
  EXPECT_EQ(fromBinary.anims[4].idKey, rabbit->anims[4].idKey);
  cMovingCreature cut;
  EXPECT_FALSE(creaturetest::LoadBlock(cut, block.substr(0, block.size() - 2)));
}

// A patrol across (100, 100) - (200, 100) biting within 30 px, with the crew given.
struct Kennel {
  Meadow meadow;
  cPatrolCreature* dog = nullptr;
  explicit Kennel(Keys extra = {}) {
    // The idle period of 100000 ms keeps the dog from starting a walk of its own during a test.
    // The action period has equal limits, so a bite pose lasts exactly 500 ms.
    Keys keys{{"type", "creature"}, {"subType", "patrol"}, {"x", "100"}, {"y", "100"}, {"anim0", "CIdle"},
              {"anim1", "CAct"}, {"anim4", "CWalk"}, {"anim9", "CBite"}, {"idlePeriodMin", "100000"},
              {"idlePeriodMax", "100000"}, {"actionPeriodMin", "500"}, {"actionPeriodMax", "500"},
              {"biteRadius", "30"}, {"wayPointsCount", "2"}, {"waypoint0X", "100"}, {"waypoint0Y", "100"},
              {"waypoint1X", "200"}, {"waypoint1Y", "100"}};
    for (const auto& [k, v] : extra) keys[k] = v;
    dog = meadow.LoadSection<cPatrolCreature>("Dog", keys);
  }
};

TEST(PatrolCreature, WaypointsAlternateWhateverTheDraw) {
  Kennel kennel;
  ASSERT_NE(kennel.dog, nullptr);
  EXPECT_EQ(kennel.dog->wayPointsCount, 2u);
  // The index moves by one and turns at the ends. With two waypoints both directions lead to the
  // other one: from 0, up gives 1, and down gives -1, which turns to 1.
  for (u32 seed = 1; seed <= 20; ++seed) {
    RandomLcgSeed(seed);
    FloatPoint first;
    FloatPoint second;
    kennel.dog->PickTarget(first);
    kennel.dog->PickTarget(second);
    EXPECT_NE(first, second);
  }
  cPatrolCreature one;
  one.waypoints.Append({5, 6});
  FloatPoint t;
  one.PickTarget(t);
  EXPECT_EQ(t, (FloatPoint{5, 6}));
  cPatrolCreature none;
  // Filled first, so the check shows that an empty list sets the target to zero and does not leave
  // it as it was.
  t = {9, 9};
  none.PickTarget(t);
  EXPECT_EQ(t, (FloatPoint{}));

  // Three waypoints: the index walks up and down and turns at the ends.
  cPatrolCreature three;
  for (f32 x : {0.0f, 1.0f, 2.0f}) three.waypoints.Append({x, 0});
  RandomLcgSeed(3);
  cRandomLcg expected(3);
  i32 index = 0;
  for (int i = 0; i < 30; ++i) {
    // A draw below 16384 steps up, the others step down. From 0 a step down gives -1 and turns to
    // 1; from 2 a step up gives 3 and turns to 1 as well, so no waypoint is picked twice in a row.
    index += expected.Next() < 16384 ? 1 : -1;
    if (index < 0) index = 1;
    if (index >= 3) index = 1;
    three.PickTarget(t);
    EXPECT_EQ(t.x, f32(index));
  }
}

TEST(PatrolCreature, CountsFromTheFiles) {
  struct Case {
    const char* what;
    const char* count;
    bool loads;
  } cases[] = {{"none", "0", false}, {"negative", "-1", false}, {"2000", "2000", false}, {"1000", "1000", true}};
  // The count alone decides: the section with 1000 has no waypoint keys and still loads.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Meadow meadow;
    meadow.WriteMap(creaturetest::Section("Dog", {{"type", "creature"}, {"subType", "patrol"},
                                                  {"wayPointsCount", c.count}}));
    cPatrolCreature dog;
    EXPECT_EQ(dog.LoadIni(buildingtest::Town::kMapFile, "Dog"), c.loads);
    // A refused section makes no object on the map.
    const i32 before = meadow.map->Count();
    EXPECT_EQ(meadow.Load("Dog") != nullptr, c.loads);
    EXPECT_EQ(meadow.map->Count(), before + (c.loads ? 1 : 0));
  }
  Kennel kennel;
  ASSERT_NE(kennel.dog, nullptr);
  const std::string block = creaturetest::BlockOf(*kennel.dog);
  cPatrolCreature back;
  bool atEnd = false;
  ASSERT_TRUE(creaturetest::LoadBlock(back, block, &atEnd));
  EXPECT_TRUE(atEnd);
  EXPECT_EQ(back.biteRadius, 30.0f);
  ASSERT_EQ(back.waypoints.Count(), 2);
  EXPECT_EQ(back.waypoints[1], (FloatPoint{200, 100}));
  cPatrolCreature cut;
  // Four bytes less cut off the y of the last waypoint.
  EXPECT_FALSE(creaturetest::LoadBlock(cut, block.substr(0, block.size() - 4)));
  // A count of a million with eight bytes behind it.
  std::string huge = block.substr(0, block.size() - 20) + maptest::Bytes().U32(1000000).str() + std::string(8, '\0');
  cPatrolCreature big;
  EXPECT_FALSE(creaturetest::LoadBlock(big, huge));
  // The last 20 bytes of the block are the count, 4 bytes, and two waypoints of 8 bytes each.
  // Another number of waypoints in Kennel, or a new field behind them, changes this 20 here and
  // above.
  std::string empty = block.substr(0, block.size() - 20) + maptest::Bytes().U32(0).str();
  cPatrolCreature zero;
  EXPECT_FALSE(creaturetest::LoadBlock(zero, empty));
}

TEST(PatrolCreature, CanBiteTable) {
  Kennel kennel;
  ASSERT_NE(kennel.dog, nullptr);
  struct Case {
    const char* what;
    Point at;
    bool carrying, ill, hidden;
    bool bitten;
  } cases[] = {
      {"in reach", {110, 100}, false, false, false, true},
      {"30.8 px: 30 after truncation", {130, 107}, false, false, false, true},
      {"31 px", {131, 100}, false, false, false, false},
      {"carrying a load", {105, 100}, true, false, false, false},
      {"ill", {105, 100}, false, true, false, false},
      {"hidden", {105, 100}, false, false, true, false},
  };
  // The distance is truncated before it is compared with the radius: (130, 107) is sqrt(949) =
  // 30.8 px away and counts as 30. A worker at exactly 31 px is out of reach.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Map::cPerson* worker = kennel.meadow.LooseWorker(c.at);
    ASSERT_NE(worker, nullptr);
    if (c.carrying) {
      worker->carriedResource = ResourceWood;
      worker->carriedAmount = 1;
    }
    if (c.ill) worker->state = Map::WorkerIll;
    if (c.hidden) worker->SetHidden(true);
    EXPECT_EQ(kennel.dog->CanBite(worker), c.bitten);
    // The cases share one kennel, so each worker is left hidden and cannot be bitten later.
    worker->SetHidden(true);
  }
  EXPECT_FALSE(kennel.dog->CanBite(nullptr));
}

TEST(PatrolCreature, BitesTheFirstOfTheCrewAndPosesOnTheNextUpdate) {
  Kennel kennel;
  ASSERT_NE(kennel.dog, nullptr);
  kennel.meadow.AddBarn({30, 40});
  Map::cPerson* first = kennel.meadow.SpawnWorker();
  Map::cPerson* second = kennel.meadow.SpawnWorker();
  ASSERT_NE(second, nullptr);
  // Both stand 20 px from the dog, well inside its 30 px, so the order of the crew decides who is
  // bitten.
  for (Map::cPerson* w : {first, second}) {
    w->SetHidden(false);
    w->SetPosition({120, 100});
  }
  // Events from spawning are dropped, so those counted below come from the dog's update.
  kennel.meadow.ClearEvents();
  // Update does the biting and raises the flag; the pose waits for UpdateAnimation, which lowers
  // it again. Until then a further Update must not bite the second worker.
  kennel.dog->Update(25);
  EXPECT_EQ(first->state, Map::WorkerIll);
  EXPECT_NE(second->state, Map::WorkerIll);
  EXPECT_TRUE(kennel.dog->biting);
  EXPECT_EQ(kennel.meadow.EventIds({EventWorkerBitten}).size(), 1u);
  kennel.dog->Update(25);
  EXPECT_NE(second->state, Map::WorkerIll) << "no second bite while biting";
  // The pose follows the direction of the walk, so a sideways velocity is set to get slot 9.
  // Starting the pose then stops the dog.
  kennel.dog->velocity = {10, 0};
  kennel.dog->UpdateAnimation(25);
  EXPECT_FALSE(kennel.dog->biting);
  EXPECT_EQ(kennel.dog->currentAnimation, 9u) << "the sideways bite pose";
  EXPECT_FALSE(kennel.dog->flipX);
  EXPECT_EQ(kennel.dog->activityTimer.period, 500);
  EXPECT_EQ(kennel.dog->velocity, (FloatPoint{}));
  // The 500 ms pose is still running here. It is the lowered flag, not the end of the pose, that
  // allows the next bite.
  kennel.dog->Update(25);
  EXPECT_EQ(second->state, Map::WorkerIll) << "the next bite after the pose started";
}

}  // namespace
