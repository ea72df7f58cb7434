// The walking totem fire: registration, the wait for every totem's fire, the walk from the last
// registered totem back to the first with each reached totem brought to the full stage, the laps,
// and its reset; the totems' stages come from a table standing for the level map.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/fx/effects/totem_walking_fire.h"
#include "game/fx/registry/effect_registry.h"
#include "tests/game/fx/fx_fixture.h"

namespace {

using FxManager::cTotemWalkingFire;

std::map<i32, i32> gStages;  // object id -> fire stage; absent: no such totem
// A log of the setter calls in order, as {id, stage}, including calls for an id that gStages
// lacks. It is global like the table, so SetUp empties both before a test.
std::vector<std::pair<i32, i32>> gSets;

// -1 stands for a totem that does not exist, as opposed to 0 for one that is unlit.
i32 LookUp(i32 id) {
  auto it = gStages.find(id);
  return it != gStages.end() ? it->second : -1;
}

void SetStage(i32 id, i32 stage) {
  gSets.push_back({id, stage});
  auto it = gStages.find(id);
  if (it != gStages.end()) it->second = stage;
}

class WalkingFire : public fxtest::FxTest {
protected:
  void SetUp() override {
    FxTest::SetUp();
    gStages.clear();
    gSets.clear();
    FxManager::SetTotemFireStageLookup(LookUp);
    FxManager::SetTotemFireStageSetter(SetStage);
  }
  void TearDown() override {
    // The hooks outlive the fixture, so they are taken out before another test can reach this
    // table through them.
    FxManager::SetTotemFireStageLookup(nullptr);
    FxManager::SetTotemFireStageSetter(nullptr);
    FxTest::TearDown();
  }
  // Updates in 25 ms steps until done (at most limit); the steps taken, -1 when never.
  template <class F>
  int StepUntil(cTotemWalkingFire& fire, F done, int limit = 400) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return i;
      fire.Update(0.025f);
    }
    return done() ? limit : -1;
  }
};

TEST_F(WalkingFire, ThreeTotemsAreWalkedFromTheLastBackToTheFirstAndRoundToALap) {
  gStages = {{1, 0}, {2, 0}, {3, 0}};
  cTotemWalkingFire fire;
  fire.AddTotem(1, {100, 100});
  fire.AddTotem(2, {200, 100});
  fire.AddTotem(3, {300, 100});
  // An added totem becomes the current one and the fire moves onto it, so the walk begins at the
  // last, index 2.
  EXPECT_EQ((std::vector<f32>{fire.X(), fire.Y()}), (std::vector<f32>{300, 100}));
  EXPECT_EQ(fire.CurrentIndex(), 2);
  fire.Start(0, -1000);
  EXPECT_EQ(fire.GetState(), cTotemWalkingFire::Waiting);
  gStages[1] = gStages[2] = 1;
  // Totem 3 at stage 0 holds up the wait alone, though the fire already stands on it; once its
  // stage is 1, the next update ends the wait and sets it to 4.
  for (int i = 0; i < 5; ++i) fire.Update(0.025f);
  EXPECT_TRUE(gSets.empty()) << "totem 3 still unlit";
  gStages[3] = 1;
  fire.Update(0.025f);
  EXPECT_EQ(fire.GetState(), cTotemWalkingFire::Walking);
  ASSERT_EQ(gSets.size(), 1u);
  EXPECT_EQ(gSets[0], (std::pair<i32, i32>{3, 4}));
  // Each leg takes half a second: 20 steps.
  const int toB = StepUntil(fire, [&] { return fire.CurrentIndex() == 1; });
  // The update that ended the wait also walked its first step, so 18 more make 19 of the 20.
  EXPECT_EQ(toB, 18);  // arrived within a step of B
  EXPECT_EQ(gStages[2], 4);
  ASSERT_GE(StepUntil(fire, [&] { return fire.CurrentIndex() == 0; }), 0);
  EXPECT_EQ(gStages[1], 4);
  EXPECT_EQ(fire.Laps(), 0);
  // From the first totem the fire goes straight back to the last, and that arrival counts the lap.
  // The three totems are at stage 4 by then, so the log keeps its 3 entries.
  ASSERT_GE(StepUntil(fire, [&] { return fire.CurrentIndex() == 2; }), 0);
  EXPECT_EQ(fire.Laps(), 1);
  EXPECT_EQ((std::vector<f32>{fire.X(), fire.Y()}), (std::vector<f32>{300, 100}));
  EXPECT_EQ(gSets.size(), 3u) << "arriving back at the last totem sets nothing";
}

