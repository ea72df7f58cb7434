// The chests: the bonus chest's phases, its diamond drawn 300 ms into the opening and shown
// 500 ms, the score it reports; the quest chest's opening, quest, freed way and its worker.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/util/name_hash.h"
#include "game/core/util/random_lcg.h"
#include "game/map/bonuses/bonus_chest.h"
#include "game/map/bonuses/chest.h"
#include "tests/game/map/bonuses/bonus_world.h"

namespace {

using bonustest::Hoard;
using bonustest::Keys;
using bonustest::Section;
using Map::cBonusChest;
using Map::cChest;

// The opening animation is a parameter because its period decides whether the reveal is reached:
// ChestOpen lasts 1000 ms, ChestOpenShort 200 ms.
std::string ChestSection(const char* open) {
  return Section("Chest", "bonus", "bonusChest",
                 {{"anim0", "ChestIn"}, {"anim1", "ChestReady"}, {"anim2", open}, {"x", "200"}, {"y", "120"}});
}

// Follows a chest through its whole life, counting steps of 25 ms from the collection. With the
// long opening the diamond comes at step 12, the showing at step 40 and the removal at step 60.
// With the short one the showing starts at step 8, before the reveal is due, and the removal comes
// at step 28.
TEST(BonusChest, AppearsOpensShowsItsDiamondAndReportsItsScore) {
  struct Case {
    const char* what;
    const char* open;
    const char* look;
    bool diamond;  // a diamond is chosen and shown
  } cases[] = {
      {"an opening of 1000 ms", "ChestOpen", "DiamondLook", true},
      {"an opening of 200 ms ends before the reveal: no diamond, score 0", "ChestOpenShort", "DiamondLook", false},
      {"an unknown diamond look: no diamond, score 0", "ChestOpen", "NoSuchLook", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Hoard town(c.look);
    town.WriteMap(ChestSection(c.open));
    auto* chest = town.LoadAs<cBonusChest>("Chest");
    ASSERT_NE(chest, nullptr);
    // Copied now because the chest is looked up by id after the map may have dropped it, when the
    // pointer can no longer be read.
    const i32 id = chest->id;
    const i32 openMs = chest->anims[cBonusChest::kOpenSlot].Period();

    // Appearing: inactive for the 300 ms of slot 0, then ready with slot 1.
    EXPECT_EQ(chest->phase, cBonusChest::PhaseAppearing);
    EXPECT_EQ(chest->inactive, 1);
    // Eleven steps make 275 ms, one short of the end of the appearing; the single step after them
    // crosses 300 ms.
    town.Step(bonustest::kAppearMs / 25 - 1);
    EXPECT_EQ(chest->phase, cBonusChest::PhaseAppearing);
    town.Step();
    EXPECT_EQ(chest->phase, cBonusChest::PhaseReady);
    EXPECT_EQ(chest->inactive, 0);
    EXPECT_EQ(chest->currentAnimation, u32(cBonusChest::kReadySlot));

    // Collected: event 71, the opening.
    ASSERT_TRUE(town.Order(*chest));
    ASSERT_GE(town.StepUntilEvent(EventBonusPicked), 0);
    EXPECT_EQ(chest->phase, cBonusChest::PhaseOpening);
    EXPECT_EQ(chest->currentAnimation, u32(cBonusChest::kOpenSlot));
    EXPECT_EQ(chest->inactive, 1);

    // -1 stands for a moment that was not seen, which is the expected result for the reveal in the
    // two cases without a diamond.
    int revealed = -1, shown = -1, reported = -1;
    for (int step = 1; step <= 200 && town.map->FindObject(id) != nullptr; ++step) {
      town.Step();
      // This has to come before the reads below: the step may have removed the chest, and its
      // fields are gone with it.
      if (town.map->FindObject(id) == nullptr) {
        reported = step;
        break;
      }
      if (revealed < 0 && chest->diamond.sprite != nullptr) revealed = step;
      if (shown < 0 && chest->phase == cBonusChest::PhaseShowing) {
        shown = step;
        if (c.diamond) {
          // The fade takes 500 ms from the reveal at 300 ms, so it is complete at about 800 ms,
          // well before the opening ends at 1000 ms.
          EXPECT_NEAR(chest->alphaRamp.current, 255.0f, 0.5f);
        }
      }
    }
    EXPECT_EQ(revealed, c.diamond ? cBonusChest::kRevealMs / 25 : -1);
    EXPECT_EQ(shown, openMs / 25);
    EXPECT_EQ(reported, (openMs + cBonusChest::kShowMs) / 25);
    const std::vector<cGameEvent> scored = town.Events(EventBonusScorePicked);
    ASSERT_EQ(scored.size(), 1u);
    // The position is the chest's own from its section, and the resource is none because the event
    // carries a score.
    EXPECT_EQ((std::vector<i32>{scored[0].objectId, scored[0].secondId, i32(scored[0].type), scored[0].x,
                                scored[0].y, scored[0].resource}),
              (std::vector<i32>{id, -1, i32(HashString("bonus")), 200, 120, ResourceNone}));
    if (c.diamond) {
      // The draw is not seeded here, so the score is held to the range of the seven diamonds
      // instead of one value.
      EXPECT_GE(scored[0].value, 1);
      EXPECT_LE(scored[0].value, 7);
    } else {
      EXPECT_EQ(scored[0].value, 0);
    }
  }
}

// Calls the collection and the choice directly, without a worker, so that the generator can be
// seeded right before the one draw under test.
TEST(BonusChest, TheDiamondIsTheSeventhOfTheNextDrawAndRisesWhileItFadesIn) {
  for (u32 seed : {1u, 77u, 4242u, 123456u, 0xDEADBEEFu}) {
    SCOPED_TRACE(seed);
    Hoard town;
    town.WriteMap(ChestSection("ChestOpen"));
    auto* chest = town.LoadAs<cBonusChest>("Chest");
    ASSERT_NE(chest, nullptr);
    chest->OnCollected();
    // Stops at 275 ms, one step before the chest would choose by itself; a step more and the
    // diamond would already be drawn from an unknown state.
    town.Step(cBonusChest::kRevealMs / 25 - 1);
    RandomLcgSeed(seed);
    cRandomLcg copy(seed);
    // Scales a draw below 32768 to an index from 0 to 6: 16384 * 7 >> 15 is 3, which scores 4, and
    // the largest draw, 32767, gives 6.
    const i32 index = (copy.Next() * 7) >> 15;
    chest->ChooseDiamond();
    EXPECT_EQ(chest->diamondScore, index + 1);  // the test's diamonds score 1 to 7
    EXPECT_EQ(chest->diamond.idKey, HashString("DiamondLook"));
    EXPECT_EQ(RandomLcgState(), copy.State());  // one draw
    // Faded in over 500 ms; risen 30 px by the end of the 500 ms shown after the opening.
    EXPECT_FLOAT_EQ(chest->alphaRamp.rate, 0.51f);
    // The opening has 1000 - 275 = 725 ms left, and the showing adds 500, so the rise is spread
    // over 1225 ms.
    EXPECT_EQ(chest->riseRamp.timer.period, bonustest::kOpenMs - (cBonusChest::kRevealMs - 25) + 500);
    // Twenty advances of 25 ms at 0.51 per ms add up to 255, full opacity.
    for (int i = 0; i < 20; ++i) {
      chest->alphaRamp.Advance(25);
      chest->riseRamp.Advance(25);
    }
    EXPECT_NEAR(chest->alphaRamp.current, 255.0f, 0.01f);
    for (int i = 0; i < 100; ++i) chest->alphaRamp.Advance(25);
    EXPECT_NEAR(chest->alphaRamp.current, 255.0f, 0.01f);  // kept at its end
  }
}

// Here slot 1 is the opening and slot 2 the opened look, unlike the bonus chest, which opens with
// slot 2. The obstacle keys make the chest block the way until it is open.
std::string QuestChest(const std::string& name, i32 quest, i32 x, Keys extra = {}) {
  bonustest::Keys keys{{"anim1", "ChestOpen"}, {"anim2", "ChestOpened"}, {"quest", std::to_string(quest)},
                       {"x", std::to_string(x)}, {"y", "120"},          {"isObstacle", "1"},
                       {"obstacleXS", "10"},      {"obstacleYS", "10"}};
  for (const auto& [k, v] : extra) keys[k] = v;
  return Section(name, "bonus", "chest", keys);
}

TEST(QuestChest, OpensAsksForItsQuestFreesTheWayAndReleasesItsWorker) {
  struct Case {
    const char* what;
    i32 quest;
    const char* resource;
    i32 wood;  // the stock afterwards
  } cases[] = {
      {"quest 3", 3, "", 0},
      {"quest 0 opens silently", 0, "", 0},
      {"with wood: the worker brings it home", 5, "Wood", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Hoard town;
    // The empty resource of the first two cases is dropped by Section, so those chests load
    // without a resource key although resourceValue is still written.
    town.WriteMap(QuestChest("Chest", c.quest, 200, {{"resource", c.resource}, {"resourceValue", "2"}}));
    auto* chest = town.LoadAs<cChest>("Chest");
    ASSERT_NE(chest, nullptr);
    // The cells are marked by hand, and the check after it proves that the way is really blocked;
    // otherwise the later check that it is free would pass without meaning. The chest at (200,
    // 120) covers cell (20, 12).
    town.map->SetObstacleCells(chest->id, true);
    ASSERT_EQ(town.finder->CellBlockingId(20, 12), chest->id);
    ASSERT_TRUE(town.Order(*chest));
    // A chest with a resource announces its collection by a different event, so the wait depends
    // on the case.
    ASSERT_GE(town.StepUntilEvent(c.resource[0] != '\0' ? EventBonusResourcePicked : EventBonusPicked), 0);
    EXPECT_EQ(chest->phase, cChest::PhaseOpening);
    EXPECT_EQ(chest->currentAnimation, u32(cChest::kOpeningSlot));
    const i32 worker = chest->record.FirstWorker();
    ASSERT_NE(worker, -1);
    // 39 steps, or 975 ms: the way must still be blocked and the quest unasked until the fortieth
    // step ends the opening.
    town.Step(bonustest::kOpenMs / 25 - 1);
    EXPECT_TRUE(chest->Has(Map::ObjectFlags::Obstacle));
    EXPECT_TRUE(town.Events(EventQuestRequested).empty());
    town.Step();
    const std::vector<cGameEvent> quests = town.Events(EventQuestRequested);
    if (c.quest != 0) {
      ASSERT_EQ(quests.size(), 1u);
      EXPECT_EQ(quests[0].value, c.quest);
    } else {
      EXPECT_TRUE(quests.empty());
    }
    EXPECT_FALSE(chest->Has(Map::ObjectFlags::Obstacle));
    EXPECT_NE(town.finder->CellBlockingId(20, 12), chest->id);
    EXPECT_EQ(chest->currentAnimation, u32(cChest::kOpenedSlot));
    EXPECT_EQ(chest->inactive, 1);
    // The worker waits 100 ms more, then goes home; the chest stays.
    town.Step(3);
    // After 75 ms the same worker is still held; the fourth step completes the 100 ms.
    EXPECT_EQ(chest->record.FirstWorker(), worker);
    town.Step();
    EXPECT_EQ(chest->record.FirstWorker(), -1);
    EXPECT_EQ(chest->record.state, OperationIdle);
    // Ten seconds for the worker to walk home, since the wood reaches the stock after the walk and
    // not at the collection.
    town.Step(400);
    EXPECT_EQ(town.map->FindObject(chest->id), chest);
    EXPECT_EQ(town.store.Amount(ResourceWood), c.wood);
  }
}

}  // namespace
