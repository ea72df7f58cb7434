// A resource building: its records in both map forms, the production cycle with its product,
// the supply cycle with its order, the waiting worker, the upgrade amounts, the states that stop
// and resume the production, a product that cannot be made, and the offer of a building place.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/sys/ini.h"
#include "engine/sys/log.h"
#include "game/core/util/binary_stream.h"
#include "game/core/util/name_hash.h"
#include "game/core/util/random_lcg.h"
#include "game/map/bonuses/bonus.h"
#include "game/map/buildings/building_place.h"
#include "game/map/buildings/building_seams.h"
#include "game/map/buildings/resource_building.h"
#include "game/map/icons/object_info.h"
#include "tests/game/map/buildings/building_world.h"
#include "tests/game/map/core/map_fixture.h"

namespace {

using buildingtest::Town;
using namespace Map;

using Keys = std::map<std::string, std::string>;

// Puts a farm from a written map section into a small simulated town and checks its production and
// supply cycles through timers, phases, bonuses on the map and stock. FarmSection builds the
// section text, and Farmstead loads it beside a barn and hands each test the farm, its products
// and a way to order work. Time moves only through the town's steps of 25 ms, so the expected step
// counts are periods divided by 25: 1000 ms is 40 steps. Checks that read a log run in a child
// process with a folder of its own and come back as an exit code. Tests must check the loaded farm
// for null before using the helpers that read it.
constexpr Point kFarmAt{200, 100};
constexpr Point kProductAt{230, 110};

// A farm at (200, 100) making 2 wood (3, 5, 7 at levels 1 to 3) every second, its product 30 px
// right and 10 px down, with keys replaced or added.
std::string FarmSection(const std::string& name, Keys extra = {}) {
  // The keys sit in a map, so an extra key replaces the default of the same name instead of
  // writing it twice into the section.
  Keys keys{{"type", "building"},
            {"subType", "grainFarm"},
            {"x", "200"},
            {"y", "100"},
            {"boundXS", "20"},
            {"boundYS", "20"},
            {"supportY", "20"},
            {"anim0", "MNormal"},
            {"anim6", "MBroken"},
            {"anim8", "MFire"},
            {"anim9", "MUpgrade"},
            {"resource", "Wood"},
            {"resourceValue", "2"},
            {"resourceValue1", "3"},
            {"resourceValue2", "5"},
            {"resourceValue3", "7"},
            {"resourcePeriod", "1000"},
            {"resourcePeriod2", "3000"},
            {"resourceDeltaX", "30"},
            {"resourceDeltaY", "10"},
            {"upgradeLevelMax", "3"},
            {"Person_Get_Resource_Time", "500"},
            {"Person_Uprade_Time", "500"},
            {"Person_Repair_Time", "500"},
            {"childScript", "data/buildings/icons.ini"}};
  for (const auto& [key, value] : extra) keys[key] = value;
  std::string text = "[" + name + "]\n";
  for (const auto& [key, value] : keys) {
    // An empty value leaves the key out altogether. A case with {"resource", ""} therefore tests a
    // section that has no resource line, not one with a blank resource.
    if (!value.empty()) text += key + "=" + value + "\n";
  }
  return text;
}

// A barn with workers and a farm of the section's keys, its path from the barn known.
struct Farmstead {
  // The order matters: the barn has to stand and the section has to be written before the farm is
  // loaded from it. If the load fails, farm stays null and the constructor still returns, so each
  // test has to assert on it.
  explicit Farmstead(Keys keys = {}, int workers = 1) {
    town.AddRealBarn(workers);
    town.WriteMap(FarmSection("Farm", std::move(keys)));
    farm = town.LoadAs<cResourceBuilding>("Farm");
    // Tells the farm that the way from the barn is known. Without this call its work sound stays
    // muted, which the test of the production sound relies on by building its town without this
    // struct.
    if (farm != nullptr) farm->OnReachable();
  }
  // The bonuses on the map that this farm made.
  std::vector<cBonus*> Products() const {
    std::vector<cBonus*> found;
    for (i32 i = 0; i < town.map->Count(); ++i) {
      auto* b = dynamic_cast<cBonus*>(town.map->At(i));
      // A collected product may still be in the map's list, flagged for removal, so it is skipped
      // here. The producerId comparison keeps out bonuses that did not come from this farm.
      if (b != nullptr && !b->Has(ObjectFlags::RemoveMe) && b->producerId == farm->id) found.push_back(b);
    }
    return found;
  }
  // Acts as a player's click: the object is queued for a worker only if it accepts the click. On
  // false nothing is queued, though the click may still leave a trace in the object, as the farm's
  // requested flag shows.
  bool Order(Map::cObject& object) {
    if (!object.OnClick(true)) return false;
    Game::gOperationsQueue->Enqueue(object.id);
    return true;
  }
  // A hint icon that fades out counts as hidden from the moment it was told to hide.
  bool Shown(const char* subType) const {
    const Map::cObject* child = town.Child(*farm, subType);
    const auto* hint = dynamic_cast<const Icon::cObjectInfo*>(child);
    return child != nullptr && !child->Has(ObjectFlags::Hidden) && (hint == nullptr || !hint->closing);
  }
  // The town owns the map in which the farm lives. The farm pointer below is a plain reference
  // into it and must not be used after the town is gone.
  Town town;
  cResourceBuilding* farm = nullptr;
};

// Counts the plays of one name recorded since autoPlays was last cleared, so a test clears the
// list before the moment it wants to measure.
int Plays(const Town& town, const std::string& name) {
  int n = 0;
  for (const auto& play : town.sounds.autoPlays) n += play.name == name ? 1 : 0;
  return n;
}

// The order of the ten values is shared with the loaded lists of the record cases. Index 1 is the
// current amount, which the text form check replaces by position, so a new field must not be put
// before it.
std::vector<i32> Fields(const cResourceBuilding& b) {
  return {b.resource,        b.amount,          b.levelAmounts[0], b.levelAmounts[1], b.levelAmounts[2],
          b.levelAmounts[3], b.ProductionPeriod(), b.SupplyPeriod(), b.resourceDeltaX, b.resourceDeltaY};
}

TEST(ResourceRecords, BothFormsKeepEveryFieldAndTheProductsPlaceIsMarked) {
  struct Case {
    const char* what;
    Keys keys;
    std::vector<i32> loaded;  // after loading and set-up
  } cases[] = {
      {"every key", {}, {ResourceWood, 2, 2, 3, 5, 7, 1000, 3000, 30, 10}},
      {"no supply period: the production period", {{"resourcePeriod2", "0"}}, {ResourceWood, 2, 2, 3, 5, 7, 1000, 1000, 30, 10}},
      {"upgraded once: that level's amount", {{"upgradeLevel", "1"}}, {ResourceWood, 3, 2, 3, 5, 7, 1000, 3000, 30, 10}},
      {"no resource", {{"resource", ""}}, {ResourceNone, 2, 2, 3, 5, 7, 1000, 3000, 30, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Farmstead f(c.keys);
    ASSERT_NE(f.farm, nullptr);
    EXPECT_EQ(Fields(*f.farm), c.loaded);
    const Map::cObject* point = f.town.Child(*f.farm, cResourceBuilding::kResourcePoint);
    ASSERT_NE(point, nullptr);
    // The marked place is the farm's position plus its delta: 200 + 30 and 100 + 10 give (230,
    // 110).
    EXPECT_EQ(point->RoundedPosition(), kProductAt);
    EXPECT_FALSE(point->Has(ObjectFlags::Pickable));

    const std::string bytes = maptest::WrittenBy([&](cBinaryStream& s) { f.farm->SaveBinary(s); });
    // The record begins with its type and subType, each as 2 bytes followed by the characters: 2 +
    // 8 + 2 + 9 = 21 bytes here. LoadBinary expects the stream to stand after these two words, so
    // they are skipped.
    const size_t words = 2 + std::string("building").size() + 2 + std::string("grainFarm").size();
    cResourceBuilding fromBinary;
    // The subType was among the skipped words, so it has to be set by hand before the rest is
    // read.
    fromBinary.subType.Append("grainFarm");
    cBinaryStream s;
    s.SetData(bytes.data() + words, u32(bytes.size() - words));
    ASSERT_TRUE(fromBinary.LoadBinary(s));
    // Being at the end proves that the reader takes exactly as many bytes as the writer put out. A
    // field missing on one side would leave a remainder or make the load fail.
    EXPECT_TRUE(s.AtEnd());
    EXPECT_EQ(Fields(fromBinary), Fields(*f.farm));
    // Two bytes short, the record breaks off inside its last 4-byte field. The load has to report
    // that instead of accepting a half-read delta.
    s.SetData(bytes.data() + words, u32(bytes.size() - words - 2));
    cResourceBuilding cut;
    EXPECT_FALSE(cut.LoadBinary(s));

    const std::string saved = f.town.dir.file("saved.ini");
    f.farm->SaveIni(saved.c_str());
    // Drops the ini data held in memory, so that the next load reads the file that was just saved.
    iniFreeAll();
    cResourceBuilding fromText;
    ASSERT_TRUE(fromText.LoadIni(saved.c_str(), "Farm"));
    // "resourceValue" holds the level-0 amount; the amount itself comes back after set-up.
    std::vector<i32> expected = Fields(*f.farm);
    // A freshly read record has not been set up, so its amount is the level-0 one: the farm
    // upgraded once holds 3, but 2 is expected from the text. When the case takes the resource
    // away, the amount read is 0 while the level amounts stay.
    if (c.keys.count("resource") == 0) expected[1] = f.farm->levelAmounts[0];
    else expected[1] = 0;
    EXPECT_EQ(Fields(fromText), expected);
  }
}

// In a child in its own folder (its gerr.log there): a record with resource 40 and a production
// period of 2^31; one bit per field read otherwise than expected.
int ReadOutOfRangeRecord(void*) {
  logOpen();
  Farmstead f;
  // The codes 255 and 254 mean that the check could not be carried out. They cannot be mistaken
  // for a result, since the four bits below add up to 15 at most.
  if (f.farm == nullptr) return 255;
  const std::string bytes = maptest::WrittenBy([&](cBinaryStream& s) { f.farm->SaveBinary(s); });
  const size_t words = 2 + std::string("building").size() + 2 + std::string("grainFarm").size();
  // The block: resource, amount, four level amounts, the two periods, the delta.
  const size_t block = bytes.size() - 40;
  std::string changed = bytes;
  changed.replace(block, 4, maptest::Bytes().U32(40).str());
  // Offset 24 skips six fields, the resource, the amount and the four level amounts, and lands on
  // the production period. 0x80000000 is 2147483648, one more than a signed 32-bit number can
  // hold.
  changed.replace(block + 24, 4, maptest::Bytes().U32(0x80000000u).str());
  cResourceBuilding read;
  cBinaryStream s;
  s.SetData(changed.data() + words, u32(changed.size() - words));
  if (!read.LoadBinary(s)) return 254;
  // The supply period and the last level amount were not touched. Checking them shows that a bad
  // value is replaced alone and the fields after it are still read from their right places.
  return (read.resource != ResourceNone ? 1 : 0) | (read.ProductionPeriod() != 0 ? 2 : 0) |
         (read.SupplyPeriod() != 3000 ? 4 : 0) | (read.levelAmounts[3] != 7 ? 8 : 0);
}

TEST(ResourceRecords, AStoredResourceOrPeriodOutOfRangeIsReadSafely) {
  testsupport::TempDir dir;
  EXPECT_EQ(maptest::InChild(dir.path(), ReadOutOfRangeRecord, nullptr), 0);
  // The object that reads the record was never given a name, so "Farm" in these lines has to come
  // from the record itself, which means that the name is read before the bad fields are reported.
  EXPECT_EQ(maptest::LogLinesWith(dir.path(), "Farm: resource 40 read as none"), 1);
  EXPECT_EQ(maptest::LogLinesWith(dir.path(), "Farm: resourcePeriod 2147483648 read as 0"), 1);
}

TEST(ResourceProduction, OneProductPerPeriodAndNoMoreUntilItIsPickedUp) {
  Farmstead f;  // no collect cost: it never needs supply
  ASSERT_NE(f.farm, nullptr);
  EXPECT_EQ(f.farm->phase, ProductionProducing);
  bool shown = false;
  f32 fraction = -1.0f;
  bool variant = true;
  // 20 steps are 500 ms of the 1000 ms period, hence the fraction 0.5 below. The next 20 steps
  // complete the period and bring the product.
  f.town.Step(20);
  f.farm->GetProgress(shown, fraction, variant);
  EXPECT_TRUE(shown);
  EXPECT_FLOAT_EQ(fraction, 0.5f);
  EXPECT_FALSE(variant);
  f.town.Step(20);
  std::vector<cBonus*> products = f.Products();
  ASSERT_EQ(products.size(), 1u);
  cBonus* product = products[0];
  EXPECT_EQ(product->RoundedPosition(), kProductAt);
  EXPECT_EQ(product->resource, ResourceWood);
  EXPECT_EQ(product->resourceValue, 2);
  EXPECT_EQ(product->GetSupportPoint(0), (Point{0, 20}));  // where its worker stands
  EXPECT_EQ(f.farm->producedBonusId, product->id);
  // While a product lies there, the production timer rests as finished but the supply timer is
  // paused. The difference matters later: the pause keeps the supply time already used up.
  EXPECT_TRUE(f.farm->productionTimer.Has(kTimerFinished));
  EXPECT_TRUE(f.farm->supplyTimer.Has(kTimerPaused));
  // Cleared by hand because it was true before. The check after the call thus shows that
  // GetProgress does not turn it on while a product waits.
  shown = false;
  f.farm->GetProgress(shown, fraction, variant);
  EXPECT_FALSE(shown);
  // With the product lying there, nothing more is made and the supply period stands still.
  const i32 supplyAt = f.farm->supplyTimer.value;
  // 200 steps are 5000 ms, longer than both the production period of 1000 ms and the supply period
  // of 3000 ms, so a timer still running would show itself.
  f.town.Step(200);
  EXPECT_EQ(f.Products().size(), 1u);
  EXPECT_EQ(f.farm->supplyTimer.value, supplyAt);

  f.town.sounds.autoPlays.clear();
  ASSERT_TRUE(f.Order(*product));
  // StepUntil gives the number of steps it took, or a negative number when the condition was not
  // met in time. The farm's producedBonusId going back to -1 is the sign that the pick-up has
  // reached the farm.
  ASSERT_GE(f.town.StepUntil([&] { return f.farm->producedBonusId == -1; }), 0);
  EXPECT_EQ(f.town.store.Amount(ResourceWood), 2);
  EXPECT_FALSE(f.farm->productionTimer.Has(kTimerFinished));
  EXPECT_FALSE(f.farm->supplyTimer.Has(kTimerPaused));
  // The pick-up restarts the timers in its own step, but the sound is heard in the step after it.
  // Both counts are needed to pin this down.
  EXPECT_EQ(Plays(f.town, "Thresh"), 0);
  f.town.Step();
  EXPECT_EQ(Plays(f.town, "Thresh"), 1);  // the production sound
  // A zero collect cost row: products for ever, never a supply.
  for (int round = 0; round < 3; ++round) {
    ASSERT_GE(f.town.StepUntil([&] { return !f.Products().empty(); }, 100), 0);
    ASSERT_TRUE(f.Order(*f.Products()[0]));
    ASSERT_GE(f.town.StepUntil([&] { return f.farm->producedBonusId == -1; }), 0);
  }
  EXPECT_EQ(f.farm->phase, ProductionProducing);
  // Four production periods of 1000 ms have gone by, more than one supply period of 3000 ms, and
  // still no supply was asked for. The stock is the first 2 wood plus three rounds of 2, which
  // makes 8.
  EXPECT_TRUE(f.town.Events(EventProductionReady).empty());
  EXPECT_EQ(f.town.store.Amount(ResourceWood), 8);
}

TEST(ResourceProduction, TheProductionSoundWaitsForTheWayFromTheBarn) {
  Town town;
  town.AddRealBarn(1);
  // A supply period of 100000 ms keeps the supply cycle out of this test. The town is built by
  // hand because Farmstead would report the farm as reachable at once.
  town.WriteMap(FarmSection("Farm", {{"resourcePeriod2", "100000"}}));
  auto* farm = town.LoadAs<cResourceBuilding>("Farm");
  ASSERT_NE(farm, nullptr);
  EXPECT_EQ(farm->workSet.soundOn, 0);
  town.sounds.autoPlays.clear();
  // Starts the production anew so that its sound becomes due in the next step. The same call and
  // step are repeated after OnReachable, so the sound switch is the one thing that differs between
  // the two halves.
  farm->ResumeProduction(false);
  town.Step();
  EXPECT_EQ(Plays(town, "Thresh"), 0);
  farm->OnReachable();
  EXPECT_EQ(farm->workSet.soundOn, 1);
  farm->ResumeProduction(false);
  town.Step();
  EXPECT_EQ(Plays(town, "Thresh"), 1);
}

TEST(ResourceSupply, AtTheEndOfTheSupplyPeriodItWaitsForTheSupplyAWorkerBrings) {
  // Two wood a supply, every second of production time; the product every two seconds.
  Farmstead f({{"Person_Get_Resource_Time_Wood", "2"}, {"resourcePeriod", "2000"}, {"resourcePeriod2", "1000"}});
  ASSERT_NE(f.farm, nullptr);
  f.town.store.Add(ResourceWood, 5, false, {});
  // Hidden first, so that seeing the hint later proves that the start of the waiting brought it up
  // and that it was not simply left from loading.
  f.town.Child(*f.farm, "hint")->SetHidden(true);
  // 40 steps end the supply period of 1000 ms when the production is halfway through its 2000 ms.
  // The production timer is therefore paused at 1000 and not reset.
  f.town.Step(40);
  EXPECT_EQ(f.farm->phase, ProductionNeedsSupply);
  EXPECT_EQ(f.town.Events(EventProductionReady).size(), 1u);
  EXPECT_TRUE(f.farm->productionTimer.Has(kTimerPaused));
  EXPECT_EQ(f.farm->productionTimer.value, 1000);
  EXPECT_TRUE(f.Shown("hint"));
  EXPECT_EQ(f.farm->waitSet.stateKey, HashString("WorkerWait1"));
  EXPECT_TRUE(f.farm->NeedsBarnWorker());
  EXPECT_FALSE(f.farm->CanUpgrade(false));
  // The outputs start with the opposite of what is expected, so GetProgress has to write false
  // itself while the farm waits for its supply.
  bool shown = true;
  f32 fraction = 0.0f;
  bool variant = false;
  f.farm->GetProgress(shown, fraction, variant);
  EXPECT_FALSE(shown);
  f.town.Step(40);
  EXPECT_EQ(f.farm->productionTimer.value, 1000);  // it stands still
  EXPECT_EQ(f.farm->checkReachability, 1);          // a click first asks for the way
  EXPECT_TRUE(f.Products().empty());

  // The order pays the supply; a worker from the barn carries it in a bag.
  ASSERT_TRUE(f.Order(*f.farm));
  // The phase changes and the price is taken as soon as the order is accepted, before any worker
  // arrives: 5 wood less 2 leaves 3.
  EXPECT_EQ(f.farm->phase, ProductionSupplyOrdered);
  EXPECT_EQ(f.town.store.Amount(ResourceWood), 3);
  EXPECT_EQ((std::vector<i32>{f.farm->record.walkAction, f.farm->record.workAction, f.farm->record.returnAction}),
            (std::vector<i32>{ActionMoveWithBag, ActionHidden, ActionMove}));
  EXPECT_TRUE(f.farm->NeedsBarnWorker());
  EXPECT_FALSE(f.farm->CanUpgrade(false));
  ASSERT_GE(f.town.StepUntil([&] { return !f.town.Events(EventProductionCollected).empty(); }), 0);
  EXPECT_EQ(f.farm->phase, ProductionProducing);
  EXPECT_FALSE(f.farm->productionTimer.Has(kTimerPaused));
  EXPECT_EQ(f.farm->productionTimer.value, 1025);  // the paused production goes on in that step
  EXPECT_EQ(f.town.store.Amount(ResourceWood), 3);  // the supply went into the building
  // From 1025 ms the production still needs 975 ms, which is 39 steps. A production begun anew by
  // the supply would need 80 and run into the limit of 41.
  EXPECT_EQ(f.town.StepUntil([&] { return !f.Products().empty(); }, 41), 39);
}

TEST(ResourceSupply, AWithdrawnOrLostSupplyOrderIsToBeOrderedAgain) {
  struct Case {
    const char* what;
    bool cancel;  // else the worker is bitten on the way
  } cases[] = {{"cancelled", true}, {"its worker bitten", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Farmstead f({{"Person_Get_Resource_Time_Wood", "2"}, {"resourcePeriod", "2000"}, {"resourcePeriod2", "1000"}});
    ASSERT_NE(f.farm, nullptr);
    // Exactly the price of one supply. The order empties the stock, so the 2 wood found at the end
    // can only be the refund.
    f.town.store.Add(ResourceWood, 2, false, {});
    f.town.Step(40);
    ASSERT_EQ(f.farm->phase, ProductionNeedsSupply);
    ASSERT_TRUE(f.Order(*f.farm));
    // One step lets the queue send out the worker. The order has to be on its way, because the
    // second case needs a worker in the record to be bitten.
    f.town.Step();
    ASSERT_EQ(f.farm->record.state, OperationWalking);
    // Hidden by hand, so that only the loss of the order can have brought it back when it is
    // checked below.
    f.town.Child(*f.farm, "hint")->SetHidden(true);
    if (c.cancel) {
      f.farm->CancelOperation();
    } else {
      cGameEvent bitten;
      InitGameEvent(bitten, EventWorkerBitten);
      // The bite is known to the farm through the event alone, and the worker's id in it is what
      // ties it to this order. It has to be read while the record still names its worker.
      bitten.objectId = f.farm->record.FirstWorker();
      SendGameEvent(bitten);
    }
    EXPECT_EQ(f.farm->phase, ProductionNeedsSupply);
    EXPECT_TRUE(f.Shown("hint"));
    EXPECT_EQ(f.town.store.Amount(ResourceWood), 2);  // refunded
    // The request is accepted a second time, so the withdrawn order has left nothing behind that
    // would keep the farm busy.
    EXPECT_EQ(f.farm->RequestOperation(true), RequestAccepted);
  }
}

TEST(ResourceSupply, APendingClickWithTheStockCoveringTheSupplyLetsItGoOnWithoutATrip) {
  struct Case {
    const char* what;
    bool click;
    i32 wood;
    i32 phase;
  } cases[] = {
      {"no click", false, 2, ProductionNeedsSupply},
      {"a click within 2000 ms, covered", true, 2, ProductionProducing},
      {"a click within 2000 ms, not covered", true, 1, ProductionNeedsSupply},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Farmstead f({{"Person_Get_Resource_Time_Wood", "2"}, {"resourcePeriod", "2000"}, {"resourcePeriod2", "1000"}});
    ASSERT_NE(f.farm, nullptr);
    f.town.store.Add(ResourceWood, c.wood, false, {});
    // 500 ms into the supply period of 1000 ms the farm is still producing. A click now comes 500
    // ms before the supply falls due, well within the 2000 ms for which it is remembered.
    f.town.Step(20);
    if (c.click) {
      EXPECT_FALSE(f.Order(*f.farm));  // nothing to do while producing
    }
    EXPECT_EQ(f.farm->requested, c.click ? 1 : 0);
    f.town.Step(20);
    EXPECT_EQ(f.farm->phase, c.phase);
    // The stock is compared with the supply but not charged. With 2 wood the farm goes on and the
    // 2 wood remain; with 1 wood it has to wait like a farm that was not clicked.
    EXPECT_EQ(f.town.store.Amount(ResourceWood), c.wood);  // never paid
    if (c.phase == ProductionProducing) {
      EXPECT_EQ(f.farm->supplyTimer.value, 0);  // a fresh supply period
    }
    // Together with the 20 steps since the click these make 80, exactly 2000 ms, when the request
    // has to be gone.
    f.town.Step(60);
    EXPECT_EQ(f.farm->requested, 0);  // the click is forgotten 2000 ms after it
  }
}

TEST(ResourceSupply, TheCostRowsAndTheStatusFollowThePhaseAndTheStock) {
  struct Case {
    const char* what;
    i32 phase;
    i32 wood;
    bool requested;
    bool pays;
    i32 cost;  // wood in the cost row
    i32 status;
  } cases[] = {
      {"producing", ProductionProducing, 0, false, true, 0, StatusRefused},
      {"needs supply, covered", ProductionNeedsSupply, 2, false, true, 2, StatusFree},
      {"needs supply, short", ProductionNeedsSupply, 1, false, false, 2, StatusRefused},
      {"requested and covered: the full row", ProductionNeedsSupply, 2, true, true, 2, StatusFree},
      {"requested and short: the shortfall", ProductionNeedsSupply, 1, true, false, 1, StatusRefused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Farmstead f(Keys{{"Person_Get_Resource_Time_Wood", "2"}});
    ASSERT_NE(f.farm, nullptr);
    // Phase and request are set directly, without any step, so each row tests the answer to one
    // combination and not the way that leads to it.
    f.farm->phase = c.phase;
    f.farm->requested = c.requested ? 1 : 0;
    f.town.store.Add(ResourceWood, c.wood, false, {});
    cResourceVector gain;
    cResourceVector cost;
    EXPECT_EQ(f.farm->CanPayOperation(gain, cost), c.pays);
    EXPECT_EQ(gain.At(ResourceWood), 2);
    // Once requested, a supply that is not covered lists what is lacking: a price of 2 with 1 in
    // stock gives 1. Without a request the full price of 2 is listed even when it cannot be paid.
    EXPECT_EQ(cost.At(ResourceWood), c.cost);
    EXPECT_EQ(f.farm->GetOperationStatus(), c.status);
  }
}

TEST(ResourceSupply, TheWaitingWorkerPlaysItsFirstStateOneToFourTimesThenTheSecondOnce) {
  for (u32 seed : {1u, 7u, 12345u}) {
    SCOPED_TRACE(seed);
    Farmstead f;
    ASSERT_NE(f.farm, nullptr);
    // The same seed is set twice: the first draw tells the limit to expect, the second makes
    // StartWaitAnimation draw the same number. The farm is loaded before this, so draws made while
    // loading cannot shift the sequence.
    RandomLcgSeed(seed);
    const i32 limit = RandInt(4);
    RandomLcgSeed(seed);
    f.farm->StartWaitAnimation();
    f.farm->phase = ProductionNeedsSupply;
    EXPECT_EQ(f.farm->waitCycleLimit, limit);
    // "WorkerWait1" lasts 600 ms, "WorkerWait2" 900 ms.
    f.town.Step(24 * (limit + 1) - 1);
    EXPECT_EQ(f.farm->waitSet.stateKey, HashString("WorkerWait1"));
    f.town.Step();
    EXPECT_EQ(f.farm->waitSet.stateKey, HashString("WorkerWait2"));
    f.town.Step(35);
    EXPECT_EQ(f.farm->waitSet.stateKey, HashString("WorkerWait2"));
    f.town.Step();
    EXPECT_EQ(f.farm->waitSet.stateKey, HashString("WorkerWait1"));
    EXPECT_EQ(f.farm->waitCycles, 0);
  }
}

TEST(ResourceSupply, WhileItWaitsTheFocusShowsItsMarkerAndLosingItKeepsTheHint) {
  struct Case {
    i32 phase;
    bool marker;
  } cases[] = {{ProductionProducing, false}, {ProductionNeedsSupply, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phase);
    Farmstead f;
    ASSERT_NE(f.farm, nullptr);
    f.farm->phase = c.phase;
    ASSERT_TRUE(f.farm->OnFocus(kFarmAt));
    EXPECT_EQ(f.Shown("focusMarker"), c.marker);
    EXPECT_TRUE(f.Shown("hint"));
    f.farm->OnUnfocus(kFarmAt);
    EXPECT_FALSE(f.Shown("focusMarker"));
    // Losing the focus hides the hint of a producing farm, but a farm that needs its supply has to
    // go on asking for it.
    EXPECT_EQ(f.Shown("hint"), c.phase == ProductionNeedsSupply);
  }
}

TEST(ResourceUpgrade, EachLevelMakesItsAmountAndTheProductionRestartsWhenNoProductWaits) {
  struct Case {
    const char* what;
    bool productWaiting;
  } cases[] = {{"no product waiting", false}, {"a product waiting", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Farmstead f({}, 2);
    ASSERT_NE(f.farm, nullptr);
    // 40 steps complete one period, so the upgrade begins with a product lying on the map. In the
    // other case it begins with none.
    if (c.productWaiting) f.town.Step(40);
    ASSERT_EQ(f.Products().size(), c.productWaiting ? 1u : 0u);
    ASSERT_TRUE(f.farm->CanUpgrade(true));
    f.farm->HandleCommand(HashString("upgradeLevel"), -1, 1);
    ASSERT_GE(f.town.StepUntil([&] { return f.farm->state == BuildingBeingUpgraded; }), 0);
    // The upgrade ends both timers instead of pausing them, so the time already spent in the
    // period is lost and production later begins from zero.
    EXPECT_TRUE(f.farm->productionTimer.Has(kTimerFinished));
    EXPECT_TRUE(f.farm->supplyTimer.Has(kTimerFinished));
    ASSERT_GE(f.town.StepUntilState(*f.farm, BuildingUpgradedJoy), 0);
    EXPECT_EQ(f.farm->amount, 3);
    EXPECT_EQ(f.farm->GetProductionAmount(f.farm->upgradeLevel), 3);
    ASSERT_GE(f.town.StepUntilState(*f.farm, BuildingNormal), 0);
    // Back in the normal state the production restarts only if no product is waiting. Otherwise a
    // second one would be made before the first is collected.
    EXPECT_EQ(f.farm->productionTimer.Has(kTimerFinished), c.productWaiting);
    if (!c.productWaiting) {
      ASSERT_GE(f.town.StepUntil([&] { return !f.Products().empty(); }, 41), 0);
      EXPECT_EQ(f.Products()[0]->resourceValue, 3);
      continue;
    }
    // The product's pick-up starts the production; the supply period waits for the next resume.
    ASSERT_TRUE(f.Order(*f.Products()[0]));
    ASSERT_GE(f.town.StepUntil([&] { return f.farm->producedBonusId == -1; }), 0);
    EXPECT_FALSE(f.farm->productionTimer.Has(kTimerFinished));
    EXPECT_TRUE(f.farm->supplyTimer.Has(kTimerFinished));
  }
  Farmstead f;
  // There are amounts for levels 0 to 3, so -1 and 4 lie just outside on either side and have to
  // give 0 instead of reading past the array.
  for (i32 level : {-1, 4}) EXPECT_EQ(f.farm->GetProductionAmount(level), 0) << level;
}

TEST(ResourceStates, BreakingAndFireHoldTheTimersAndTheRepairResumesTheProduction) {
  struct Case {
    const char* what;
    i32 state;
    bool atLoad;
  } cases[] = {
      {"struck broken", BuildingBroken, false},
      {"set on fire", BuildingOnFire, false},
      {"loaded broken", BuildingBroken, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Farmstead f(c.atLoad ? Keys{{"state", "4"}} : Keys{});
    ASSERT_NE(f.farm, nullptr);
    // 10 steps put 250 ms on the production timer. After the repair a farm that was held needs the
    // other 750 ms, or 30 steps, while one loaded broken never started and needs the full 1000 ms,
    // or 40 steps.
    f.town.Step(10);
    const i32 value = f.farm->productionTimer.value;
    if (!c.atLoad) {
      f.farm->SetState(c.state, false);
      EXPECT_EQ(f.farm->workSet.soundOn, 0);
      EXPECT_TRUE(f.farm->workSet.clock.Has(kTimerPaused));
    } else {
      EXPECT_TRUE(f.farm->productionTimer.Has(kTimerFinished));  // never started
      EXPECT_EQ(f.farm->workSet.soundOn, 1);                    // not muted at load
    }
    f.town.Step(100);
    EXPECT_EQ(f.farm->productionTimer.value, value);
    EXPECT_TRUE(f.Products().empty());
    // The state is written directly to skip the workers' trip, and SetState then makes the change
    // to normal as the end of a repair or of putting out a fire. The previous state has to be one
    // of these for the case to stand for a real repair.
    f.farm->state = c.state == BuildingOnFire ? BuildingPuttingOutFire : BuildingBeingRepaired;
    f.farm->SetState(BuildingNormal, false);
    EXPECT_EQ(f.farm->workSet.soundOn, 1);
    EXPECT_FALSE(f.farm->workSet.clock.Has(kTimerPaused));
    EXPECT_FALSE(f.farm->productionTimer.Has(kTimerFinished));
    const int steps = f.town.StepUntil([&] { return !f.Products().empty(); }, 41);
    EXPECT_EQ(steps, c.atLoad ? 40 : 30);
  }
}

TEST(ResourceStates, TheLevelEndStopsTheWorkAndNothingResumesIt) {
  Farmstead f({{"Person_Get_Resource_Time_Wood", "2"}, {"resourcePeriod", "2000"}, {"resourcePeriod2", "1000"}});
  ASSERT_NE(f.farm, nullptr);
  f.town.Step(40);
  ASSERT_EQ(f.farm->phase, ProductionNeedsSupply);
  EXPECT_TRUE(f.farm->IsReadyToCelebrate());  // its production is paused
  f.farm->PlayWorkerJoy(2000, true);
  EXPECT_EQ(f.farm->celebrating, 1);
  EXPECT_TRUE(f.farm->workSet.clock.Has(kTimerFinished));
  EXPECT_TRUE(f.farm->waitSet.clock.Has(kTimerFinished));
  EXPECT_EQ(f.farm->waitSet.soundOn, 0);
  EXPECT_FALSE(f.Shown("hint"));
  // After the celebration has begun, a resume must change nothing: the phase stays at needing
  // supply and is not set back to producing.
  f.farm->ResumeProduction(false);
  EXPECT_EQ(f.farm->phase, ProductionNeedsSupply);
}

// Adds up the listeners of every event. A product that is given up must not leave one behind,
// since the event would later be sent to an object that is gone.
int Subscriptions(Town& town) {
  int n = 0;
  for (i32 id = 0; id < kGameEventCount; ++id) n += town.events.dispatcher.GetList(id).Count();
  return n;
}

// In a child in its own folder (its gerr.log there): a farm whose product is the named section
// of the bonus file, for two periods, then for one more once the section makes a bonus. One bit
// per check that fails.
int ProduceFromSection(void* resource) {
  logOpen();
  const std::string name = static_cast<const char*>(resource);
  Farmstead f(Keys{{"resource", name}});
  if (f.farm == nullptr) return 255;
  // Both counts are taken before the first period ends, so anything a failed attempt leaves on the
  // map or in the event lists shows up as a difference.
  const i32 objects = f.town.map->Count();
  const int subscriptions = Subscriptions(f.town);
  int wrong = 0;
  // 80 steps are two periods of 1000 ms, so the product fails twice. That is what gives the later
  // check for a single log line its meaning.
  f.town.Step(80);
  if (f.town.map->Count() != objects || Subscriptions(f.town) != subscriptions) wrong |= 1;  // nothing kept
  if (f.farm->productionTimer.Has(kTimerFinished) || f.farm->producedBonusId != -1) wrong |= 2;  // tried again
  // Once the content makes the product, the next period brings it.
  f.town.dir.write("data/bonus/bonuses.ini", "[" + name + "]\ntype=bonus\nsubType=wood\nresource=" + name +
                                                 "\nanim0=MBonus\nchildScript=data/bonus/icons.ini\n");
  iniFreeAll();
  // The second failure came at the end of a period, so the next try is due exactly 40 steps later.
  // Fewer or more would mean that a failure shifts the rhythm.
  if (f.town.StepUntil([&] { return !f.Products().empty(); }, 41) != 40) wrong |= 4;
  return wrong;
}

TEST(ResourceProduct, AProductThatCannotBeMadeIsLoggedOnceAndTriedAgainEachPeriod) {
  struct Case {
    const char* what;
    const char* resource;
    const char* logged;
  } cases[] = {{"no such bonus section", "Grain", "makes nothing"},
               {"a section that makes no bonus", "Honey", "makes no bonus"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::TempDir dir;
    // The cast is needed because the child function takes a plain void pointer; the function only
    // reads the name through it.
    EXPECT_EQ(maptest::InChild(dir.path(), ProduceFromSection, const_cast<char*>(c.resource)), 0);
    EXPECT_EQ(maptest::LogLinesWith(dir.path(), std::string("section \"") + c.resource + "\""), 1);
    EXPECT_EQ(maptest::LogLinesWith(dir.path(), c.logged), 1);
  }
}

TEST(ResourceOffer, ABuildingPlaceGivesItsOffersPeriodsAndAmounts) {
  Town town;
  town.WriteMap(
      "[Plot]\ntype=buildingPlace\nsubType=place\nx=200\ny=150\nboundXS=20\nboundYS=15\nsupportY=7\nanim0=MNormal\n"
      "childScript=data/buildings/icons.ini\n"
      "[Plot_B1]\nid=grainFarm\nPerson_Build_Time=500\nplaceResourcePeriod1=700\nplaceResourcePeriod2=1400\n"
      "resourceValue=0\nresourceValue1=6\nresourceValue2=8\nresourceValue3=9\n");
  auto* plot = town.LoadAs<cBuildingPlace>("Plot");
  ASSERT_NE(plot, nullptr);
  // BuildChosen gives the id of the new building, not a pointer, so it is looked up on the map.
  // The cast also checks that the offer made a resource building.
  const i32 id = plot->BuildChosen(HashString("grainFarm"));
  auto* farm = dynamic_cast<cResourceBuilding*>(town.map->FindObject(id));
  ASSERT_NE(farm, nullptr);
  // The kind's own level-0 amount stays, the offer's being 0.
  EXPECT_EQ((std::vector<i32>{farm->ProductionPeriod(), farm->SupplyPeriod(), farm->levelAmounts[0],
                              farm->levelAmounts[1], farm->levelAmounts[2], farm->levelAmounts[3]}),
            (std::vector<i32>{700, 1400, 1, 6, 8, 9}));
}

}  // namespace
