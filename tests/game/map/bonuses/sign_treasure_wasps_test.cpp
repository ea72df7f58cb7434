// The harvest option, the treasure and the wasp flock: what each does when collected, its
// looks while it lasts, its removal, and the hint query of the harvest option.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/core/events/hint_queries.h"
#include "game/core/util/random_lcg.h"
#include "game/map/bonuses/bonus_hooks.h"
#include "game/map/bonuses/harvest_option.h"
#include "game/map/bonuses/treasure.h"
#include "game/map/bonuses/wasp_flock.h"
#include "tests/game/map/bonuses/bonus_world.h"

namespace {

using bonustest::Hoard;
using bonustest::Section;
using Map::cHarvestOptionBonus;
using Map::cTreasure;
using Map::cWaspFlock;

// The three cases share one path. A known name unlocks its resource and asks for quest 4; an empty
// or unknown name loads as none, and the collection then changes nothing in the store. The sign
// goes inactive but stays in the map in all of them.
TEST(HarvestOption, UnlocksItsResourceOpensQuestFourAndStaysInactive) {
  struct Case {
    const char* what;
    const char* option;
    i32 unlocked;
  } cases[] = {
      {"stone", "Stone", ResourceStone},
      {"no resource: nothing unlocked, no event", "", ResourceNone},
      {"an unknown name is none", "Gold", ResourceNone},
  };
  // The hint queries are global and the hooks change them, so they are copied here and put back
  // after the last case for the tests that follow.
  const Game::cHintQueries saved = Game::HintQueries();
  Map::InstallBonusHooks();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Hoard town;
    // The town opens every resource, so Stone is locked again; without this the unlocking could
    // not be seen.
    town.store.SetHarvestAllowed(ResourceStone, false);
    town.WriteMap(Section("Sign", "bonus", "harvestOption",
                          {{"harvestOption", c.option}, {"anim0", "SignPost"}, {"anim1", "SignBoard"}}) +
                  Section("Rock", "bonus", "stone", {{"resource", "Stone"}, {"resourceValue", "1"}, {"x", "250"}}));
    auto* sign = town.LoadAs<cHarvestOptionBonus>("Sign");
    // A plain stone bonus that names a resource but is no harvest option: the query has to answer
    // none for it.
    Map::cObject* rock = town.Load("Rock");
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->harvestOption, c.unlocked);
    EXPECT_EQ(Game::HintQueries().harvestOptionResource(sign), c.unlocked);
    EXPECT_EQ(Game::HintQueries().harvestOptionResource(rock), ResourceNone);
    EXPECT_EQ(sign->attachedEffect, nullptr);  // no appearing effect
    Map::cFrameSize size;
    sign->GetFrameSize(size);
    // The size comes from slot 1, the board, and not from the post in slot 0. If the board has no
    // sprite, the expected name is null.
    EXPECT_EQ(size.spriteName, sign->anims[1].sprite != nullptr ? Map::FrameSizeOf(sign->anims[1].sprite).spriteName
                                                                : nullptr);
    ASSERT_TRUE(town.Order(*sign));
    ASSERT_GE(town.StepUntilEvent(EventBonusPicked), 0);
    const std::vector<cGameEvent> quests = town.Events(EventQuestRequested);
    if (c.unlocked != ResourceNone) {
      ASSERT_EQ(quests.size(), 1u);
      EXPECT_EQ(quests[0].value, 4);
      EXPECT_TRUE(town.store.HarvestAllowed(ResourceStone));
    } else {
      EXPECT_TRUE(quests.empty());
      // Still locked: the collection of a sign without a resource must not open Stone by accident.
      EXPECT_FALSE(town.store.HarvestAllowed(ResourceStone));
    }
    EXPECT_EQ(sign->inactive, 1);
    // 2500 ms pass to show that no delayed removal follows the collection.
    town.Step(100);
    EXPECT_EQ(town.map->FindObject(sign->id), sign);
  }
  Game::HintQueries() = saved;
}

