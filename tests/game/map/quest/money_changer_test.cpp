// The money changer: one exchange from the payment to the goods in stock, a second click refused
// while it runs, the idle slots drawn from the game's generator, a bitten worker refunded, bad
// amounts read as 0 in both forms, and the hint query for shops.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sys/ini.h"
#include "game/core/events/hint_queries.h"
#include "game/core/util/random_lcg.h"
#include "game/map/quest/money_changer.h"
#include "game/map/quest/quest_hooks.h"
#include "game/map/workers/person.h"
#include "tests/game/map/creatures/creature_world.h"

namespace {

using creaturetest::Keys;
using creaturetest::Meadow;
using Map::cMoneyChanger;

// A shop that takes 3 wood and gives 2 stone. The extra keys are written over the defaults, so a
// test names only what it changes.
Keys Shop(Keys extra = {}) {
  Keys keys{{"type", "moneyChanger"}, {"x", "150"},         {"y", "100"},
            {"boundXS", "10"},        {"boundYS", "10"},    {"anim0", "CIdle"},
            {"anim1", "CAct"},        {"anim2", "CAct2"},   {"resource", "Stone"},
            {"resourceValue", "2"},   {"Person_Get_Resource_Time", "500"},
            {"Person_Get_Resource_Time_Wood", "3"}, {"childScript", "data/bonus/icons.ini"}};
  for (const auto& [k, v] : extra) keys[k] = v;
  return keys;
}

// The second case clears the resource but leaves resourceValue at 2. The amount must then count as
// 0, and the worker walks home without a bag because there is nothing to carry.
TEST(MoneyChanger, OneExchangeBringsItsGoodsHome) {
  struct Case {
    const char* resource;
    i32 given;
    i32 returnAction;
  } cases[] = {{"Stone", 2, Map::ActionMoveWithBag}, {"", 0, Map::ActionMove}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.resource);
    Meadow meadow;
    meadow.AddRealBarn(1);
    cMoneyChanger* shop = meadow.LoadSection<cMoneyChanger>("Shop", Shop({{"resource", c.resource}}));
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->NeedsBarnWorker());
    EXPECT_TRUE(shop->UsesExchangeHint());
    // Exactly the price of one exchange, so the click below has to bring the wood down to 0.
    meadow.store.Add(ResourceWood, 3, false, {});
    cResourceVector gain, cost;
    EXPECT_TRUE(shop->CanPayOperation(gain, cost));
    EXPECT_EQ(gain.At(ResourceStone), c.given);
    EXPECT_EQ(cost.At(ResourceWood), 3);
    ASSERT_TRUE(shop->OnClick(true));
    EXPECT_EQ((std::vector<i32>{shop->record.walkAction, shop->record.workAction, shop->record.returnAction,
                                shop->record.returnHome}),
              (std::vector<i32>{Map::ActionMoveWithBag, Map::ActionTalk, c.returnAction, 1}));
    EXPECT_EQ(meadow.store.Amount(ResourceWood), 0);
    EXPECT_EQ(shop->RequestOperation(true), Map::RequestRefused) << "the second click";
    Game::gOperationsQueue->Enqueue(shop->id);
    // The event is sent while the exchange is still running, with a place but no object id. The
    // goods are checked only once the record is idle again, when the worker has brought them home.
    ASSERT_GE(meadow.StepUntil([&] { return !meadow.EventsOf(EventShopBuilt).empty(); }), 0);
    const std::vector<cGameEvent> built = meadow.EventsOf(EventShopBuilt);
    EXPECT_EQ((std::vector<i32>{built[0].objectId, built[0].x, built[0].y}), (std::vector<i32>{-1, 150, 100}));
    ASSERT_GE(meadow.StepUntil([&] { return shop->record.state == OperationIdle; }), 0);
    EXPECT_EQ(meadow.store.Amount(ResourceStone), c.given);
    // The price is paid in afresh to show that the shop can be used again, unlike a filled well.
    meadow.store.Add(ResourceWood, 3, false, {});
    EXPECT_TRUE(shop->OnClick(true)) << "ordered again";
  }
}

TEST(MoneyChanger, ABittenWorkerOnTheWayIsRefunded) {
  Meadow meadow;
  meadow.AddRealBarn(1);
  cMoneyChanger* shop = meadow.LoadSection<cMoneyChanger>("Shop", Shop());
  EXPECT_EQ(meadow.events.Count(EventWorkerBitten, shop), 1);
  EXPECT_EQ(meadow.events.Count(EventWorkerRecalled, shop), 1);
  meadow.store.Add(ResourceWood, 3, false, {});
  ASSERT_TRUE(shop->OnClick(true));
  // The click has already taken the 3 wood. Queueing the shop sends the worker out, and the bite
  // has to reach him while he is still walking for the whole price to come back.
  Game::gOperationsQueue->Enqueue(shop->id);
  ASSERT_GE(meadow.StepUntil([&] { return shop->record.state == OperationWalking; }), 0);
  cGameEvent bitten;
  InitGameEvent(bitten, EventWorkerBitten);
  // Only an event that names this record's own worker is meant to cancel the exchange.
  bitten.objectId = shop->record.FirstWorker();
  SendGameEvent(bitten);
  EXPECT_EQ(shop->record.state, OperationIdle);
  EXPECT_EQ(meadow.store.Amount(ResourceWood), 3);
}

