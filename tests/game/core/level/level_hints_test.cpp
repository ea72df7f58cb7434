// The hints for refused orders on a small level: producers and bonuses of the missing
// resources, the fog, the blocker of an unreachable object, and the arrow's own request rule
// played by a fake marker.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/core/util/object_type_keys.h"
#include "game/core/economy/resource_names.h"
#include "game/core/economy/resource_store.h"
#include "game/core/util/random_lcg.h"
#include "game/core/economy/resource_vector.h"
#include "game/core/events/event_dispatcher.h"
#include "game/core/events/observer.h"
#include "game/core/level/level_hints.h"
#include "game/core/events/level_hooks.h"
#include "game/core/util/name_hash.h"
#include "game/map/core/map.h"
#include "game/map/core/map_globals.h"
#include "game/map/core/map_object.h"
#include "game/map/bonuses/bonus.h"
#include "game/map/bonuses/bonus_hooks.h"
#include "game/map/bonuses/harvest_option.h"
#include "game/map/buildings/building.h"
#include "game/map/core/subject_object.h"
#include "game/map/fog/fog.h"
#include "game/map/paths/path_finder.h"
#include "game/map/quest/altar_well.h"
#include "game/map/quest/money_changer.h"
#include "game/map/quest/quest_hooks.h"
#include "tests/game/core/level/level_fixture.h"
#include "tests/support/path_test_grid.h"

