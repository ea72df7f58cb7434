// The simple creature's phases and records, and the sliding penguin's wait, slide and turn.
#include <gtest/gtest.h>

#include <cmath>

#include "game/core/anim/animation_manager.h"
#include "game/core/util/random_lcg.h"
#include "game/map/creatures/simple_creature.h"
#include "game/map/creatures/sliding_penguin.h"
#include "tests/game/map/creatures/creature_world.h"

namespace {

using creaturetest::Meadow;
using Map::cSimpleCreature;
using Map::cSlidingPenguin;

// ASSERT_NE returns from this helper only, so a missing record marks the test as failed while the
// caller runs on with the slot unassigned.
void Assign(Map::cObject& object, i32 slot, const char* animation) {
  const cAnimation* record = Core::AnimationManager().Get(animation);
  ASSERT_NE(record, nullptr) << animation;
  object.anims[slot].Assign(*record);
}

// A creature whose idle phase ends on the next step.
void EndPhaseNow(cSimpleCreature& c) { Map::RestartTimer(c.phaseTimer, 0); }

// A second generator with the same seed makes the draws the creature should make, in the same
// order, so each period and slot can be predicted without fixing the random numbers.
TEST(SimpleCreature, ActionPeriodAndSlotFollowTheRangeAndTheSecondAction) {
  Meadow meadow;
  struct Case {
    const char* what;
    i32 min, max;
    bool secondAction;
    bool drawsPeriod;
  } cases[] = {
      {"min = max: slot 1's length", 500, 500, false, false},
      {"both 0: slot 1's length", 0, 0, false, false},
      {"max 0: slot 1's length", 300, 0, true, false},
      {"a range: drawn", 100, 300, false, true},
      {"a range with a second action", 100, 300, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A single seed shows only one side of the choice between slots 1 and 2, so each case runs
    // with twelve.
    for (u32 seed = 1; seed <= 12; ++seed) {
      cSimpleCreature creature;
      Assign(creature, 0, "CIdle");
      Assign(creature, 1, "CAct");
      if (c.secondAction) Assign(creature, 2, "CAct2");
      creature.actionPeriodMin = c.min;
      creature.actionPeriodMax = c.max;
      EndPhaseNow(creature);
      // Seeding comes right before the update, so the first draw after it belongs to the new
      // action phase.
      RandomLcgSeed(seed);
      cRandomLcg expected(seed);
      creature.UpdateAnimation(25);
      // The order of these two lines is part of the rule: the period is drawn first, then the
      // slot. With min 300, max 0 and a second action the period is not drawn, so the slot takes
      // the first number.
      const i32 period = c.drawsPeriod ? expected.RandRange(c.min, c.max) : creaturetest::kActionPeriod;
      // The && skips RandInt when there is no second action, just as the creature must draw
      // nothing then. A draw of 50 or more selects slot 2.
      const i32 slot = c.secondAction && expected.RandInt(100) >= 50 ? 2 : 1;
      EXPECT_TRUE(creature.inAction);
      EXPECT_EQ(creature.phaseTimer.period, period);
      EXPECT_EQ(creature.currentAnimation, u32(slot));
      // Equal states catch a surplus draw even when the period and the slot happen to come out
      // right.
      EXPECT_EQ(RandomLcgState(), expected.State()) << "no draw beyond the Part's";
    }
  }
}

TEST(SimpleCreature, PhasesAlternateWithDrawnIdlePeriods) {
  Meadow meadow;
  cSimpleCreature creature;
  Assign(creature, 1, "CAct");
  creature.idlePeriodMin = 1000;
  creature.idlePeriodMax = 3000;
  RandomLcgSeed(99);
  cRandomLcg expected(99);
  creature.PostLoadInit();
  EXPECT_EQ(creature.phaseTimer.period, expected.RandRange(1000, 3000));
  const i32 idle = creature.phaseTimer.period;
  int steps = 0;
  // The cap keeps a phase that never ends from hanging the test. 1000 steps are 25000 ms, far
  // above the longest idle period of 3000.
  while (!creature.inAction && steps < 1000) {
    creature.UpdateAnimation(25);
    ++steps;
  }
  // The phase ends on the first step that reaches the period, so the division rounds up: 1010 ms
  // gives 1034 / 25 = 41 steps, and 1000 ms gives 40.
  EXPECT_EQ(steps, (idle + 24) / 25);
  // With no action range set, the action lasts as long as slot 1. The division drops a remainder,
  // so the count holds for a kActionPeriod that is a multiple of 25.
  for (int i = 0; i < creaturetest::kActionPeriod / 25; ++i) creature.UpdateAnimation(25);
  EXPECT_FALSE(creature.inAction);
  EXPECT_EQ(creature.currentAnimation, 0u);
  // This is the second draw of the same sequence, so it matches only if starting the action drew
  // nothing in between.
  EXPECT_EQ(creature.phaseTimer.period, expected.RandRange(1000, 3000));
}

TEST(SimpleCreature, RecordsDrawAsTheirFormsDo) {
  Meadow meadow;
  cSimpleCreature* loaded = meadow.LoadSection<cSimpleCreature>(
      "Owl", {{"type", "creature"}, {"subType", "simple"}, {"x", "40"}, {"y", "50"}, {"anim1", "CAct"},
              {"idlePeriodMin", "200"}, {"idlePeriodMax", "900"}, {"actionPeriodMin", "10"},
              {"actionPeriodMax", "20"}, {"flipX", "3"}, {"scale", "0"}});
  ASSERT_NE(loaded, nullptr);
  // The flag takes 3 as true, so it need not be exactly 1.
  EXPECT_TRUE(loaded->flipX);
  EXPECT_EQ(loaded->scale, 1.0f);
  EXPECT_FALSE(loaded->Has(Map::ObjectFlags::Operable));

  // The text load has turned scale 0 into 1.0. Putting 0 back into the object lets the block carry
  // it, which tells the two binary readings below apart.
  loaded->scale = 0.0f;
  const std::string block = creaturetest::BlockOf(*loaded);
  RandomLcgSeed(5);
  cSimpleCreature fromBinary;
  bool atEnd = false;
  ASSERT_TRUE(creaturetest::LoadBlock(fromBinary, block, &atEnd));
  EXPECT_TRUE(atEnd);
  EXPECT_EQ(RandomLcgState(), cRandomLcg(5).State()) << "the binary load draws nothing";
  // The timer is still finished, so loading the block has not started an idle phase.
  // ReadBinaryFields below does start one.
  EXPECT_TRUE(fromBinary.phaseTimer.Has(kTimerFinished));
  EXPECT_EQ(fromBinary.scale, 0.0f) << "kept as stored";
  EXPECT_EQ(std::vector<i32>({fromBinary.idlePeriodMin, fromBinary.idlePeriodMax, fromBinary.actionPeriodMin,
                              fromBinary.actionPeriodMax}),
            std::vector<i32>({200, 900, 10, 20}));

  // A holder's fields: scale 0 reads 1.0 and an idle phase starts.
  cSimpleCreature body;
  cBinaryStream s;
  const std::string fields = maptest::WrittenBy([&](cBinaryStream& w) { loaded->WriteBinaryFields(w); });
  s.SetData(fields.data(), u32(fields.size()));
  // No new seeding is needed: the block load left the global generator at the state of seed 5, so
  // the first idle draw below matches a fresh generator.
  cRandomLcg expected(5);
  ASSERT_TRUE(body.ReadBinaryFields(s));
  EXPECT_EQ(body.scale, 1.0f);
  EXPECT_EQ(body.phaseTimer.period, expected.RandRange(200, 900));
  EXPECT_FALSE(body.phaseTimer.Has(kTimerFinished));

  // A record cut inside the six values fails.
  cSimpleCreature cut;
  EXPECT_FALSE(creaturetest::LoadBlock(cut, block.substr(0, block.size() - 3)));
}

TEST(SlidingPenguin, WaitsActsSlidesTwoCurvesAndHides) {
  Meadow meadow;
  // The idle period of 100000 ms cannot end within the steps taken here, so the action seen below
  // is caused by the slide timer and not by the ordinary change of phases.
  cSlidingPenguin* penguin = meadow.LoadSection<cSlidingPenguin>(
      "Pingu", {{"type", "creature"}, {"subType", "slidingPenguin"}, {"x", "10"}, {"y", "10"},
                {"anim0", "CIdle"}, {"anim1", "CAct"}, {"anim3", "CSlide"}, {"idlePeriodMin", "100000"},
                {"idlePeriodMax", "100000"}, {"actionPeriodMin", "300"}, {"actionPeriodMax", "300"},
                {"pathLen", "5"}, {"path0x", "0"}, {"path0y", "0"}, {"path1x", "100"}, {"path1y", "0"},
                {"path2x", "100"}, {"path2y", "100"}, {"path3x", "100"}, {"path3y", "200"}, {"path4x", "0"},
                {"path4y", "200"}});
  ASSERT_NE(penguin, nullptr);
  ASSERT_EQ(penguin->path.Count(), 5);
  const i32 wait = penguin->slideTimer.period;
  EXPECT_GE(wait, 5000);
  EXPECT_LE(wait, 6500);
  int steps = 0;
  // 400 steps are 10000 ms, enough for the longest wait of 6500 ms, which takes 260 steps.
  while (!penguin->slideDue && steps < 400) {
    meadow.Step();
    ++steps;
  }
  EXPECT_EQ(steps, (wait + 24) / 25);
  EXPECT_TRUE(penguin->inAction);
  EXPECT_FALSE(penguin->sliding) << "the action comes first";
  steps = 0;
  // slideDue only marks the slide as pending. The action started with it plays out first, and then
  // sliding is set and slot 3 shown.
  while (!penguin->sliding && steps < 400) {
    meadow.Step();
    ++steps;
  }
  EXPECT_EQ(penguin->currentAnimation, 3u);
  // The section gives (0, 0) as the first point. It is replaced by the penguin's own position, so
  // the slide starts without a jump.
  EXPECT_EQ(penguin->path.At(0), (Point{10, 10})) << "the slide starts where the penguin stands";
  steps = 0;
  while (!penguin->Has(Map::ObjectFlags::Hidden) && steps < 400) {
    meadow.Step();
    ++steps;
  }
  // 34 steps are 850 ms for the whole slide, so a change to its speed or to the way it advances
  // shows up here.
  EXPECT_EQ(steps, 34);
  // The last step lands a hair beyond the end of the last curve.
  EXPECT_NEAR(penguin->position.x, 0.0f, 5.0f);
  EXPECT_EQ(penguin->RoundedPosition().y, 200);
  meadow.Step(10);
  EXPECT_TRUE(penguin->Has(Map::ObjectFlags::Hidden));
}

// Down and up both give 0, and a sideways component of -1.5 gives the same angle as -1.
TEST(SlidingPenguin, TurnsAlongItsWay) {
  struct Case {
    const char* what;
    FloatPoint d;
    f32 angle;
  } cases[] = {
      {"down", {0, 1}, 0.0f},  {"up", {0, -1}, 0.0f}, {"right", {1, 0}, 1.5716f},
      {"left", {-1, 0}, -1.57f}, {"beyond 1", {-1.5f, 0}, -1.57f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The tolerance covers half pi, 1.5708, for both signs: it lies about 0.0008 from 1.5716 and
    // from 1.57.
    EXPECT_NEAR(Map::SlideAngle(c.d), c.angle, 0.002f);
  }
}

TEST(SlidingPenguin, PathRecords) {
  Meadow meadow;
  // Above 127 points fails the text form; below 0 is none.
  {
    meadow.WriteMap(creaturetest::Section("Big", {{"type", "creature"}, {"subType", "slidingPenguin"},
                                                  {"pathLen", "128"}}));
    cSlidingPenguin p;
    EXPECT_FALSE(p.LoadIni(buildingtest::Town::kMapFile, "Big"));
  }
  cSlidingPenguin* none = meadow.LoadSection<cSlidingPenguin>(
      "None", {{"type", "creature"}, {"subType", "slidingPenguin"}, {"pathLen", "-3"}});
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->path.Count(), 0);

  cSlidingPenguin three;
  for (i32 i = 0; i < 3; ++i) three.path.Append({i, 2 * i});
  const std::string block = creaturetest::BlockOf(three);
  cSlidingPenguin loaded;
  // A point is put in before the load to show that reading does not clear the path: 1 + 3 points
  // make 4, and the last one read, (2, 4), stands at index 3.
  loaded.path.Append({7, 7});
  bool atEnd = false;
  ASSERT_TRUE(creaturetest::LoadBlock(loaded, block, &atEnd));
  EXPECT_TRUE(atEnd);
  ASSERT_EQ(loaded.path.Count(), 4) << "loads append";
  EXPECT_EQ(loaded.path.At(3), (Point{2, 4}));
  cSlidingPenguin cut;
  EXPECT_FALSE(creaturetest::LoadBlock(cut, block.substr(0, block.size() - 1)));

  // More than the count byte holds: the first 127 written, and the count says so.
  cSlidingPenguin many;
  for (i32 i = 0; i < 130; ++i) many.path.Append({i, i});
  cSlidingPenguin back;
  ASSERT_TRUE(creaturetest::LoadBlock(back, creaturetest::BlockOf(many), &atEnd));
  // Reaching the end shows that the three points above the limit were left out of the block as
  // well, since unread points would otherwise remain behind the counted ones.
  EXPECT_TRUE(atEnd);
  EXPECT_EQ(back.path.Count(), 127);
}

}  // namespace

namespace {

// Four updates of 25 ms add 100 to the clock for each advance per update. Standing gives one
// advance and sliding none, while isAnim adds one more, so the clock reads 100, 200, 0 and 100.
TEST(SlidingPenguin, IsAnimRunsTheClockDuringTheSlideAndTwiceBeforeIt) {
  Meadow meadow;
  struct Case {
    const char* what;
    bool sliding, isAnim;
    i32 clock;
  } cases[] = {
      {"standing", false, false, 100},
      {"standing, animated", false, true, 200},
      {"sliding", true, false, 0},
      {"sliding, animated", true, true, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cSlidingPenguin penguin;
    Assign(penguin, 0, "CIdle");
    Assign(penguin, 3, "CSlide");
    penguin.SetCurrentAnimation(c.sliding ? 3 : 0);
    penguin.sliding = c.sliding;
    penguin.isAnim = c.isAnim;
    // A long phase keeps the idle time from running out during the 100 ms, which would switch the
    // animation whose clock is read below.
    Map::RestartTimer(penguin.phaseTimer, 100000);
    for (int i = 0; i < 4; ++i) penguin.UpdateAnimation(25);
    EXPECT_EQ(penguin.GetAnimation(i32(penguin.currentAnimation)).clock.value, c.clock);
  }
}

}  // namespace
