// The barn: each upgrade a worker of the crew and a Worker in the stock (owed until the barn
// stands in the level map), workers coming home, no click orders, its icons moved, its records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sys/ini.h"
#include "game/core/util/binary_stream.h"
#include "game/core/util/name_hash.h"
#include "game/map/workers/person.h"
#include "tests/game/map/buildings/building_world.h"
#include "tests/game/map/core/map_fixture.h"

namespace {

using buildingtest::Town;
using namespace Map;

// Has no upgradeLevel key and ends with a line break, so a test can append one to the same
// section.
const char* const kBarn =
    "[Barn]\ntype=building\nsubType=barn\nx=30\ny=40\nsupportY=20\nupgradeLevelMax=3\niconsX=5\niconsY=-3\n"
    "Person_Uprade_Time=1000\nchildScript=data/buildings/icons.ini\n";

// The Worker additions to the stock: whether each was counted.
std::vector<i32> WorkerAdditions(const Town& town) {
  std::vector<i32> counted;
  // The value is what the event reports as counted: 1 for a worker gained in play, 0 for one that
  // only brings the stock up to the crew.
  for (const cGameEvent& e : town.EventsOf(EventResourceAdded)) {
    if (e.resource == ResourceWorker) counted.push_back(e.value);
  }
  return counted;
}

// The barn starts with a crew of one that is not in the stock, so one upgrade leaves a crew of two
// and a stock of one.
TEST(Barn, AnUpgradeInPlayAddsACountedWorkerToTheCrewAndTheStock) {
  Town town;
  cBarn* barn = town.AddRealBarn(1);
  ASSERT_NE(barn, nullptr);
  // Drops the events of the setup, so the lists below hold what the upgrade itself sent.
  town.ClearEvents();
  barn->Upgrade(false);
  EXPECT_EQ(Game::gWorkersController->GetWorkerCount(), 2);
  EXPECT_EQ(town.store.Amount(ResourceWorker), 1);
  EXPECT_EQ(WorkerAdditions(town), std::vector<i32>{1});
  const std::vector<cGameEvent> upgraded = town.EventsOf(EventBuildingUpgraded);
  ASSERT_EQ(upgraded.size(), 1u);
  EXPECT_EQ(upgraded[0].value, 0);
  EXPECT_EQ(barn->upgradeLevel, 1);
  EXPECT_EQ(barn->GetProductionAmount(2), 1);
  EXPECT_EQ(barn->GetProducedResource(), ResourceWorker);
  // The new worker stands at the door, in the barn.
  Map::cPerson* added = Game::gWorkersController->GetWorker(1);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->RoundedPosition(), (Point{30, 60}));
  EXPECT_EQ(added->atBarn, 1);
}

// Level 2 in the section means two upgrades during the load, and both send their event at once.
// Their workers have to wait, because the barn is not yet part of the level map; the first update
// brings both.
TEST(Barn, UpgradesLoadedBeforeTheBarnStandsInTheMapBringTheirWorkersAtItsFirstUpdate) {
  Town town;
  town.WriteMap(std::string(kBarn) + "upgradeLevel=2\n");
  cBarn* barn = town.LoadAs<cBarn>("Barn");
  ASSERT_NE(barn, nullptr);
  EXPECT_EQ(barn->upgradeLevel, 2);
  EXPECT_EQ(town.EventsOf(EventBuildingUpgraded).size(), 2u);
  EXPECT_EQ(Game::gWorkersController->GetWorkerCount(), 0);
  EXPECT_EQ(town.store.Amount(ResourceWorker), 0);
  town.Step();
  EXPECT_EQ(Game::gWorkersController->GetWorkerCount(), 2);
  EXPECT_EQ(town.store.Amount(ResourceWorker), 2);  // stock equals crew
  EXPECT_EQ(WorkerAdditions(town), (std::vector<i32>{0, 0}));  // not counted, as the starting stock
  // Ten more updates must not bring the owed workers a second time.
  town.Step(10);
  EXPECT_EQ(Game::gWorkersController->GetWorkerCount(), 2);
}