namespace leveltest {
namespace {

using Map::ObjectFlags::Highlighted;
using Map::ObjectFlags::Obstacle;
using Map::ObjectFlags::Operable;

// The arrow's rule: a first unforced request only arms the object's entry; a repeat, or a
// forced one, shows the arrow.
std::map<i32, bool>& ArmedEntries() {
  // The entries are static and outlive a test; SetUp clears them, since ids start again from 1 on
  // each map and would meet old entries.
  static std::map<i32, bool> armed;
  return armed;
}

bool FakeRequest(Map::cObject* marker, i32 id, bool forced) {
  if (marker->subTypeKey != HashString("objectHintMarker")) return false;
  // Looking up an unknown id creates it as false. Two unforced requests for id 7 thus note "arrow
  // 7 armed", then "arrow 7 shown"; a forced one notes "arrow 7 forced shown" at once and leaves
  // the entry armed too.
  const bool shown = forced || ArmedEntries()[id];
  ArmedEntries()[id] = true;
  Note("arrow " + std::to_string(id) + (forced ? " forced" : "") + (shown ? " shown" : " armed"));
  return shown;
}

class LackingObserver : public Game::cObserver {
public:
  // Notes the resource by its number; wood is 2, hence the "lacking 2" lines below.
  void OnEvent(const cGameEvent& e) override { Note("lacking " + std::to_string(e.resource)); }
};

// An object whose order lacks two workers and, for the subType "wantsWood", five wood.
class Order : public Map::cSubjectObject {
public:
  bool CanPayOperation(cResourceVector& gain, cResourceVector& cost) override {
    // Both results are reset first, so nothing the caller had in them is taken for a gain or a
    // cost.
    gain = cResourceVector{};
    cost = cResourceVector{};
    cost[ResourceWorker] = 2;
    if (subTypeKey == HashString("wantsWood")) cost[ResourceWood] = 5;
    return false;
  }
};

// A building that produces wood.
class Mill : public Map::cBuilding {
public:
  i32 GetProducedResource() override { return ResourceWood; }
};

// A level of 1024 x 768 with a barn at (100, 380) (its entrance 20 px below), a terrain pocket
// around (300, 200), and objects added by the tests.
class Hints : public LevelTest {
protected:
  // The base SetUp goes first because it empties the hook table, which InstallHintHooks fills at
  // the end.
  void SetUp() override {
    LevelTest::SetUp();
    ArmedEntries().clear();
    // A cell is 10 px wide, so 1024 x 768 needs 103 x 77 cells, stored row by row: cell (x, y) is
    // at y * 103 + x.
    std::vector<i32> cells(103 * 77, 0);
    // The four sides close a ring of terrain over cells 27..33 by 17..23. The 5 x 5 cells inside
    // stay free, with (300, 200) in the middle one, but no path leads there from the barn.
    for (i32 x = 27; x <= 33; ++x) {
      cells[size_t(17 * 103 + x)] = CellFlagTerrain;
      cells[size_t(23 * 103 + x)] = CellFlagTerrain;
    }
    for (i32 y = 17; y <= 23; ++y) {
      cells[size_t(y * 103 + 27)] = CellFlagTerrain;
      cells[size_t(y * 103 + 33)] = CellFlagTerrain;
    }
    const std::string bytes = testsupport::PathGridBytes(cells);
    cBinaryStream stream;
    stream.SetData(bytes.data(), u32(bytes.size()));
    finder_.ReadGrid(stream, 1024, 768);
    map_.SetPathFinder(&finder_);
    gLevelMap = &map_;
    gLevelPathFinder = &finder_;
    gEventDispatcher = &dispatcher_;
    dispatcher_.Subscribe(EventResourceLacking, &lacking_);
    // The barn takes id 1 and the marker below id 2, so a test's own objects start at 3. The
    // support point is relative to the barn: the entrance is at (100, 400).
    barn_ = add("building", "barn", {100, 380});
    barn_->supports[0] = {0, 20};
    // FakeRequest accepts this object alone as the arrow's marker; without it no arrow line would
    // be written.
    add("icon", "objectHintMarker", {0, 0});
    Game::cHintQueries& q = Game::HintQueries();
    q = Game::cHintQueries{};
    q.requestArrow = FakeRequest;
    Game::InstallHintHooks();
  }
  void TearDown() override {
    // The map is cleared while the globals still lead to it, the finder and the dispatcher; after
    // that they are nulled, as the members they point to go with the fixture.
    map_.Clear();
    gLevelMap = nullptr;
    gLevelPathFinder = nullptr;
    gEventDispatcher = nullptr;
    // The fog test leaves this pointing at a fog that its own scope has already destroyed.
    Map::gFog = nullptr;
    Game::HintQueries() = Game::cHintQueries{};
    LevelTest::TearDown();
  }
  template <class T = Map::cObject>
  T* add(const char* type, const char* subType, Point at) {
    // The object is handed to the map and the tests keep a borrowed pointer. Ids follow the order
    // of adding, without gaps, and one test relies on that.
    auto* o = new T;
    o->id = map_.Count() + 1;
    o->typeKey = HashString(type);
    o->subTypeKey = HashString(subType);
    o->type.Append(type);
    o->subType.Append(subType);
    o->position = {f32(at.x), f32(at.y)};
    o->boundXS = 10;
    o->boundYS = 10;
    o->SetFlag(Operable, true);
    map_.AddObject(o);
    return o;
  }
  // A bonus of the resource named by its subType ("wood" or "stone"), produced by the owner.
  Map::cBonus* bonus(const char* subType, Point at, i32 owner = -1) {
    auto* b = add<Map::cBonus>("bonus", subType, at);
    // Any subType other than "wood" gives stone.
    b->resource = std::string(subType) == "wood" ? ResourceWood : ResourceStone;
    b->producerId = owner;
    return b;
  }
  // A rock whose obstacle is the rectangle [left, right) x [top, bottom), standing at its centre
  // or, given, at another point.
  Map::cObject* rock(i32 left, i32 top, i32 right, i32 bottom, Point at = {-1, -1}) {
    const Point centre{(left + right) / 2, (top + bottom) / 2};
    // A negative x means that no point was given, so a rock cannot be placed left of the map.
    if (at.x < 0) at = centre;
    Map::cObject* r = add("simple", "rock", at);
    // The obstacle is stored as an offset from the object plus half sizes. The rectangle 460..470
    // by 350..450 for a rock at (300, 200) has its centre at (465, 400), so the offset is (165,
    // 200) and the half sizes are 5 and 50.
    r->obstacleX = centre.x - at.x;
    r->obstacleY = centre.y - at.y;
    r->obstacleXS = (right - left) / 2;
    r->obstacleYS = (bottom - top) / 2;
    r->SetFlag(Obstacle, true);
    // Marked last, because the cells follow from the obstacle fields and the flag set above.
    map_.SetObstacleCells(r->id, true);
    return r;
  }
  // The event as the model's hook receives it.
  static void refuse(i32 id, i32 objectId) {
    cGameEvent e;
    // The event is initialised before the object id is put in. It then goes straight to the hint
    // hook, not through the dispatcher.
    InitGameEvent(e, id);
    e.objectId = objectId;
    Game::LevelHooks().hints.show(e);
  }
  // Closes a frame 80 px wide and 10 px thick around the object. The left and right rocks fit
  // exactly between the top and bottom ones, so no gap is left for a path. It adds four objects
  // and so uses four ids.
  void walledOff(Map::cObject* object) {
    const Point p = object->RoundedPosition();
    rock(p.x - 40, p.y - 40, p.x + 40, p.y - 30);
    rock(p.x - 40, p.y + 30, p.x + 40, p.y + 40);
    rock(p.x - 40, p.y - 30, p.x - 30, p.y + 30);
    rock(p.x + 30, p.y - 30, p.x + 40, p.y + 30);
  }

