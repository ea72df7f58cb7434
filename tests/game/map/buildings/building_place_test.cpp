// The building place: its offers from both map forms, the click that marks them and opens the
// build menu, the choice that puts an ordered site in its place, every way that choice can
// fail, and the plot's answer to the site's end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sys/ini.h"
#include "game/core/economy/level_balance.h"
#include "game/core/util/binary_stream.h"
#include "game/core/util/name_hash.h"
#include "game/map/buildings/building_place.h"
#include "game/map/core/map.h"
#include "game/map/core/object_factory.h"
#include "tests/game/map/buildings/building_world.h"
#include "tests/game/map/core/map_fixture.h"

namespace {

using buildingtest::Town;
using namespace Map;

// A plot at (200, 150) with its entrance (5, 7), a fog area, and offers B1, B2 and B4.
const char* const kPlot =
    "[Plot]\ntype=buildingPlace\nsubType=place\nx=200\ny=150\nboundXS=20\nboundYS=15\nsupportX=5\nsupportY=7\n"
    "isFogArea=1\nfogAreaDeltaX=3\nfogAreaRadius=60\nfogAreaRadius2=40\nanim0=MNormal\n"
    "childScript=data/buildings/icons.ini\n"
    "[Plot_B1]\nid=sawMill\nPerson_Build_Time=4000\nPerson_Build_Time_Wood=3\nupgradeLevel=1\nupgradeLevelMax=2\n"
    "canBeBroken=1\n"
    "[Plot_B2]\nid=waterTower\nPerson_Build_Time=3000\nPerson_Build_Time_Wood=1\n"
    "[Plot_B4]\nid=barn\n";

// The level balance of the test while it lives.
class ScopedBalance {
public:
  // Keeps the present global balance before replacing it. The buildings text is the body of the
  // [Buildings] section, one "kind=limit" line after another. The town supplies just the directory
  // for the file and is not held afterwards.
  ScopedBalance(const Town& town, const std::string& buildings) : saved_(gLevelBalance) {
    const std::string file = town.dir.write("balance.ini", "[Buildings]\n" + buildings);
    // The file has just been written, so ini data held from earlier is dropped before the balance
    // is read.
    iniFreeAll();
    balance_.Read(file.c_str());
    gLevelBalance = &balance_;
  }
  // The body runs before the members are destroyed, so the global is turned back while balance_
  // still exists.
  ~ScopedBalance() { gLevelBalance = saved_; }

private:
  // gLevelBalance points at this member, so the object must outlive whatever consults the balance.
  cLevelBalance balance_;
  cLevelBalance* saved_;
};

// Lists the offers in their stored order, so comparing two results checks the order as well as the
// ids.
std::vector<std::string> OfferIds(const cBuildingPlace& place) {
  std::vector<std::string> ids;
  for (i32 i = 0; i < place.options.Count(); ++i) ids.push_back(place.options.At(i).id.Text());
  return ids;
}

// Every subscription of the level's dispatcher.
int Subscriptions(Town& town) {
  // A total over all event ids is enough to show a leftover subscription: the same sum before and
  // after a call means none was added on balance.
  int n = 0;
  for (i32 id = 0; id < kGameEventCount; ++id) n += town.events.dispatcher.GetList(id).Count();
  return n;
}

// The plot is loaded from text, then saved and read back in the binary and the text form. Both
// copies must hold the same offers as the first.
TEST(BuildingPlace, OffersAreReadUpToTheFirstMissingOneInBothFormsAndWrittenBack) {
  Town town;
  town.WriteMap(kPlot);
  auto* place = town.LoadAs<cBuildingPlace>("Plot");
  ASSERT_NE(place, nullptr);
  // The record has B1, B2 and B4. Reading stops at the missing B3, so the barn of B4 is not
  // offered.
  EXPECT_EQ(OfferIds(*place), (std::vector<std::string>{"sawMill", "waterTower"}));
  EXPECT_EQ(place->options.At(0).upgradeLevel, 1);
  EXPECT_EQ(place->options.At(0).params.times[OperationBuild], 4000);
  // Its look comes from data/buildings/place.ini, whatever its record says.
  EXPECT_EQ(place->anims[0].idKey, HashString("PlaceA"));
  // The map record gives anim0=MNormal, but even the first look is PlaceA, so the map's value does
  // not survive loading.
  EXPECT_EQ(place->anims[3].idKey, HashString("PlaceD"));

  const std::string bytes = maptest::WrittenBy([&](cBinaryStream& s) { place->SaveBinary(s); });
  cBuildingPlace fromBinary;
  cBinaryStream s;
  // The saved bytes begin with the type and subtype, which LoadBinary does not expect. With two
  // extra bytes for each word that makes 2 + 13 + 2 + 5 = 22 bytes to skip.
  const size_t words = 2 + 13 + 2 + 5;  // "buildingPlace", "place"
  s.SetData(bytes.data() + words, u32(bytes.size() - words));
  ASSERT_TRUE(fromBinary.LoadBinary(s));
  // Nothing may be left over: a field written but not read would show here.
  EXPECT_TRUE(s.AtEnd());
  EXPECT_EQ(OfferIds(fromBinary), OfferIds(*place));
  EXPECT_EQ(fromBinary.anims[1].idKey, HashString("PlaceB"));
  // The script path is written as a length byte, its text and a closing zero. The path has 24
  // characters, which is 0x18.
  EXPECT_EQ(maptest::WrittenBy([&](cBinaryStream& out) { place->SaveChildScript(out); }),
            std::string("\x18") + "data/buildings/icons.ini" + '\0');

  const std::string saved = town.dir.file("saved.ini");
  place->SaveIni(saved.c_str());
  // Makes the checks below read the file just saved and not ini data held from before.
  iniFreeAll();
  // The last argument is what a missing key gives, so an offer that was not written would compare
  // as an empty string.
  EXPECT_STREQ(iniGetString(saved.c_str(), "Plot_B2", "id", ""), "waterTower");
  EXPECT_STREQ(iniGetString(saved.c_str(), "Plot", "childScript", ""), "data/buildings/icons.ini");
  EXPECT_STREQ(iniGetString(saved.c_str(), "Plot", "anim0", ""), "");  // the look is not the map's
  cBuildingPlace fromText;
  ASSERT_TRUE(fromText.LoadIni(saved.c_str(), "Plot"));
  // The gap at B3 does not matter any more: the two offers that were read are the ones written.
  EXPECT_EQ(OfferIds(fromText), OfferIds(*place));

  cFrameSize frame;
  place->GetFrameSize(frame);
  // The frame is measured on the second animation. A sprite that is not loaded counts as width 0,
  // so the check holds with or without the picture.
  EXPECT_EQ(frame.width, place->anims[1].sprite != nullptr ? place->anims[1].sprite->width : 0);
}

// Each case sets a balance, a number of mills and a stock of wood, then compares the two marks of
// each offer after one click.
TEST(BuildingPlace, AClickMarksTheOffersAllowedAndAffordableAndOpensTheMenu) {
  struct Case {
    const char* what;
    // Limits by kind. A kind left out counts as at its limit: with only sawMill=5 given, the water
    // tower is marked even though none stands on the map.
    std::string balance;
    int millsOnMap;
    // The mill costs 3 wood and the water tower 1. With 2 in stock, only the tower is affordable.
    i32 wood;
    // One mark per offer in the order of the record: sawMill first, then waterTower.
    std::vector<u8> limitReached, affordable;
  } cases[] = {
      {"room for both", "sawMill=2\nwaterTower=1\n", 1, 3, {0, 0}, {1, 1}},
      {"at the limit", "sawMill=1\nwaterTower=1\n", 1, 3, {1, 0}, {1, 1}},
      {"a kind not listed", "sawMill=5\n", 0, 3, {0, 1}, {1, 1}},
      {"short of wood", "sawMill=2\nwaterTower=1\n", 0, 2, {0, 0}, {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Town town;
    town.AddRealBarn(1);
    // Declared after the town, so it is destroyed first and puts the global balance back while the
    // town still stands.
    ScopedBalance balance(town, c.balance);
    std::string map = kPlot;
    for (int i = 0; i < c.millsOnMap; ++i) map += buildingtest::MillSection("Mill" + std::to_string(i));
    town.WriteMap(map);
    auto* place = town.LoadAs<cBuildingPlace>("Plot");
    // The mills must be loaded into the map to count against the limit. One mill against sawMill=2
    // leaves room, and against sawMill=1 it reaches the limit.
    for (int i = 0; i < c.millsOnMap; ++i) town.Load("Mill" + std::to_string(i));
    town.store.Add(ResourceWood, c.wood, false, {});
    // Set by hand so that the check after the click can show that the click takes the focus away.
    place->SetFlag(ObjectFlags::Focused, true);
    // Drops the events of loading, so what is found below comes from the click.
    town.ClearEvents();
    EXPECT_FALSE(place->OnClick(true));  // a click never orders an operation
    EXPECT_EQ(place->record.state, OperationIdle);
    std::vector<u8> reached, affordable;
    for (i32 i = 0; i < place->options.Count(); ++i) {
      reached.push_back(place->options.At(i).limitReached);
      affordable.push_back(place->options.At(i).affordable);
    }
    EXPECT_EQ(reached, c.limitReached);
    EXPECT_EQ(affordable, c.affordable);
    const std::vector<cGameEvent> opened = town.EventsOf(EventBuildChoiceOpened);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].objectId, place->id);
    EXPECT_FALSE(place->Has(ObjectFlags::Focused));
    // Marking an offer as affordable compares the price with the stock and pays nothing.
    EXPECT_EQ(town.store.Amount(ResourceWood), c.wood);
  }
}

// Follows one successful choice through the plot, the new site, the events and the stock.
TEST(BuildingPlace, AChoiceHidesThePlotAndPutsAnOrderedSiteInItsPlace) {
  Town town;
  town.AddRealBarn(0);
  town.WriteMap(kPlot);
  auto* place = town.LoadAs<cBuildingPlace>("Plot");
  town.store.Add(ResourceWood, 5, false, {});
  town.ClearEvents();
  // The choice is given as the hash of the kind. The result is the id of the new site, or -1 when
  // nothing could be built.
  const i32 id = place->BuildChosen(HashString("sawMill"));
  ASSERT_GT(id, 0);
  // The plot remembers its site by id, and later matches the end events against it.
  EXPECT_EQ(place->builtId, id);
  EXPECT_TRUE(place->Has(ObjectFlags::Hidden));
  EXPECT_EQ(place->inactive, 1);
  // Finding the site by its id shows that it was added to the level map, and the cast shows that
  // it is a building.
  auto* site = dynamic_cast<cBuilding*>(town.map->FindObject(id));
  ASSERT_NE(site, nullptr);
  EXPECT_STREQ(site->name.Text(), "sawMill");
  // The plot stands at (200, 150), so the site comes to 200 + 10 = 210 and 150 - 5 = 145.
  EXPECT_EQ(site->RoundedPosition(), (Point{210, 145}));  // the section's (10, -5) from the plot
  EXPECT_EQ(site->supports[0], (Point{5, 7}));             // the plot's entrance
  EXPECT_TRUE(site->Has(ObjectFlags::FogArea));
  EXPECT_EQ((std::vector<i32>{site->fogAreaDeltaX, site->fogAreaRadius, site->fogAreaRadius2}),
            (std::vector<i32>{3, 60, 40}));
  // The offer's parameters, upgrades and limits over the section's.
  EXPECT_EQ(site->OperationTime(OperationBuild), 4000);
  // Level 1 of 2 comes from the offer B1, and so does isBreak, which is its canBeBroken=1.
  EXPECT_EQ(site->upgradeLevel, 1);
  EXPECT_EQ(site->upgradeLevelMax, 2);
  EXPECT_EQ(site->isBreak, 1);
  const std::vector<cGameEvent> upgrades = town.EventsOf(EventBuildingUpgraded);
  // The one upgrade level of the offer is announced once.
  ASSERT_EQ(upgrades.size(), 1u);
  EXPECT_EQ(upgrades[0].value, 1);
  // A construction site, ordered as by a click, paid for.
  EXPECT_EQ(site->state, BuildingSite);
  EXPECT_EQ(site->currentAnimation, 7u);
  EXPECT_EQ(site->record.state, OperationRequested);
  EXPECT_EQ(site->record.type, OperationBuild);
  // The mill's 3 wood are paid when the order is given: 5 - 3 = 2.
  EXPECT_EQ(town.store.Amount(ResourceWood), 2);
  EXPECT_EQ(town.EventsOf(EventObjectOrdered).size(), 1u);
  // Its children stand in the map under it.
  ASSERT_NE(town.Child(*site, "broken"), nullptr);
  EXPECT_NE(town.Child(*site, "hint"), nullptr);
  // Ordering is not building: the built event belongs to the end of the work.
  EXPECT_EQ(town.EventsOf(EventBuildingBuilt).size(), 0u);
}

// The choice succeeds without any wood: the site is placed and its id returned, and only the order
// is refused.
TEST(BuildingPlace, ASiteTheStockCannotPayStaysUnorderedUntilAClick) {
  Town town;
  town.AddRealBarn(0);
  town.WriteMap(kPlot);
  auto* place = town.LoadAs<cBuildingPlace>("Plot");
  const i32 id = place->BuildChosen(HashString("sawMill"));
  auto* site = dynamic_cast<cBuilding*>(town.map->FindObject(id));
  ASSERT_NE(site, nullptr);
  EXPECT_EQ(site->record.state, OperationIdle);
  EXPECT_FALSE(site->signNo.clock.Has(kTimerFinished));  // refused
  town.store.Add(ResourceWood, 3, false, {});
  town.Step(20);
  // With 3 wood in stock the click can pay and returns true. A click on the plot itself returns
  // false, as it opens the menu.
  EXPECT_TRUE(site->OnClick(true));
  EXPECT_EQ(site->record.state, OperationRequested);
}

TEST(BuildingPlace, AFailedChoiceLeavesThePlotUsableAndKeepsNothingItMade) {
  // First, before anything else of the test writes to the error log: the kind is logged.
  testsupport::TempDir dir;
  // The function reports through its result: 0 when the choice gave -1, and 1 otherwise.
  ASSERT_EQ(maptest::InChild(dir.path(),
                             [](void*) {
                               // No town has been made yet, so the unknown kind has to be refused
                               // and logged without a loaded level.
                               cBuildingPlace place;
                               return place.BuildChosen(HashString("castle")) == -1 ? 0 : 1;
                             },
                             nullptr),
            0);
  EXPECT_EQ(maptest::LogLinesWith(dir.path(), "no building of kind"), 1);
  struct Case {
    const char* what;
    const char* kind;
    // False takes the global pointer away for the length of the call.
    bool map, factory;
  } cases[] = {
      {"no building kind", "castle", true, true},
      {"a kind without a section", "quarry", true, true},
      {"a section that makes no building", "cowFarm", true, true},
      {"no level map", "sawMill", false, true},
      {"no factory", "sawMill", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Town town;
    town.WriteMap(kPlot);
    auto* place = town.LoadAs<cBuildingPlace>("Plot");
    // Objects, subscriptions and the next id are noted before the call, so that anything the
    // failed choice leaves behind shows as a difference.
    const i32 objects = town.map->Count();
    const int subscribed = Subscriptions(town);
    const i32 nextId = town.factory->NextId();
    cMap* map = gLevelMap;
    cObjectFactory* factory = gObjectFactory;
    if (!c.map) gLevelMap = nullptr;
    if (!c.factory) gObjectFactory = nullptr;
    EXPECT_EQ(place->BuildChosen(HashString(c.kind)), -1);
    // The globals are put back before the checks and before the town is destroyed at the end of
    // the case.
    gLevelMap = map;
    gObjectFactory = factory;
    // A plot left hidden or inactive could not be used again, so these must be as they were before
    // the choice.
    EXPECT_FALSE(place->Has(ObjectFlags::Hidden));
    EXPECT_EQ(place->inactive, 0);
    EXPECT_EQ(place->builtId, -1);
    EXPECT_EQ(town.map->Count(), objects);
    // An object that was made and thrown away must also have taken its subscriptions with it.
    EXPECT_EQ(Subscriptions(town), subscribed);
    // Here the failure comes late: the factory has already made an object and used an id before it
    // turns out to be no building. The map's count is still unchanged.
    if (std::string(c.kind) == "cowFarm") {
      EXPECT_GT(town.factory->NextId(), nextId);  // made, then disposed of
    }
  }
}

TEST(BuildingPlace, OnlyTheEndOfItsOwnSiteMovesThePlot) {
  Town town;
  town.AddRealBarn(0);
  town.WriteMap(kPlot);
  auto* place = town.LoadAs<cBuildingPlace>("Plot");
  town.store.Add(ResourceWood, 5, false, {});
  // The plot is removed by the end of the test, so its id is kept and the pointer is not used
  // after that.
  const i32 plotId = place->id;
  auto send = [](i32 eventId, i32 objectId) {
    cGameEvent e;
    InitGameEvent(e, eventId);
    e.objectId = objectId;
    SendGameEvent(e);
  };
  const i32 first = place->BuildChosen(HashString("waterTower"));
  ASSERT_GT(first, 0);
  // An id that is not the plot's builtId: both kinds of end must be ignored for it.
  send(EventBuildingSiteRemoved, first + 100);
  send(EventBuildingBuilt, first + 100);
  // The removal of a plot shows after an update, so a wrong reaction to the events would have time
  // to appear.
  town.Step();
  EXPECT_TRUE(place->Has(ObjectFlags::Hidden));
  EXPECT_EQ(place->builtId, first);
  // The site withdrawn: the plot is free again.
  town.map->FindObject(first)->CancelOperation();
  EXPECT_FALSE(place->Has(ObjectFlags::Hidden));
  EXPECT_EQ(place->inactive, 0);
  EXPECT_EQ(place->builtId, -1);
  town.Step();
  EXPECT_EQ(town.map->FindObject(first), nullptr);
  // Built out: the plot goes.
  const i32 second = place->BuildChosen(HashString("waterTower"));
  ASSERT_GT(second, 0);
  // The event is sent by hand, so the site needs no worker or finished work: what is tested is the
  // plot's answer.
  send(EventBuildingBuilt, second);
  town.Step();
  EXPECT_EQ(town.map->FindObject(plotId), nullptr);
  EXPECT_NE(town.map->FindObject(second), nullptr);
}

// No other barn is added to this town, so both the workers and the worker resource are counted
// from zero.
TEST(BuildingPlace, ABarnBuiltOnAPlotBringsTheWorkersOfItsUpgradesAtItsFirstUpdate) {
  Town town;
  town.WriteMap("[Plot]\ntype=buildingPlace\nsubType=place\nx=60\ny=60\nchildScript=data/buildings/icons.ini\n"
                "[Plot_B1]\nid=barn\nupgradeLevel=2\nupgradeLevelMax=3\n");
  auto* place = town.LoadAs<cBuildingPlace>("Plot");
  const i32 id = place->BuildChosen(HashString("barn"));
  auto* barn = dynamic_cast<cBarn*>(town.map->FindObject(id));
  ASSERT_NE(barn, nullptr);
  EXPECT_EQ(barn->upgradeLevel, 2);
  // The barn already has level 2 when it is placed, but its workers wait for the first update. One
  // step later there are 2, one for each level.
  EXPECT_EQ(Game::gWorkersController->GetWorkerCount(), 0);
  town.Step();
  EXPECT_EQ(Game::gWorkersController->GetWorkerCount(), 2);
  EXPECT_EQ(town.store.Amount(ResourceWorker), 2);
}

// BuildOnPlace accepts any object pointer and gives -1 for a null pointer or for an object that is
// not a plot.
TEST(BuildingPlace, TheModelsBuildCommandReachesOnlyAPlot) {
  Town town;
  town.AddRealBarn(0);
  town.WriteMap(kPlot + buildingtest::MillSection("Mill"));
  auto* place = town.LoadAs<cBuildingPlace>("Plot");
  cObject* mill = town.Load("Mill");
  EXPECT_EQ(BuildOnPlace(mill, HashString("sawMill")), -1);
  EXPECT_EQ(BuildOnPlace(nullptr, HashString("sawMill")), -1);
  // There is no wood in stock, yet the id is positive: being unable to pay does not make the
  // choice fail.
  EXPECT_GT(BuildOnPlace(place, HashString("sawMill")), 0);
}

}  // namespace