// The ramp holds an angle that runs from 0 to 6.28 in 80 steps of 25 ms, about 0.0785 a step. It
// reads 3.14 after 40 steps, is one step short of the full turn after 79, and starts over at the
// eightieth.
TEST(HarvestOption, BobsTwoPixelsOnATwoSecondCycle) {
  Hoard town;
  town.WriteMap(Section("Sign", "bonus", "harvestOption", {{"anim0", "SignPost"}, {"anim1", "SignBoard"}}));
  auto* sign = town.LoadAs<cHarvestOptionBonus>("Sign");
  ASSERT_NE(sign, nullptr);
  EXPECT_EQ(sign->bobAmplitude, 2.0f);
  town.Step(40);
  EXPECT_NEAR(sign->bobRamp.current, 3.14f, 0.01f);
  town.Step(39);
  EXPECT_NEAR(sign->bobRamp.current, 6.28f - 0.0785f, 0.01f);
  town.Step();
  EXPECT_NEAR(sign->bobRamp.current, 0.0f, 0.001f);  // started over
}

// The treasure is removed by its fade and not by a life timer. Both cases take the same 80 steps,
// which shows that the quest event has no part in the removal.
TEST(Treasure, RisesFromMinus20ToMinus40FadesIn2000MsAndGoes) {
  struct Case {
    const char* what;
    i32 quest;
  } cases[] = {{"quest 6", 6}, {"quest 0: no event, the same rise", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Hoard town;
    town.WriteMap(Section("Box", "bonus", "treasure",
                          {{"quest", std::to_string(c.quest)},
                           {"anim0", "TreasureBox"},
                           {"anim1", "TreasureLid"},
                           {"anim2", "TreasureGlow"},
                           {"lifeTime", "1000"}}));
    auto* box = town.LoadAs<cTreasure>("Box");
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->fx);
    EXPECT_EQ(box->attachedEffect, nullptr);
    ASSERT_TRUE(town.Order(*box));
    ASSERT_GE(town.StepUntilEvent(EventBonusPicked), 0);  // no life timer: still there after 1000 ms
    const std::vector<cGameEvent> quests = town.Events(EventQuestRequested);
    ASSERT_EQ(quests.size(), c.quest != 0 ? 1u : 0u);
    if (c.quest != 0) {
      EXPECT_EQ(quests[0].value, c.quest);
    }
    EXPECT_EQ(box->collected, 1);
    // Full opacity lost over the whole fade: 255 / 2000 ms is 0.1275 per ms.
    EXPECT_FLOAT_EQ(box->fadeRamp.rate, -0.1275f);
    std::vector<i32> lifts;
    int steps = 0;
    // The loop below looks the box up by id and reads its lift on steps when it is known to be
    // there still.
    const i32 id = box->id;  // box is gone once the map drops it
    while (town.map->FindObject(id) != nullptr && steps < 200) {
      town.Step();
      ++steps;
      // Samples the first step, the middle and the last step before the removal. On step 80 the
      // box is already gone, so step 79 is the latest that can be read.
      if (steps == 1 || steps == 40 || steps == 79) lifts.push_back(box->animDeltas[cTreasure::kLidSlot].y);
    }
    EXPECT_EQ(steps, 80);
    ASSERT_EQ(lifts.size(), 3u);
    EXPECT_EQ(lifts[0], -20);
    // The lift follows a quarter of a sine wave, fast at first and slow at the top. Halfway,
    // sin(0.785) * 20 rounds to 14, so the lid stands at -34 and not at the -30 of an even rise.
    EXPECT_EQ(lifts[1], -20 - i32(std::lround(std::sin(1.57 * 40 / 80) * 20)));
    EXPECT_EQ(lifts[2], -40);
  }
}