  // The map is declared before the finder that holds its address, so it is built first and
  // destroyed last.
  cMap map_;
  cPathFinder finder_{&map_};
  cEventDispatcher dispatcher_;
  LackingObserver lacking_;
  Map::cObject* barn_ = nullptr;
};

using Lines = std::vector<std::string>;

// The distance counts from the barn, not from the order: near is about 350 px from the barn and
// far about 600, though far is the closer one to the order. The bonus at (150, 380) is nearer than
// both, but a reachable producer goes before any bonus.
TEST_F(Hints, TwoClicksOnAnUnaffordableOrderPointAtTheNearestReachableProducer) {
  Map::cObject* order = add<Order>("building", "wantsWood", {800, 600});
  Map::cObject* walled = add<Mill>("building", "sawMill", {200, 500});
  walledOff(walled);
  Map::cObject* far = add<Mill>("building", "sawMill", {700, 380});
  Map::cObject* near = add<Mill>("building", "sawMill", {450, 380});
  Map::cObject* lying = bonus("wood", {150, 380});
  Map::cObject* stone = bonus("stone", {160, 300});
  refuse(EventOrderUnaffordable, order->id);
  EXPECT_EQ(Journal(), (Lines{"lacking 2", "arrow " + std::to_string(near->id) + " armed"}));
  // The pulse does not ask for a path: the walled mill and the bonus get it too, while the arrow
  // is for one reachable object.
  for (Map::cObject* o : {walled, far, near, lying}) EXPECT_TRUE(o->Has(Highlighted)) << o->id;
  EXPECT_FALSE(stone->Has(Highlighted));
  EXPECT_FALSE(order->Has(Highlighted));
  Journal().clear();
  refuse(EventOrderUnaffordable, order->id);
  EXPECT_EQ(Journal(), (Lines{"lacking 2", "arrow " + std::to_string(near->id) + " shown"}));
}

// From the barn the bonuses are about 456 px (near), 531 px (walled) and 639 px away. The one at
// (700, 600) is closest to the order, which again does not count.
TEST_F(Hints, WithoutAReachableProducerTheNearestReachableBonus) {
  Map::cObject* order = add<Order>("building", "wantsWood", {800, 600});
  walledOff(add<Mill>("building", "sawMill", {200, 500}));
  Map::cObject* walledBonus = bonus("wood", {600, 200});
  walledOff(walledBonus);
  bonus("wood", {700, 600});
  Map::cObject* near = bonus("wood", {500, 600});
  refuse(EventOrderUnaffordable, order->id);
  EXPECT_EQ(Journal(), (Lines{"lacking 2", "arrow " + std::to_string(near->id) + " armed"}));
}

TEST_F(Hints, ABonusOfAProducerLeavesTheProducerOut) {
  Map::cObject* order = add<Order>("building", "wantsWood", {800, 600});
  Map::cObject* mill = add<Mill>("building", "sawMill", {300, 380});
  // The mill is 200 px from the barn and its bonus 600, yet the arrow takes the bonus: the
  // producerId rules the mill out, both as a target and for the pulse.
  Map::cObject* own = bonus("wood", {700, 380}, mill->id);
  refuse(EventOrderUnaffordable, order->id);
  EXPECT_FALSE(mill->Has(Highlighted));
  EXPECT_EQ(Journal(), (Lines{"lacking 2", "arrow " + std::to_string(own->id) + " armed"}));
}

TEST_F(Hints, MissingOnlyWorkersGivesNoHint) {
  // This subType leaves two workers as the whole cost. Workers are not hinted, so there is not
  // even a "lacking" line.
  Map::cObject* order = add<Order>("building", "wantsNothing", {800, 600});
  Map::cObject* mill = add<Mill>("building", "sawMill", {300, 380});
  refuse(EventOrderUnaffordable, order->id);
  EXPECT_EQ(Journal(), Lines{});
  EXPECT_FALSE(mill->Has(Highlighted));
}

TEST_F(Hints, ABonusUnderTheFogIsNeitherPulsedNorPointedAt) {
  balance_.fog = 1;
  // Covers everything from x = 400 on: the bonus at 450 is hidden, the one at 300 and the order at
  // 200 are not.
  Game::LevelHooks().fogCovers = [](Point at) { return at.x >= 400; };
  auto fog = std::make_unique<Map::cFog>();
  // The global borrows the fog, so the local owner has to live until the last hint of the test.
  Map::gFog = fog.get();
  Map::cObject* order = add<Order>("building", "wantsWood", {200, 600});
  Map::cObject* hidden = bonus("wood", {450, 380});
  Map::cObject* seen = bonus("wood", {300, 600});
  refuse(EventOrderUnaffordable, order->id);
  refuse(EventOrderUnaffordable, order->id);
  EXPECT_FALSE(hidden->Has(Highlighted));
  EXPECT_TRUE(seen->Has(Highlighted));
  EXPECT_EQ(Journal(), (Lines{"lacking 2", "arrow " + std::to_string(seen->id) + " armed", "lacking 2",
                              "arrow " + std::to_string(seen->id) + " shown"}));
  Journal().clear();
  // Even a forced request is refused here, before it gets to FakeRequest.
  EXPECT_FALSE(Game::ShowHint(hidden->id, true));
  EXPECT_EQ(Journal(), Lines{}) << "the arrow is not asked for an object under the fog";
}

TEST_F(Hints, AnUpgradeLacksWhatTheStockCannotCover) {
  cResourceStore store;
  gResourceStore = &store;
  // With 5 stone and no wood in stock, an upgrade for 10 wood and 3 stone lacks wood alone. The
  // map has no producer or bonus of wood, so no arrow line follows.
  store.Add(ResourceStone, 5, 0, {0, 0});
  Map::cBuilding* building = add<Map::cBuilding>("building", "barnToUpgrade", {800, 600});
  building->params.costs.At(OperationUpgrade, ResourceWood) = 10;
  building->params.costs.At(OperationUpgrade, ResourceStone) = 3;
  add<Order>("building", "wantsWood", {800, 500});
  refuse(EventUpgradeUnaffordable, building->id);
  // The next id is the Order added right after the building. It is no cBuilding and has no upgrade
  // costs to compare, so this call adds no line.
  refuse(EventUpgradeUnaffordable, building->id + 1);
  // The store is a local, so the global is nulled before the test's scope ends.
  gResourceStore = nullptr;
  EXPECT_EQ(Journal(), Lines{"lacking 2"}) << "covered stone is not hinted; a non-building is passed over";
}

TEST_F(Hints, TheBlockerNearestByBothLegsWithoutTheUnreachableOnes) {
  Map::cObject* target = add("building", "sawMill", {500, 390});
  // The box around the target: an unreachable rock standing in the terrain pocket holds the
  // left side, then the top, the bottom and the right.
  Map::cObject* pocketRock = rock(460, 350, 470, 450, {300, 200});
  // In straight lines from the entrance to the rock and on to the target, the top makes about 407
  // + 35 = 443 px, the bottom 407 + 55 = 463 and the right 435 + 36 = 471. Top and bottom tie on
  // the first leg, so the second one decides.
  Map::cObject* top = rock(470, 350, 540, 360);
  Map::cObject* bottom = rock(470, 440, 540, 450);
  Map::cObject* right = rock(530, 360, 540, 440);
  refuse(EventObjectUnreachable, target->id);
  EXPECT_EQ(Journal(), Lines{"arrow " + std::to_string(top->id) + " armed"});
  EXPECT_TRUE(top->Has(Highlighted));
  for (Map::cObject* o : {pocketRock, bottom, right, target}) EXPECT_FALSE(o->Has(Highlighted)) << o->id;
}

TEST_F(Hints, HarvestOptionsFieldsAndWells) {
  Game::cHintQueries& q = Game::HintQueries();
  // Stands in for the real query: the signs at x = 600 and 700 answer honey, the one at 300
  // another resource. Of the two that match, the arrow gets the one at 600.
  q.harvestOptionResource = [](Map::cObject* o) { return o->position.x > 500 ? i32(ResourceHoney) : 12; };
  q.unfilledAltarWell = [](Map::cObject* o) { return o->position.x != 10; };
  add("bonus", "harvestOption", {300, 100});
  Map::cObject* honey = add("bonus", "harvestOption", {600, 100});
  add("bonus", "harvestOption", {700, 100});
  cGameEvent e;
  InitGameEvent(e, EventBonusClickRefused);
  e.resource = ResourceHoney;
  Game::LevelHooks().hints.show(e);
  // The same event without a resource must add no line, so the journal still holds the single
  // arrow.
  e.resource = kNoResource;
  Game::LevelHooks().hints.show(e);
  EXPECT_EQ(Journal(), Lines{"arrow " + std::to_string(honey->id) + " armed"});
  EXPECT_TRUE(honey->Has(Highlighted));
  Journal().clear();
  Map::cObject* field = add<Map::cSubjectObject>("vegetableField", "", {300, 300});
  Map::cSubjectObject* ordered = add<Map::cSubjectObject>("vegetableField", "", {300, 600});
  ordered->requested = 1;
  // A plain cObject with the field's type but no order state. It is nearer to the barn than the
  // field at (300, 300), and still it is passed over.
  add("vegetableField", "", {300, 400});
  // The event names no object, hence -1: the hint looks for a field on the map itself. The first
  // call arms the arrow, the second shows it.
  refuse(EventShamanOrdered, -1);
  refuse(EventShamanOrdered, -1);
  EXPECT_EQ(Journal(), (Lines{"arrow " + std::to_string(field->id) + " armed", "arrow " + std::to_string(field->id) + " shown"}));
  EXPECT_TRUE(field->Has(Highlighted)) << "pulses once the arrow shows it";
  EXPECT_FALSE(ordered->Has(Highlighted));
  Journal().clear();
  // The query above calls the altar at x = 10 filled, which leaves the one at 20. The well's
  // request is forced, so a single event shows the arrow.
  add("altar", "", {10, 700});
  Map::cObject* well = add("altar", "", {20, 700});
  refuse(EventTotemNeedsWells, -1);
  EXPECT_EQ(Journal(), Lines{"arrow " + std::to_string(well->id) + " forced shown"});
}

TEST_F(Hints, AltarWellsArePickedByTheGameGenerator) {
  Game::HintQueries().unfilledAltarWell = [](Map::cObject*) { return true; };
  for (i32 i = 0; i < 5; ++i) add("altar", "", {100 + 100 * i, 700});
  std::map<std::string, i32> picked;
  for (u32 seed = 1; seed <= 40; ++seed) {
    // Each round starts from its own seed and an empty journal, so its single line, which holds
    // the well's id, depends on the seed alone. Forty seeds have to reach all five wells.
    RandomLcgSeed(seed);
    Journal().clear();
    refuse(EventTotemNeedsWells, -1);
    ASSERT_EQ(Journal().size(), 1u);
    ++picked[Journal()[0]];
    EXPECT_NE(RandomLcgState(), seed) << "the shuffle draws from the game's generator";
  }
  EXPECT_EQ(picked.size(), 5u) << "every well can be the one";
}

TEST_F(Hints, TheQuestHooksPointAtADryWellAndAShopOfferingTheMissingResource) {
  // Installed after SetUp, which emptied the queries. The real well and shop queries now answer,
  // while the arrow's request still goes to FakeRequest.
  Map::InstallQuestHooks();
  auto* filled = add<Map::cAltarWell>("altar", "", {200, 700});
  filled->isFilled = 1;
  Map::cObject* dry = add<Map::cAltarWell>("altar", "", {300, 700});
  refuse(EventTotemNeedsWells, -1);
  EXPECT_EQ(Journal(), Lines{"arrow " + std::to_string(dry->id) + " forced shown"});
  Journal().clear();
  Map::cObject* order = add<Order>("building", "wantsWood", {800, 600});
  // The stone shop is 300 px from the barn and the wood shop 500. The nearer one is passed over
  // because it does not offer what the order lacks.
  auto* stoneShop = add<Map::cMoneyChanger>("moneyChanger", "", {400, 380});
  stoneShop->resource = ResourceStone;
  stoneShop->amount = 2;
  auto* woodShop = add<Map::cMoneyChanger>("moneyChanger", "", {600, 380});
  woodShop->resource = ResourceWood;
  woodShop->amount = 2;
  refuse(EventOrderUnaffordable, order->id);
  EXPECT_EQ(Journal(), (Lines{"lacking 2", "arrow " + std::to_string(woodShop->id) + " armed"}));
  EXPECT_TRUE(woodShop->Has(Highlighted));
  EXPECT_FALSE(stoneShop->Has(Highlighted));
}

TEST_F(Hints, ALockedResourcePointsToTheSignThatUnlocksIt) {
  Map::InstallBonusHooks();
  // This sign is nearer to the barn than the stone one but unlocks wood, so the choice has to come
  // from the event's resource and not from the distance.
  add<Map::cHarvestOptionBonus>("bonus", "harvestOption", {300, 100})->harvestOption = ResourceWood;
  auto* stone = add<Map::cHarvestOptionBonus>("bonus", "harvestOption", {600, 100});
  stone->harvestOption = ResourceStone;
  cGameEvent e;
  InitGameEvent(e, EventBonusClickRefused);
  e.resource = ResourceStone;
  Game::LevelHooks().hints.show(e);
  EXPECT_EQ(Journal(), Lines{"arrow " + std::to_string(stone->id) + " armed"});
  EXPECT_TRUE(stone->Has(Highlighted));
}

}  // namespace
}  // namespace leveltest