TEST(MoneyChanger, TheIdleSlotsFollowTheGamesGenerator) {
  Meadow meadow;
  // The map is written before the generator is seeded, so that the draws counted below start with
  // the loading of the shop.
  meadow.WriteMap(creaturetest::Section("Shop", Shop()));
  RandomLcgSeed(99);
  // A private generator with the same seed repeats the draws of the game's one. It has to be asked
  // in the same order and with the same ranges as the shop asks, or the two part for good.
  cRandomLcg expected(99);
  auto* shop = dynamic_cast<cMoneyChanger*>(meadow.Load("Shop"));
  ASSERT_NE(shop, nullptr);
  const i32 lengths = expected.RandInt(6);
  // Equal states show that loading drew exactly one number, the length of the first idle spell,
  // which is counted in whole idle periods.
  EXPECT_EQ(RandomLcgState(), expected.State());
  EXPECT_EQ(shop->idleTimer.period, lengths * creaturetest::kIdlePeriod);
  EXPECT_EQ(shop->currentAnimation, 0u);
  // Each end of the idle picture draws the short slot; each end of a short slot draws the idle length.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    meadow.StepUntil([&] { return shop->currentAnimation != 0u; });
    // The draw is split at 50: 49 gives slot 1 and 50 gives slot 2. Slot 1 runs for the action
    // period and slot 2 for 900.
    const u32 slot = expected.RandInt(100) < 50 ? 1u : 2u;
    EXPECT_EQ(shop->currentAnimation, slot);
    EXPECT_EQ(shop->idleTimer.period, slot == 1u ? creaturetest::kActionPeriod : 900);
    meadow.StepUntil([&] { return shop->currentAnimation == 0u; });
    EXPECT_EQ(shop->idleTimer.period, expected.RandInt(6) * creaturetest::kIdlePeriod);
    // A round makes two draws, one at each change of picture. A further draw, by the shop or by
    // anything else stepped with it, would leave the states unequal here.
    EXPECT_EQ(RandomLcgState(), expected.State());
  }
}

// Each pair of values goes through the section, the binary block and a saved text section. A
// negative amount reads as 0, and so does an amount without a resource: "" with 4 gives none and
// 0.
TEST(MoneyChanger, BadGoodsReadAsNothingInBothForms) {
  struct Case {
    const char* resource;
    const char* value;
    i32 resourceRead, amountRead;
  } cases[] = {{"Stone", "-3", ResourceStone, 0}, {"Stone", "4", ResourceStone, 4}, {"", "4", ResourceNone, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.resource) + " " + c.value);
    Meadow meadow;
    cMoneyChanger* shop =
        meadow.LoadSection<cMoneyChanger>("Shop", Shop({{"resource", c.resource}, {"resourceValue", c.value}}));
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ((std::vector<i32>{shop->resource, shop->amount}), (std::vector<i32>{c.resourceRead, c.amountRead}));
    std::string block = creaturetest::BlockOf(*shop);
    cMoneyChanger back;
    // Tells whether the reader used up the whole block; bytes left over would mean that writing
    // and reading disagree about the layout.
    bool atEnd = false;
    ASSERT_TRUE(creaturetest::LoadBlock(back, block, &atEnd));
    EXPECT_TRUE(atEnd);
    EXPECT_EQ((std::vector<i32>{back.resource, back.amount}), (std::vector<i32>{c.resourceRead, c.amountRead}));
    // A stored amount below 0 (another writer) reads 0 as well.
    block[block.size() - 1] = '\xFF';
    cMoneyChanger negative;
    ASSERT_TRUE(creaturetest::LoadBlock(negative, block));
    EXPECT_EQ(negative.amount, 0);
    cMoneyChanger cut;
    // Two bytes short, the block ends inside the amount, and loading has to report failure instead
    // of accepting part of a number.
    EXPECT_FALSE(creaturetest::LoadBlock(cut, block.substr(0, block.size() - 2)));
    const std::string saved = meadow.dir.file("saved.ini");
    shop->SaveIni(saved.c_str());
    // Drops the ini data held in memory, so that both the path check and the shop loaded below
    // read what was really saved.
    iniFreeAll();
    EXPECT_STREQ(iniGetString(saved.c_str(), "Shop", "childScript", ""), "data/bonus/icons.ini");
    cMoneyChanger fromText;
    ASSERT_TRUE(fromText.LoadIni(saved.c_str(), "Shop"));
    EXPECT_EQ((std::vector<i32>{fromText.resource, fromText.amount}),
              (std::vector<i32>{c.resourceRead, c.amountRead}));
  }
}

TEST(MoneyChanger, TheHintQueryFindsAShopOfferingTheResource) {
  Meadow meadow;
  Map::InstallQuestHooks();
  cMoneyChanger* shop = meadow.LoadSection<cMoneyChanger>("Shop", Shop());
  // The query is about what the shop gives, not what it takes: stone is its goods, while wood is
  // only its price and has to be answered with false.
  EXPECT_TRUE(Game::HintQueries().moneyChangerOffers(shop, ResourceStone));
  EXPECT_FALSE(Game::HintQueries().moneyChangerOffers(shop, ResourceWood));
  Map::cObject plain;
  EXPECT_FALSE(Game::HintQueries().moneyChangerOffers(&plain, ResourceStone));
  // The hooks are global, so the defaults are restored for the tests that follow.
  Game::HintQueries() = Game::cHintQueries{};
}

}  // namespace
