// The altar well: filled by a worker with water or a bag, it reports its totem's tag, opens the
// way, takes no more clicks and fades its water in over one second; the hint query for dry wells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/events/hint_queries.h"
#include "game/core/util/name_hash.h"
#include "game/map/quest/altar_well.h"
#include "game/map/quest/quest_hooks.h"
#include "game/map/workers/person.h"
#include "tests/game/map/creatures/creature_world.h"

namespace {

using creaturetest::Keys;
using creaturetest::Meadow;
using Map::cAltarWell;

// A section for a well at pixel (150,100), which is path cell (15,10). The cost key picks the
// resource, and its value "1" is the price of one unit; an empty key leaves the price out.
Keys Well(const std::string& costKey) {
  Keys keys{{"type", "altar"},        {"x", "150"},          {"y", "100"},
            {"boundXS", "10"},        {"boundYS", "10"},     {"anim0", "CIdle"},
            {"anim1", "CAct"},        {"anim2", "CAct2"},    {"isObstacle", "1"},
            {"obstacleXS", "15"},     {"obstacleYS", "15"},  {"parentTagStr", "Totem"}, {"supportY", "25"},
            {"Person_Repair_Time", "500"}, {"childScript", "data/bonus/icons.ini"}};
  if (!costKey.empty()) keys[costKey] = "1";
  return keys;
}

TEST(AltarWell, AWorkerFillsItAndTheTotemHearsOfIt) {
  struct Case {
    const char* costKey;
    i32 resource;
    i32 walk;
  } cases[] = {
      {"Person_Repair_Time_Water", ResourceWater, Map::ActionMoveWithWater},
      {"Person_Repair_Time_Wood", ResourceWood, Map::ActionMoveWithBag},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.costKey);
    Meadow meadow;
    meadow.AddRealBarn(1);
    // Sets the global hint queries that are asked below; they are put back to their defaults after
    // the loop so that the next test doesn't inherit them.
    Map::InstallQuestHooks();
    cAltarWell* well = meadow.LoadSection<cAltarWell>("Well", Well(c.costKey));
    ASSERT_NE(well, nullptr);
    // Enters the obstacles in the path grid. The check after the filling, that (15,10) no longer
    // carries the well's id, means something only because the id is there now.
    meadow.map->BlockAllObstacles();
    EXPECT_EQ(meadow.finder->CellBlockingId(15, 10), well->id);
    EXPECT_TRUE(well->NeedsBarnWorker());
    EXPECT_TRUE(well->Has(Map::ObjectFlags::Obstacle));
    EXPECT_EQ(meadow.events.Count(EventWorkerBitten, well), 1);
    EXPECT_TRUE(Game::HintQueries().unfilledAltarWell(well));
    EXPECT_EQ(well->RequestOperation(true), Map::RequestRefused) << "nothing in stock";
    // Exactly the price, so the stock must be back at 0 right after the click, before a worker has
    // set out.
    meadow.store.Add(c.resource, 1, false, {});
    ASSERT_TRUE(well->OnClick(true));
    EXPECT_EQ((std::vector<i32>{well->record.walkAction, well->record.workAction, well->record.returnAction}),
              (std::vector<i32>{c.walk, Map::ActionGather, Map::ActionMove}));
    EXPECT_EQ(meadow.store.Amount(c.resource), 0) << "paid at once";
    // The click has paid and filled in the record; the test itself queues the well so that a
    // worker is sent.
    Game::gOperationsQueue->Enqueue(well->id);
    ASSERT_GE(meadow.StepUntil([&] { return !meadow.EventsOf(EventAltarWellFilled).empty(); }), 0);
    const std::vector<cGameEvent> filled = meadow.EventsOf(EventAltarWellFilled);
    ASSERT_EQ(filled.size(), 1u);
    EXPECT_EQ(filled[0].objectId, well->id);
    EXPECT_EQ(filled[0].secondId, -1);
    // The event carries the hash of parentTagStr, so listeners learn which totem the well belongs
    // to.
    EXPECT_EQ(filled[0].tag, HashString("Totem"));
    EXPECT_EQ((Point{filled[0].x, filled[0].y}), (Point{150, 100}));
    EXPECT_EQ(filled[0].resource, ResourceNone);
    EXPECT_EQ(well->isFilled, 1);
    EXPECT_FALSE(well->Has(Map::ObjectFlags::Obstacle));
    EXPECT_NE(meadow.finder->CellBlockingId(15, 10), well->id) << "the way is open";
    EXPECT_FALSE(Game::HintQueries().unfilledAltarWell(well));
    EXPECT_EQ(well->WaterAlpha(), 0) << "the water starts clear";
    // At 25 ms a step, 20 steps are 500 ms, half of the fade, which puts the alpha near 127. The
    // bounds of 100 and 155 leave room for a few steps either way.
    meadow.Step(20);
    EXPECT_GT(well->WaterAlpha(), 100);
    EXPECT_LT(well->WaterAlpha(), 155);
    meadow.Step(20);
    EXPECT_EQ(well->WaterAlpha(), 255) << "full from 1000 ms on";
    // Another full second passes to show that the alpha stays at 255 and neither wraps round nor
    // starts again.
    meadow.Step(40);
    EXPECT_EQ(well->WaterAlpha(), 255);
    // The price is in stock again, so the refused click can only come from the well being filled.
    meadow.store.Add(c.resource, 1, false, {});
    EXPECT_FALSE(well->OnClick(true)) << "inactive once filled";
    EXPECT_EQ(meadow.map->FindObject(well->id), well) << "the well stays";
  }
  Game::HintQueries() = Game::cHintQueries{};
}

// The query takes a plain object pointer, so it has to answer false both for an object of another
// class and for null.
TEST(AltarWell, TheHintQueryAnswersOnlyForWells) {
  Meadow meadow;
  Map::InstallQuestHooks();
  Map::cObject plain;
  EXPECT_FALSE(Game::HintQueries().unfilledAltarWell(&plain));
  EXPECT_FALSE(Game::HintQueries().unfilledAltarWell(nullptr));
  Game::HintQueries() = Game::cHintQueries{};
}

}  // namespace