// The arrival puts the worker in the barn in both cases. The difference is the door: with two
// operations waiting it makes no sound on the next step.
TEST(Barn, AWorkerComingHomeGoesInAndTheDoorSoundsOnlyWithAnEmptyQueue) {
  for (int waiting : {0, 2}) {
    SCOPED_TRACE(waiting);
    Town town;
    cBarn* barn = town.AddRealBarn(0);
    Map::cPerson* worker = town.LooseWorker({100, 100});
    ASSERT_NE(worker, nullptr);
    for (int i = 0; i < waiting; ++i) Game::gOperationsQueue->Enqueue(500 + i);
    barn->lastSignYes = 1;
    // An arrival that merely comes home returns false: there is no operation of the barn for this
    // worker to carry out.
    EXPECT_FALSE(barn->OnWorkerArrived(worker->id));
    EXPECT_EQ(barn->lastSignYes, 1);  // the sign selector is kept
    EXPECT_EQ(worker->atBarn, 1);
    EXPECT_FALSE(worker->barnStayTimer.Has(kTimerFinished));
    // Cleared so that the count below covers the step after the arrival and no earlier sound.
    town.sounds.autoPlays.clear();
    town.Step();
    int doors = 0;
    for (const auto& play : town.sounds.autoPlays) doors += play.name == "Door" ? 1 : 0;
    EXPECT_EQ(doors, waiting == 0 ? 1 : 0);
  }
}

// A click is refused even on a broken barn, and nothing is recorded or announced. The upgrade has
// to come as a command instead, and the worker sent for it must be treated as an upgrade and not
// as one coming home.
TEST(Barn, TheBarnTakesNoClickOrderAndItsUpgradeWorkerIsItsOwnArrival) {
  Town town;
  cBarn* barn = town.AddRealBarn(1);
  barn->state = BuildingBroken;
  town.ClearEvents();
  EXPECT_FALSE(barn->OnClick(true));
  EXPECT_EQ(barn->record.state, OperationIdle);
  EXPECT_TRUE(town.EventIds({EventObjectOrdered}).empty());
  barn->state = BuildingNormal;
  barn->upgradeLevelMax = 1;
  // The command only records the operation on the barn; the id is put into the queue separately,
  // and the worker sets out after that.
  ASSERT_TRUE(barn->HandleCommand(HashString("upgradeLevel"), 1, 1));  // queued
  Game::gOperationsQueue->Enqueue(barn->id);
  ASSERT_GE(town.StepUntilState(*barn, BuildingUpgradedJoy), 0);
  EXPECT_EQ(barn->upgradeLevel, 1);
  EXPECT_EQ(Game::gWorkersController->GetWorkerCount(), 2);
  // The single allowed level is reached, and still the barn does not ask for a celebration.
  EXPECT_FALSE(barn->IsReadyToCelebrate());
}

TEST(Barn, ItsWorkerAndUpgradeIconsMoveByItsIconOffsetAndItsRecordsKeepThem) {
  Town town;
  town.WriteMap(kBarn);
  cBarn* barn = town.LoadAs<cBarn>("Barn");
  ASSERT_NE(barn, nullptr);
  // The two icons stand 20 px to the left and right of the barn and 20 px above it, then move by
  // (5, -3), to (15, 17) and (55, 17). The hint at (30, 0) is not moved by the offset.
  EXPECT_EQ(town.Child(*barn, "barnWorkers")->RoundedPosition(), (Point{30 - 20 + 5, 40 - 20 - 3}));
  EXPECT_EQ(town.Child(*barn, "upgradeLevel")->RoundedPosition(), (Point{30 + 20 + 5, 40 - 20 - 3}));
  EXPECT_EQ(town.Child(*barn, "hint")->RoundedPosition(), (Point{30, 0}));
  EXPECT_EQ(barn->isBreak, 0);
  EXPECT_EQ(barn->upgradeOnSite, 0);

  const std::string bytes = maptest::WrittenBy([&](cBinaryStream& s) { barn->SaveBinary(s); });
  cBinaryStream tail;
  // The icon offset is the last thing written, two numbers of 4 bytes, so it can be read from the
  // end without knowing the layout before it.
  tail.SetData(bytes.data() + bytes.size() - 8, 8);
  i32 x = 0, y = 0;
  tail.ReadI32(x);
  tail.ReadI32(y);
  EXPECT_EQ((Point{x, y}), (Point{5, -3}));
  cBarn fromBinary;
  cBinaryStream s;
  // The record opens with the two type names, each a 2-byte length and its letters: 2 + 8 for
  // building and 2 + 4 for barn. LoadBinary expects the stream after these 16 bytes.
  const size_t words = 2 + 8 + 2 + 4;  // "building", "barn"
  s.SetData(bytes.data() + words, u32(bytes.size() - words));
  ASSERT_TRUE(fromBinary.LoadBinary(s));
  EXPECT_EQ((Point{fromBinary.iconsX, fromBinary.iconsY}), (Point{5, -3}));
  EXPECT_EQ(fromBinary.upgradeLevelMax, 3);

  const std::string saved = town.dir.file("saved.ini");
  barn->SaveIni(saved.c_str());
  iniFreeAll();
  cBarn fromText;
  ASSERT_TRUE(fromText.LoadIni(saved.c_str(), "Barn"));
  EXPECT_EQ((Point{fromText.iconsX, fromText.iconsY}), (Point{5, -3}));
}

}  // namespace