// Runs once with more wasps than can be shown and once with none. The empty flock must still take
// its draws, scatter and vanish on the same schedule, so the checks on single wasps are skipped
// for it and the timing checks are not.
TEST(WaspFlock, ThirtyOfFortyFiveBuzzInTheBoxScatterOutwardAndGoAfter500Ms) {
  for (i32 amount : {45, 0}) {
    SCOPED_TRACE(amount);
    Hoard town;
    town.WriteMap(Section("Wasps", "creature", "wasps",
                          {{"amount", std::to_string(amount)}, {"anim0", "Wasp"}, {"boundXS", "20"}, {"boundYS", "12"}}));
    // Seeded before the load, because the wasps are placed while the flock loads. The copy repeats
    // the same sequence on its own and leaves the shared generator alone.
    RandomLcgSeed(99);
    cRandomLcg copy(99);
    auto* flock = town.LoadAs<cWaspFlock>("Wasps");
    ASSERT_NE(flock, nullptr);
    EXPECT_EQ(flock->Shown(), amount > 30 ? 30 : amount);
    // Placed from 60 draws, x then y of each wasp in turn.
    for (i32 i = 0; i < cWaspFlock::kMaxWasps; ++i) {
      // The two draws run in the order written, x first; swapping them would compare each wasp
      // with the wrong coordinates.
      const i32 rx = copy.Next(), ry = copy.Next();
      // Maps a draw from 0 to 32767 onto the box: 0 gives -20, 16384 gives 0, and 20 itself is not
      // reached.
      EXPECT_FLOAT_EQ(flock->offsets[i].x, -20.0f + 40.0f * f32(rx) / 32768.0f);
      EXPECT_FLOAT_EQ(flock->offsets[i].y, -12.0f + 24.0f * f32(ry) / 32768.0f);
    }
    // The wasps move during these 50 steps and must not leave the box.
    town.Step(50);
    for (i32 i = 0; i < flock->Shown(); ++i) {
      EXPECT_LE(std::fabs(flock->offsets[i].x), 20.0f);
      EXPECT_LE(std::fabs(flock->offsets[i].y), 12.0f);
    }
    // A wasp at the centre gets no escape and stays; the others fly off at 2 px a step.
    if (amount > 0) flock->offsets[0] = {0.0f, 0.0f};
    // Copied before the scattering, since the offset itself moves with the steps below.
    const FloatPoint second = flock->offsets[1];
    flock->OnCollected();
    EXPECT_TRUE(flock->Scattering());
    if (amount > 0) {
      EXPECT_EQ(flock->velocities[0].x, 0.0f);
      EXPECT_EQ(flock->velocities[0].y, 0.0f);
      // The direction is the offset divided by its length, so the distance from the centre does
      // not affect the speed: an offset of (3, 4) gives (1.2, 1.6). A wasp at the centre has
      // length 0 and no direction, which is why it stays.
      const f32 length = std::sqrt(second.x * second.x + second.y * second.y);
      EXPECT_FLOAT_EQ(flock->velocities[1].x, 2.0f * second.x / length);
      EXPECT_FLOAT_EQ(flock->velocities[1].y, 2.0f * second.y / length);
    }
    town.Step(10);
    if (amount > 0) {
      EXPECT_EQ(flock->offsets[0].x, 0.0f);
      EXPECT_NEAR(flock->offsets[1].x, second.x + 10 * flock->velocities[1].x, 1e-3f);
    }
    const i32 id = flock->id;  // flock is gone once the map drops it
    EXPECT_NE(town.map->FindObject(id), nullptr);
    // Nineteen steps since the collection, 475 ms; the next one reaches 500 ms and removes the
    // flock.
    town.Step(9);
    EXPECT_NE(town.map->FindObject(id), nullptr);
    town.Step();
    EXPECT_EQ(town.map->FindObject(id), nullptr);  // 500 ms
  }
}

// The flock is of type creature, yet it takes a click and a worker comes to it as to a bonus. This
// is the full path, where the test above calls the collection directly.
TEST(WaspFlock, AWorkerClearsItLikeABonus) {
  Hoard town;
  town.WriteMap(Section("Wasps", "creature", "wasps", {{"amount", "12"}, {"anim0", "Wasp"}}));
  auto* flock = town.LoadAs<cWaspFlock>("Wasps");
  ASSERT_NE(flock, nullptr);
  ASSERT_TRUE(town.Order(*flock));
  ASSERT_GE(town.StepUntilEvent(EventBonusPicked), 0);
  EXPECT_TRUE(flock->Scattering());
  // The fade's first 25 ms pass on the step of the collect.
  const i32 id = flock->id;
  // Of the 20 steps of the fade one is already used, so 19 remain.
  EXPECT_EQ(town.StepUntil([&] { return town.map->FindObject(id) == nullptr; }), 19);
}

}  // namespace
