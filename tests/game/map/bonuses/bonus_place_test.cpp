// The bonus place: its drop after each period, the one live bonus it keeps, the event when that
// bonus has gone, the place that drops once, and the drop that makes nothing, tried again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sys/ini.h"
#include "game/core/util/name_hash.h"
#include "game/map/bonuses/bonus.h"
#include "game/map/bonuses/bonus_place.h"
#include "tests/game/map/bonuses/bonus_world.h"

namespace {

using bonustest::Hoard;
using bonustest::Keys;
using Map::cBonus;
using Map::cBonusPlace;

std::string PlaceSection(Keys keys) {
  Keys all{{"type", "bonusPlace"}, {"x", "120"}, {"y", "90"}};
  for (const auto& [k, v] : keys) all[k] = v;
  std::string text = "[Place]\n";
  for (const auto& [k, v] : all) {
    if (!v.empty()) text += k + "=" + v + "\n";
  }
  return text;
}

// The bonuses on the map, as "subType value life" at their points.
std::vector<std::string> Bonuses(const Hoard& town) {
  std::vector<std::string> found;
  for (i32 i = 0; i < town.map->Count(); ++i) {
    const auto* b = dynamic_cast<const cBonus*>(town.map->At(i));
    if (b == nullptr || b->Has(Map::ObjectFlags::RemoveMe)) continue;
    const Point at = b->RoundedPosition();
    found.push_back(std::string(b->subType.Text()) + " " + std::to_string(b->resourceValue) + " " +
                    std::to_string(b->LifeTime()) + " at " + std::to_string(at.x) + "," + std::to_string(at.y));
  }
  return found;
}

TEST(BonusPlace, DropsAfterItsPeriodKeepsOneBonusAndStartsAgainWhenItHasGone) {
  struct Case {
    const char* what;
    Keys keys;
    std::vector<std::string> dropped;  // after the first period
    bool again;                        // the bonus leaves by itself and the place drops anew
  } cases[] = {
      {"Wood 5 every 3 s", {{"resource", "Wood"}, {"resourceValue", "5"}, {"period", "3000"}}, {"wood 5 4000 at 120,90"}, true},
      {"the resource over the score bonus",
       {{"resource", "Wood"}, {"resourceValue", "2"}, {"scoreBonus", "Gem"}, {"period", "3000"}},
       {"wood 2 4000 at 120,90"},
       true},
      {"a score bonus never expires", {{"scoreBonus", "Gem"}, {"period", "3000"}}, {"diamond 0 0 at 120,90"}, false},
      {"neither drops nothing", {{"period", "3000"}}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Hoard town;
    town.WriteMap(PlaceSection(c.keys));
    auto* place = town.LoadAs<cBonusPlace>("Place");
    ASSERT_NE(place, nullptr);
    EXPECT_TRUE(place->Has(Map::ObjectFlags::Hidden));
    town.Step(119);
    EXPECT_TRUE(Bonuses(town).empty());
    town.Step();
    EXPECT_EQ(Bonuses(town), c.dropped);
    // One live bonus: nothing more while it lies there.
    town.Step(120);
    EXPECT_EQ(Bonuses(town), c.dropped);
    EXPECT_TRUE(town.Events(EventBonusPlaceEmptied).empty());
    if (!c.again) continue;
    // Its life of 4000 ms ends 1000 ms later: event 68, and 3000 ms later the next drop. The
    // bonus is first updated on the step of its drop, and goes on a step on which the place,
    // drawn before it, has been updated already.
    EXPECT_EQ(town.StepUntilEvent(EventBonusPlaceEmptied), 39);
    EXPECT_TRUE(Bonuses(town).empty());
    EXPECT_EQ(town.StepUntil([&] { return !Bonuses(town).empty(); }), 119);
    EXPECT_EQ(Bonuses(town), c.dropped);
    EXPECT_EQ(town.map->FindObject(place->id), place);
  }
}

TEST(BonusPlace, APlaceThatDropsOnceLeavesAndItsBonusSendsNoEventWhenGone) {
  Hoard town;
  town.WriteMap(PlaceSection({{"resource", "Wood"}, {"resourceValue", "1"}, {"period", "0"}, {"isOnce", "7"}}));
  auto* place = town.LoadAs<cBonusPlace>("Place");
  ASSERT_NE(place, nullptr);
  EXPECT_EQ(place->isOnce, 1);
  const i32 id = place->id;
  town.Step();  // period 0: the first update drops
  EXPECT_EQ(Bonuses(town), std::vector<std::string>{"wood 1 4000 at 120,90"});
  EXPECT_EQ(town.map->FindObject(id), nullptr);
  town.Step(200);
  EXPECT_TRUE(Bonuses(town).empty());
  EXPECT_TRUE(town.Events(EventBonusPlaceEmptied).empty());
}

TEST(BonusPlace, ADropThatMakesNothingIsTriedAgainEachPeriod) {
  struct Case {
    const char* what;
    Keys keys;
  } cases[] = {
      {"a resource whose section makes no bonus", {{"resource", "Stone"}, {"resourceValue", "1"}}},
      {"a resource without a section", {{"resource", "Grain"}, {"resourceValue", "1"}}},
      {"a score bonus without a section", {{"scoreBonus", "NoSuchBonus"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Hoard town;
    Keys keys = c.keys;
    keys["period"] = "1000";
    town.WriteMap(PlaceSection(keys));
    auto* place = town.LoadAs<cBonusPlace>("Place");
    ASSERT_NE(place, nullptr);
    const i32 objects = town.map->Count();
    for (int period = 0; period < 2; ++period) {
      town.Step(40);
      EXPECT_EQ(place->bonusId, -1);
      EXPECT_FALSE(place->spawnTimer.Has(kTimerFinished));  // running again
      EXPECT_EQ(place->spawnTimer.value, 0);
      EXPECT_EQ(town.map->Count(), objects);
    }
    // Once the section makes a bonus, the next period drops it.
    town.dir.write("data/bonus/bonuses.ini",
                   "[Stone]\ntype=bonus\nsubType=stone\nresource=Stone\nanim0=MBonus\n"
                   "[Grain]\ntype=bonus\nsubType=grain\nresource=Grain\nanim0=MBonus\n"
                   "[NoSuchBonus]\ntype=bonus\nsubType=gem\nscore=5\nanim0=MBonus\n");
    iniFreeAll();
    town.Step(40);
    EXPECT_NE(place->bonusId, -1);
    EXPECT_NE(town.map->FindObject(place->bonusId), nullptr);
  }
}

TEST(BonusPlace, TheRemovalOfAnotherObjectLeavesThePlaceAsItIs) {
  Hoard town;
  town.WriteMap(PlaceSection({{"scoreBonus", "Gem"}, {"period", "500"}}) +
                bonustest::Section("Other", "bonus", "diamond", {{"score", "1"}}));
  auto* place = town.LoadAs<cBonusPlace>("Place");
  Map::cObject* other = town.Load("Other");
  ASSERT_NE(place, nullptr);
  ASSERT_NE(other, nullptr);
  town.Step(20);
  const i32 dropped = place->bonusId;
  ASSERT_GT(dropped, 0);
  town.map->RemoveObject(other->id);
  town.Step(40);
  EXPECT_EQ(place->bonusId, dropped);
  EXPECT_TRUE(town.Events(EventBonusPlaceEmptied).empty());
  town.map->RemoveObject(dropped);
  town.Step();
  EXPECT_EQ(place->bonusId, -1);
  EXPECT_EQ(town.Events(EventBonusPlaceEmptied).size(), 1u);
}

}  // namespace
