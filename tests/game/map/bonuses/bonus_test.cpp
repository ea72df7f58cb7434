// A bonus: its records in both map forms, the collect and what it reports, the score flash,
// the life time, the harvest permission of its resource and the orders it takes.
#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/sys/ini.h"
#include "engine/sys/log.h"
#include "game/core/util/binary_stream.h"
#include "game/core/util/name_hash.h"
#include "game/map/bonuses/bonus.h"
#include "game/map/workers/person.h"
#include "tests/game/map/buildings/building_world.h"
#include "tests/game/map/core/map_fixture.h"

namespace {

using buildingtest::Town;
using Map::cBonus;

using Keys = std::map<std::string, std::string>;

// A bonus section at (200, 120): three wood collected in 500 ms, with keys replaced or added.
std::string BonusSection(const std::string& name, Keys extra = {}) {
  // The defaults a case starts from. The resource keys make it three wood, and the
  // Person_Get_Resource_Time keys set how long the collect takes and, with a resource's name
  // added, what it costs.
  Keys keys{{"type", "bonus"},
            {"subType", "wood"},
            {"x", "200"},
            {"y", "120"},
            {"boundXS", "10"},
            {"boundYS", "10"},
            {"supportY", "20"},
            {"anim0", "MBonus"},
            {"resource", "Wood"},
            {"resourceValue", "3"},
            {"Person_Get_Resource_Time", "500"},
            {"childScript", "data/bonus/icons.ini"}};
  // A key in extra replaces the default of the same name or joins the others; the map keeps one
  // value for each key, so a section never holds a key twice.
  for (const auto& [key, value] : extra) keys[key] = value;
  std::string text = "[" + name + "]\n";
  for (const auto& [key, value] : keys) {
    // An empty value leaves the key out of the section. Thus {"resource", ""} gives a bonus
    // without a resource line, not one with a blank name.
    if (!value.empty()) text += key + "=" + value + "\n";
  }
  return text;
}

// The player's click: the order, queued as the model does when it is taken.
bool Order(Map::cObject& object) {
  // A refused click queues nothing, so callers can assert on the result before they wait for work
  // to start.
  if (!object.OnClick(true)) return false;
  Game::gOperationsQueue->Enqueue(object.id);
  return true;
}

// The order here is the order of the expected fields in the cases below: index 0 is the resource,
// 1 its value, 2 the life time, 3 the score and 4 the collect time.
std::vector<i32> Fields(const cBonus& b) {
  return {b.resource, b.resourceValue, b.LifeTime(), b.score, b.OperationTime(OperationCollect)};
}

// Each bonus goes from the map text to an object, then through the binary record and through a
// saved text, and is compared after each. A missing resource and an unknown one differ on the
// first read: without the resource key the value 9 is dropped to 0, while "Gold" reads as no
// resource but keeps its value 3.
TEST(BonusRecords, BothFormsKeepEveryField) {
  struct Case {
    const char* what;
    Keys keys;
    std::vector<i32> fields;
    const char* soundKey;
  } cases[] = {
      {"resource, life, score and sounds",
       {{"lifeTime", "3000"}, {"score", "50"}, {"soundKey", "BonusWood"}},
       {ResourceWood, 3, 3000, 50, 500},
       "BonusWood"},
      {"no resource", {{"resource", ""}, {"resourceValue", "9"}}, {ResourceNone, 0, 0, 0, 500}, ""},
      {"an unknown resource name", {{"resource", "Gold"}}, {ResourceNone, 3, 0, 0, 500}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Town town;
    town.WriteMap(BonusSection("Log", c.keys));
    cBonus* bonus = town.LoadAs<cBonus>("Log");
    ASSERT_NE(bonus, nullptr);
    EXPECT_EQ(Fields(*bonus), c.fields);
    EXPECT_STREQ(bonus->soundKey.Text(), c.soundKey);  // kept though the test has no sound file

    const std::string bytes = maptest::WrittenBy([&](cBinaryStream& s) { bonus->SaveBinary(s); });
    // SaveBinary puts the type and subtype words first, each two bytes longer than its characters:
    // 2 + 5 for "bonus" and 2 + 4 for "wood", 13 bytes. LoadBinary expects the stream after them,
    // so the test skips them.
    const size_t words = 2 + std::string("bonus").size() + 2 + std::string("wood").size();
    cBonus fromBinary;
    cBinaryStream s;
    s.SetData(bytes.data() + words, u32(bytes.size() - words));
    ASSERT_TRUE(fromBinary.LoadBinary(s));
    // Nothing may be left over: a field written but not read would pass the comparisons below if
    // it were the last one.
    EXPECT_TRUE(s.AtEnd());
    EXPECT_EQ(Fields(fromBinary), Fields(*bonus));
    EXPECT_STREQ(fromBinary.soundKey.Text(), c.soundKey);

    const std::string saved = town.dir.file("saved.ini");
    bonus->SaveIni(saved.c_str());
    // Drops the ini files held in memory, so that the reads below see what was just saved.
    iniFreeAll();
    // The resource keys are written only for a resource.
    EXPECT_EQ(std::string(iniGetString(saved.c_str(), "Log", "resource", "missing")),
              c.fields[0] == ResourceNone ? "missing" : "Wood");
    EXPECT_STREQ(iniGetString(saved.c_str(), "Log", "childScript", ""), "data/bonus/icons.ini");
    cBonus fromText;
    ASSERT_TRUE(fromText.LoadIni(saved.c_str(), "Log"));
    // Text does not give back a value without a resource. For "Gold" the 3 held in memory is not
    // written, so it reads back as 0, while life, score and collect time survive.
    EXPECT_EQ(Fields(fromText), c.fields[0] == ResourceNone ? (std::vector<i32>{ResourceNone, 0, c.fields[2],
                                                                               c.fields[3], c.fields[4]})
                                                            : Fields(*bonus));
    EXPECT_STREQ(fromText.soundKey.Text(), c.soundKey);
  }
  // A bonus that loaded nothing still names this script. The record is a length byte, 0x14 for the
  // 20 characters, then the text and a zero. The length stands in its own literal because a hex
  // escape would also swallow the "da" of "data".
  EXPECT_EQ(maptest::WrittenBy([](cBinaryStream& s) { cBonus().SaveChildScript(s); }),
            std::string("\x14") + "data/bonus/icons.ini" + '\0');
}

// In a child in its own folder (its gerr.log there): each stored resource as read, one bit per
// value read otherwise than expected; bit 6 when a record cut inside the block loads.
int ReadStoredResources(void*) {
  // The log has to be open in the child, since the parent counts the lines written to it.
  logOpen();
  struct Case {
    u32 stored;
    i32 read;
  } cases[] = {{0, ResourceWorker}, {11, ResourceFur}, {12, ResourceNone}, {13, ResourceNone}, {0xFFFFFFFF, ResourceNone}};
  Town town;
  town.WriteMap(BonusSection("Log"));
  cBonus* bonus = town.LoadAs<cBonus>("Log");
  // 255 can't be mistaken for a mask of wrong values: bits 0 to 4 and bit 6 together give at most
  // 95.
  if (bonus == nullptr) return 255;
  const std::string bytes = maptest::WrittenBy([&](cBinaryStream& s) { bonus->SaveBinary(s); });
  const size_t words = 2 + std::string("bonus").size() + 2 + std::string("wood").size();
  // resource, resourceValue, lifeTime, score and the empty sound key end the record.
  const size_t at = bytes.size() - 17;
  // The 17 bytes are four words of four bytes and one byte for the empty sound key, so this is
  // where the resource starts. A non-empty sound key in the section would shift it.
  int wrong = 0;
  for (int i = 0; i < int(std::size(cases)); ++i) {
    std::string changed = bytes;
    // Four bytes replace four, so the rest of the record stays where it was.
    changed.replace(at, 4, maptest::Bytes().U32(cases[i].stored).str());
    cBonus read;
    cBinaryStream s;
    s.SetData(changed.data() + words, u32(changed.size() - words));
    // A bad resource must not fail the load: the record still has to be accepted, with the
    // resource read as none.
    if (!read.LoadBinary(s) || read.resource != cases[i].read) wrong |= 1 << i;
  }
  cBonus cut;
  cBinaryStream s;
  // Three bytes less leave 14 of the last 17: resource, value and life time whole, and two bytes
  // of the score. The load must refuse this.
  s.SetData(bytes.data() + words, u32(bytes.size() - words - 3));
  if (cut.LoadBinary(s)) wrong |= 1 << 6;
  return wrong;
}

TEST(BonusRecords, AStoredResourceOutsideTheTwelveReadsAsNone) {
  testsupport::TempDir dir;
  // The child returns its mask of wrong values, so 0 means that each case read as expected and the
  // cut record was refused.
  EXPECT_EQ(maptest::InChild(dir.path(), ReadStoredResources, nullptr), 0);
  // The stored 12 is the regular value for no resource and is read without a log line; only values
  // above it are reported.
  EXPECT_EQ(maptest::LogLinesWith(dir.path(), "Log: resource"), 2);  // 13 and 0xFFFFFFFF
}

TEST(BonusCollect, TheFinishedCollectReportsWhatWasTakenAndTheBonusGoes) {
  struct Case {
    const char* what;
    Keys keys;
    i32 event;
    i32 wood;           // the stock afterwards
    bool flash;         // the score flash plays before the removal
  } cases[] = {
      {"a resource", {}, EventBonusResourcePicked, 3, false},
      {"a score", {{"resource", ""}, {"score", "40"}}, EventBonusScorePicked, 0, true},
      {"both: the resource's event, then the flash", {{"score", "40"}}, EventBonusResourcePicked, 3, true},
      {"neither", {{"resource", ""}}, EventBonusPicked, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Town town;
    // The barn is there before the order, as the collect needs a worker to be carried out.
    town.AddRealBarn(1);
    town.WriteMap(BonusSection("Log", c.keys));
    cBonus* bonus = town.LoadAs<cBonus>("Log");
    ASSERT_NE(bonus, nullptr);
    const i32 id = bonus->id;
    EXPECT_EQ(bonus->anims[cBonus::kScoreFlashSlot].idKey, HashString("BonusEffectADD"));
    ASSERT_TRUE(Order(*bonus));
    // StepUntil gives the number of steps taken, or a negative number when the condition was not
    // met within its limit.
    ASSERT_GE(town.StepUntil([&] { return !town.Events(EventWorkStarted).empty(); }), 0);
    town.ClearEvents();
    ASSERT_GE(town.StepUntil([&] { return !town.Events(c.event).empty(); }, 100), 0);
    // Exactly one of the three events may come. With both a resource and a score, the resource's
    // event stands alone and the score shows only in the flash.
    const std::vector<i32> picked = town.EventIds({EventBonusResourcePicked, EventBonusScorePicked, EventBonusPicked});
    EXPECT_EQ(picked, std::vector<i32>{c.event});
    const cGameEvent e = town.Events(c.event)[0];
    const Point at{200, 120};
    EXPECT_EQ((Point{e.x, e.y}), at);
    EXPECT_EQ(e.type, HashString("bonus"));
    if (c.event == EventBonusResourcePicked) {
      EXPECT_EQ((std::vector<i32>{e.objectId, i32(e.tag), i32(e.subType), e.resource, e.amount}),
                (std::vector<i32>{id, i32(HashString("Log")), i32(HashString("wood")), ResourceWood, 3}));
    } else if (c.event == EventBonusScorePicked) {
      // The score event carries the score in value and leaves the tag at 0; its resource is 12,
      // which is none.
      EXPECT_EQ((std::vector<i32>{e.objectId, e.value, i32(e.tag), e.resource}), (std::vector<i32>{id, 40, 0, 12}));
    } else {
      // With nothing gained the event names no object, hence the id -1, but its tag and subtype
      // still tell which bonus it was.
      EXPECT_EQ((std::vector<i32>{e.objectId, i32(e.tag), i32(e.subType), e.resource}),
                (std::vector<i32>{-1, i32(HashString("Log")), i32(HashString("wood")), 12}));
    }
    EXPECT_EQ(town.store.Amount(ResourceWood), c.wood);  // the cargo reached the stock, not the event
    // The removal or the flash shows on the step after the event.
    town.Step();
    if (c.flash) {
      ASSERT_EQ(town.map->FindObject(id), bonus);
      EXPECT_EQ(bonus->isScoreTaken, 1);
      EXPECT_EQ(bonus->inactive, 1);
      EXPECT_EQ(bonus->currentAnimation, u32(cBonus::kScoreFlashSlot));
      EXPECT_EQ(bonus->LifeTime(), 500);  // the flash's length
      // The flash's 500 ms are 20 steps of 25 ms. The bonus is still there 18 steps after the
      // event and gone on the 19th; with the event's own step that makes 20.
      town.Step(17);
      EXPECT_NE(town.map->FindObject(id), nullptr);
      town.Step();
    }
    EXPECT_EQ(town.map->FindObject(id), nullptr);
  }
}

TEST(BonusLife, ABonusWithALifeTimeVanishesUnlessAWorkerIsOnTheWay) {
  struct Case {
    const char* what;
    i32 lifeTime;
    bool order;
    bool loseWorker;
    int gone;  // steps after load until it is removed, 0 never
  } cases[] = {
      {"no life time", 0, false, false, 0},
      {"three seconds", 3000, false, false, 120},
      {"a worker is sent", 3000, true, false, 0},
      // One step of life before the dispatch, the other 119 after the loss.
      {"its worker is bitten on the way: the rest of its life", 3000, true, true, 20 + 119},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A long collect, so that a worker sent works on at the bonus's end of life.
    Town town;
    town.AddRealBarn(1);
    // 9000 ms of work are 360 steps, more than the 200 watched below, so a finished collect can't
    // be what removes the bonus.
    town.WriteMap(BonusSection(
        "Log", {{"lifeTime", std::to_string(c.lifeTime)}, {"x", "280"}, {"y", "160"}, {"Person_Get_Resource_Time", "9000"}}));
    cBonus* bonus = town.LoadAs<cBonus>("Log");
    ASSERT_NE(bonus, nullptr);
    const i32 id = bonus->id;
    int steps = 0;
    if (c.order) {
      ASSERT_TRUE(Order(*bonus));
      town.Step();
      ++steps;
      EXPECT_EQ(bonus->record.state, OperationWalking);
    }
    if (c.loseWorker) {
      town.Step(19);
      steps += 19;
      cGameEvent bitten;
      InitGameEvent(bitten, EventWorkerBitten);
      // The event names the worker, so its id is taken while the record still holds it. Losing the
      // worker puts the record back to idle at once, within the send, and the life time runs on.
      bitten.objectId = bonus->record.FirstWorker();
      SendGameEvent(bitten);
      EXPECT_EQ(bonus->record.state, OperationIdle);
    }
    const int removed = town.StepUntil([&] { return town.map->FindObject(id) == nullptr; }, 200);
    if (c.gone == 0) {
      EXPECT_LT(removed, 0);
    } else {
      // The wait counts only its own steps, so those spent on the order and the walk are added: 20
      // + 119 for the bitten worker.
      EXPECT_EQ(removed + steps, c.gone);
    }
  }
}

TEST(BonusHarvest, ALockedResourceRefusesTheClickAndPointsToItsOption) {
  struct Case {
    const char* what;
    bool store;
    bool allowed;
    i32 resource;
    i32 status;
    bool taken;
  } cases[] = {
      {"allowed", true, true, ResourceWood, Map::StatusFree, true},
      {"locked", true, false, ResourceWood, Map::StatusRefused, false},
      {"no resource is never locked", true, false, ResourceNone, Map::StatusFree, true},
      {"no store", false, true, ResourceWood, Map::StatusRefused, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Town town;
    town.AddRealBarn(1);
    town.WriteMap(BonusSection("Log", {{"resource", c.resource == ResourceNone ? "" : "Wood"}}));
    cBonus* bonus = town.LoadAs<cBonus>("Log");
    ASSERT_NE(bonus, nullptr);
    town.store.SetHarvestAllowed(ResourceWood, c.allowed);
    cResourceStore* store = gResourceStore;
    // Without a store the permission can't be looked up, and a bonus with a resource then counts
    // as locked even though the case allows it.
    if (!c.store) gResourceStore = nullptr;
    EXPECT_EQ(bonus->IsHarvestAllowed(), c.taken);
    EXPECT_EQ(bonus->GetOperationStatus(), c.status);
    town.ClearEvents();
    EXPECT_EQ(bonus->OnClick(true), c.taken);
    const std::vector<cGameEvent> refused = town.Events(EventBonusClickRefused);
    if (c.taken) {
      EXPECT_TRUE(refused.empty());
      EXPECT_STREQ(bonus->GetOperationHint(), "");
    } else {
      ASSERT_EQ(refused.size(), 1u);
      EXPECT_EQ(refused[0].resource, ResourceWood);
      // A refused click still leaves the bonus requested, which is why the hint appears here;
      // SetRequested(false) clears it again.
      EXPECT_EQ(bonus->CurrentSign(), Map::SignShown::No);
      EXPECT_EQ(bonus->record.state, OperationIdle);
      EXPECT_STREQ(bonus->GetOperationHint(), "#OBJECT_HINT_CANT_HARVERST");  // while requested
      EXPECT_EQ(bonus->RequestOperation(true), Map::RequestRefused);
      bonus->SetRequested(false);
      EXPECT_STREQ(bonus->GetOperationHint(), "");
    }
    gResourceStore = store;
  }
}

TEST(BonusOrders, TheRequestSetsTheWorkersRowsByResourceAndPaysTheCollect) {
  struct Case {
    const char* what;
    const char* resource;
    bool busy, commit;
    i32 stone;  // the stock; the collect costs one stone
    i32 result;
    std::vector<i32> actions;  // walk there, work, walk home
  } cases[] = {
      {"wood", "Wood", false, true, 1, Map::RequestAccepted, {Map::ActionMove, Map::ActionGather, Map::ActionMoveWithBag}},
      {"water", "Water", false, true, 1, Map::RequestAccepted, {Map::ActionMove, Map::ActionGather, Map::ActionMoveWithWater}},
      {"a worker", "Worker", false, true, 1, Map::RequestAccepted, {Map::ActionMove, Map::ActionGather, Map::ActionStay}},
      {"clothes", "Clothes", false, true, 1, Map::RequestAccepted, {Map::ActionMove, Map::ActionGather, Map::ActionMove}},
      {"nothing", "", false, true, 1, Map::RequestAccepted, {Map::ActionMove, Map::ActionGather, Map::ActionMove}},
      {"already collected", "Wood", true, true, 1, Map::RequestRefused, {}},
      {"not committed", "Wood", false, false, 1, Map::RequestNothingToDo, {}},
      {"unaffordable", "Wood", false, true, 0, Map::RequestRefused, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Town town;
    town.WriteMap(BonusSection("Log", {{"resource", c.resource}, {"Person_Get_Resource_Time_Stone", "1"}}));
    cBonus* bonus = town.LoadAs<cBonus>("Log");
    ASSERT_NE(bonus, nullptr);
    // Lifts the harvest lock for each resource, so that a refusal below comes from the busy record
    // or the missing stone.
    for (i32 r = 0; r < kResourceCount; ++r) town.store.SetHarvestAllowed(r, true);
    town.store.Add(ResourceStone, c.stone, false, {});
    if (c.busy) bonus->record.state = OperationWorking;
    EXPECT_EQ(bonus->RequestOperation(c.commit), c.result);
    if (c.result != Map::RequestAccepted) {
      // A request that is refused or not committed must leave the stock untouched.
      EXPECT_EQ(town.store.Amount(ResourceStone), c.stone);
      continue;
    }
    EXPECT_EQ(bonus->record.type, OperationCollect);
    EXPECT_EQ(bonus->record.state, OperationRequested);
    EXPECT_EQ((std::vector<i32>{bonus->record.walkAction, bonus->record.workAction, bonus->record.returnAction}),
              c.actions);
    // The stone is paid when the request is accepted, before a worker has set out.
    EXPECT_EQ(town.store.Amount(ResourceStone), 0);
  }
}

TEST(BonusOrders, TheCostRowsShowTheYieldAndWhatTheStockLacks) {
  Town town;
  town.WriteMap(BonusSection("Log", {{"Person_Get_Resource_Time_Stone", "2"}}));
  cBonus* bonus = town.LoadAs<cBonus>("Log");
  ASSERT_NE(bonus, nullptr);
  town.store.Add(ResourceStone, 1, false, {});
  cResourceVector gain;
  cResourceVector cost;
  // The call fills both vectors afresh even when it answers no. Before a request the cost is the
  // full price of 2, with 1 in stock; once requested, it is what is lacking, 2 - 1 = 1.
  EXPECT_FALSE(bonus->CanPayOperation(gain, cost));
  EXPECT_EQ((std::vector<i32>{gain.At(ResourceWood), cost.At(ResourceStone)}), (std::vector<i32>{3, 2}));
  bonus->SetRequested(true);
  EXPECT_FALSE(bonus->CanPayOperation(gain, cost));
  EXPECT_EQ(cost.At(ResourceStone), 1);  // the shortfall
  town.store.Add(ResourceStone, 1, false, {});
  EXPECT_TRUE(bonus->CanPayOperation(gain, cost));
}

TEST(BonusCollect, ASecondClickWhileTheCollectRunsIsRefused) {
  Town town;
  town.AddRealBarn(2);
  town.WriteMap(BonusSection("Log"));
  cBonus* bonus = town.LoadAs<cBonus>("Log");
  ASSERT_NE(bonus, nullptr);
  ASSERT_TRUE(Order(*bonus));
  // Waits for the work itself, not just the walk, so the refusals below are those of a collect
  // under way.
  ASSERT_GE(town.StepUntil([&] { return bonus->record.state == OperationWorking; }), 0);
  EXPECT_STREQ(bonus->GetOperationHint(), "#OBJECT_HINT_HARVEST");
  EXPECT_EQ(bonus->GetOperationStatus(), Map::StatusBusy);
  EXPECT_EQ(bonus->RequestOperation(true), Map::RequestRefused);
  EXPECT_FALSE(bonus->OnClick(true));
  // The wood is not in the stock while the work still runs, and the refused clicks have added
  // none.
  EXPECT_EQ(town.store.Amount(ResourceWood), 0);
}

}  // namespace