TEST_F(WalkingFire, ALitTotemIsNeverSetBackOnAnyLap) {
  // Stage 5 lies above the 4 that the fire sets, so a reached totem keeps it. 200 updates are 5 s,
  // enough for several laps of two half-second legs.
  gStages = {{1, 5}, {2, 5}};
  cTotemWalkingFire fire;
  fire.AddTotem(1, {0, 0});
  fire.AddTotem(2, {50, 0});
  fire.Start(0, -1000);
  for (int i = 0; i < 200; ++i) fire.Update(0.025f);
  EXPECT_GE(fire.Laps(), 1);
  EXPECT_TRUE(gSets.empty());
  EXPECT_EQ((std::vector<i32>{gStages[1], gStages[2]}), (std::vector<i32>{5, 5}));
}

TEST_F(WalkingFire, OneTotemGetsItsStageWhenTheWaitEndsAndEachUpdateIsALap) {
  gStages = {{7, 1}};
  cTotemWalkingFire fire;
  fire.AddTotem(7, {40, 60});
  fire.Start(0, -1000);
  // The first update ends the wait, sets the stage and already completes a lap; with one totem the
  // walk arrives where it stands.
  fire.Update(0.025f);
  fire.Update(0.025f);
  fire.Update(0.025f);
  EXPECT_EQ(gSets, (std::vector<std::pair<i32, i32>>{{7, 4}}));
  EXPECT_EQ(fire.Laps(), 3);
}

TEST_F(WalkingFire, MissingTotemsAreNotWaitedForAndAKnownIdIsNotAddedTwice) {
  gStages = {{2, 1}};  // totem 1 no longer exists
  cTotemWalkingFire fire;
  // The lookup gives -1 for totem 1, which does not delay the walk, yet it still counts as added
  // and has a point. The second AddTotem for id 2 is dropped along with its new place.
  fire.AddTotem(1, {0, 0});
  fire.AddTotem(2, {100, 0});
  fire.AddTotem(2, {500, 500});
  EXPECT_EQ((std::vector<i32>{fire.TotemCount(), fire.AddedCount(), fire.Points().Count()}),
            (std::vector<i32>{2, 2, 2}));
  fire.Update(0.025f);
  EXPECT_TRUE(gSets.empty()) << "not started";
  fire.Start(0, -1000);
  fire.Update(0.025f);
  EXPECT_EQ(gSets, (std::vector<std::pair<i32, i32>>{{2, 4}}));
  fire.Start(10, 10);
  EXPECT_EQ(fire.GetState(), cTotemWalkingFire::Walking) << "a second start changes nothing";
}

TEST_F(WalkingFire, StartWithoutTotemsWaitsAndLoadedPointsGoWithAReset) {
  const std::string file =
      Ini("fx.ini", "[walk]\npath=none.prt\npointsCount=2\nx0=10\ny0=20\nx1=30\ny1=40\n");
  cTotemWalkingFire fire;
  fire.Load(file.c_str(), "walk");
  EXPECT_EQ(fire.Points().Count(), 2);
  // Loaded points put the fire on the first one, whereas an added totem moves it onto itself.
  // Points alone give no walk: without a totem the wait does not end.
  EXPECT_EQ((std::vector<f32>{fire.X(), fire.Y()}), (std::vector<f32>{10, 20}));
  fire.Start(0, -1000);
  fire.Update(0.025f);
  EXPECT_EQ(fire.GetState(), cTotemWalkingFire::Waiting);
  EXPECT_EQ((std::vector<f32>{fire.X(), fire.Y()}), (std::vector<f32>{10, 20})) << "no totem: no walk";
  fire.Reset();
  EXPECT_EQ((std::vector<i32>{fire.Points().Count(), fire.TotemCount(), fire.GetState(), fire.Laps()}),
            (std::vector<i32>{0, 0, 0, 0}));
  gStages = {{4, 1}};
  // After the reset the list starts again at index 0, and Stop(false) leaves the fire on the
  // totem.
  fire.AddTotem(4, {70, 80});
  EXPECT_EQ(fire.CurrentIndex(), 0);
  fire.Stop(false);
  EXPECT_EQ((std::vector<f32>{fire.X(), fire.Y()}), (std::vector<f32>{70, 80}));
}

}  // namespace
