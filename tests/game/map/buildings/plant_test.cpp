// The staged factory: its records in both map forms, the pupil that opens it, the stage orders
// and their trips with their events, the 15-Cotton last stage, boarding, and what an order at
// the end of its stages does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sys/ini.h"
#include "engine/sys/log.h"
#include "game/core/debug/debug_switches.h"
#include "game/core/util/binary_stream.h"
#include "game/core/util/name_hash.h"
#include "game/map/buildings/plant.h"
#include "tests/game/map/buildings/works_town.h"
#include "tests/game/map/core/map_fixture.h"

namespace {

using namespace buildingtest;
using namespace Map;

// A barn with its crew and a factory of the keys, built, at (200, 100).
struct Works {
  // The test's keys are handed over apart from the base and win over it: {"stageMax", "3"} gives
  // three stages instead of the two set here. The barn and its crew come first, so the factory
  // finds them when it is loaded.
  explicit Works(Keys keys = {}, int workers = 1) {
    town.AddRealBarn(workers);
    Keys base = WorksKeys("factory");
    base["anim1"] = "MStage1";
    base["anim2"] = "MStage2";
    base["stageMax"] = "2";
    base["Person_Get_Resource_Time_Wood"] = "2";
    town.WriteMap(KeySection("Plant", base, keys));
    plant = town.LoadAs<cPlant>("Plant");
  }
  // The pupil's arrival opens the factory.
  void Open() { Arrive(town.LooseWorker({250, 120})->id, *plant); }
  // One paid stage from the order to its end; false when it was not taken or never ended.
  bool RunStage() {
    // Events pile up over a test, so the end of a stage is seen as growth of the count. For a
    // second stage the count is already 1 and the wait lasts until it is 2.
    const size_t before = town.Events(EventPlantStageDone).size();
    if (!Order(*plant)) return false;
    return town.StepUntil([&] { return town.Events(EventPlantStageDone).size() > before; }) >= 0;
  }
  Town town;
  // Belongs to the map inside town, so it is valid only as long as town is. It is null if the
  // section did not make a cPlant, which each test checks first.
  cPlant* plant = nullptr;
};

// The same four fields go through the binary and the text form, each time into a fresh object so
// that no old value can pass for a loaded one.
TEST(PlantRecords, BothFormsKeepTheStagesAndTheVehicleAndAShortRecordFails) {
  Works w({{"isBaloon", "1"}, {"stageMax", "3"}, {"isShip", "0"}});
  ASSERT_NE(w.plant, nullptr);
  EXPECT_EQ((std::vector<i32>{w.plant->isBaloon, w.plant->stageMax, w.plant->isShip, w.plant->isBreak}),
            (std::vector<i32>{1, 3, 0, 0}));
  // Changed after loading, while the section says 0. Reading 1 back shows that the live value was
  // saved and not the one from the map text.
  w.plant->isShip = 1;
  const std::string bytes = maptest::WrittenBy([&](cBinaryStream& s) { w.plant->SaveBinary(s); });
  // The record starts with its type and subType, each a two-byte length and its letters: 2 + 8 + 2
  // + 7 = 19 bytes. LoadBinary expects the stream after them, which is why the subType is set by
  // hand below.
  const size_t words = 2 + std::string("building").size() + 2 + std::string("factory").size();
  cPlant fromBinary;
  fromBinary.subType.Append("factory");
  cBinaryStream s;
  s.SetData(bytes.data() + words, u32(bytes.size() - words));
  ASSERT_TRUE(fromBinary.LoadBinary(s));
  // Reading must use up exactly what was written; a field added to only one side would show here.
  EXPECT_TRUE(s.AtEnd());
  EXPECT_EQ((std::vector<i32>{fromBinary.isBaloon, fromBinary.stageMax, fromBinary.isShip}),
            (std::vector<i32>{1, 3, 1}));
  // One byte less than the full record, so the failure has to come from the last field read.
  s.SetData(bytes.data() + words, u32(bytes.size() - words - 1));
  cPlant cut;
  cut.subType.Append("factory");
  EXPECT_FALSE(cut.LoadBinary(s));

  const std::string saved = w.town.dir.file("saved.ini");
  w.plant->SaveIni(saved.c_str());
  iniFreeAll();
  cPlant fromText;
  fromText.subType.Append("factory");
  ASSERT_TRUE(fromText.LoadIni(saved.c_str(), "Plant"));
  EXPECT_EQ((std::vector<i32>{fromText.isBaloon, fromText.stageMax, fromText.isShip}), (std::vector<i32>{1, 3, 1}));
}

TEST(PlantStages, BuiltItWaitsForThePupilWhoseArrivalOnlyOpensIt) {
  Works w;
  ASSERT_NE(w.plant, nullptr);
  EXPECT_EQ(w.plant->built, 1);
  EXPECT_EQ(w.plant->inactive, 1);
  EXPECT_FALSE(Order(*w.plant));  // closed
  // Enough for two stages at 2 Wood each. The unchanged 5 at the end therefore shows that the
  // arrival itself orders nothing, not that the order was unaffordable.
  w.town.store.Add(ResourceWood, 5, false, {});
  w.Open();
  EXPECT_EQ(w.plant->inactive, 0);
  EXPECT_TRUE(ChildShown(w.town, *w.plant, "hint"));
  EXPECT_EQ(w.plant->stage, 0);
  EXPECT_EQ(w.plant->record.state, OperationIdle);
  EXPECT_TRUE(w.town.Events(EventPlantStageStarted).empty());
  EXPECT_EQ(w.town.store.Amount(ResourceWood), 5);
}

TEST(PlantStages, WithTheDebugSwitchItOpensAsSoonAsItIsBuilt) {
  // The switch has to be on before the factory is loaded, since it is built during that load.
  SetDebugSwitch(DebugSwitch::Game_Map_Plant_Test, 1);
  Works w;
  // Switched off before the first ASSERT, because a failing ASSERT leaves the test at once and
  // would keep the switch on for the tests that follow.
  SetDebugSwitch(DebugSwitch::Game_Map_Plant_Test, 0);
  ASSERT_NE(w.plant, nullptr);
  EXPECT_EQ(w.plant->inactive, 0);
}

// The collect row costs 2 Wood. With 1 in the store the order is refused; with 2 it is paid and
// the worker carries a bag; a row that also asks for water makes it carry water instead.
TEST(PlantStages, AnOrderIsRefusedUnpaidAndTheTripCarriesWaterOrABag) {
  struct Case {
    const char* what;
    Keys keys;
    i32 wood, water;
    i32 answer;
    i32 walk;
  } cases[] = {
      {"unaffordable", {}, 1, 0, RequestRefused, ActionHidden},
      {"wood: a bag", {}, 2, 0, RequestAccepted, ActionMoveWithBag},
      {"water in the row: water", {{"Person_Get_Resource_Time_Water", "1"}}, 2, 1, RequestAccepted,
       ActionMoveWithWater},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Works w(c.keys);
    ASSERT_NE(w.plant, nullptr);
    w.Open();
    w.town.store.Add(ResourceWood, c.wood, false, {});
    w.town.store.Add(ResourceWater, c.water, false, {});
    // A start value that neither kind of trip uses, so the refused case can show that the walk
    // action was left untouched.
    w.plant->record.walkAction = ActionHidden;
    EXPECT_EQ(w.plant->RequestOperation(true), c.answer);
    EXPECT_EQ(w.plant->record.walkAction, c.walk);
    const bool paid = c.answer == RequestAccepted;
    EXPECT_EQ(w.town.store.Amount(ResourceWood), paid ? c.wood - 2 : c.wood);
    EXPECT_EQ(w.plant->GetOperationStatus(), paid ? StatusWaiting : StatusRefused);
  }
}

TEST(PlantStages, EachStageIsAnnouncedWorkedAndDoneUntilTheLastClosesTheFactory) {
  struct Case {
    const char* what;
    Keys keys;
    const char* workState;
  } cases[] = {{"balloon", {{"isBaloon", "1"}}, "WorkerOperation"}, {"ship", {{"isShip", "1"}}, "WorkerOperation2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Works w(c.keys);
    ASSERT_NE(w.plant, nullptr);
    w.Open();
    w.town.store.Add(ResourceWood, 2, false, {});
    w.town.store.Add(ResourceCotton, 15, false, {});
    w.town.sounds.autoPlays.clear();
    ASSERT_TRUE(Order(*w.plant));
    ASSERT_GE(w.town.StepUntil([&] { return !w.town.Events(EventPlantStageStarted).empty(); }), 0);
    EXPECT_EQ(w.town.Events(EventPlantStageStarted)[0].value, 0);
    EXPECT_EQ(w.plant->workSet.stateKey, HashString(c.workState));
    // The script gives this state a period of 800, which the running clock does not keep.
    EXPECT_EQ(w.plant->workSet.clock.period, 500);  // over the collect time
    EXPECT_FALSE(ChildShown(w.town, *w.plant, "hint"));
    ASSERT_GE(w.town.StepUntil([&] { return !w.town.Events(EventPlantStageDone).empty(); }), 0);
    const cGameEvent first = w.town.Events(EventPlantStageDone)[0];
    // The event names the stage just finished, counted from 0, while the factory's own counter has
    // already moved on to 1.
    EXPECT_EQ((std::vector<i32>{first.objectId, first.x, first.y, first.value}),
              (std::vector<i32>{w.plant->id, 200, 100, 0}));
    EXPECT_EQ(w.plant->stage, 1);
    EXPECT_EQ(w.plant->inactive, 0);
    EXPECT_TRUE(ChildShown(w.town, *w.plant, "hint"));
    // One stage left: a balloon or a ship asks for 15 Cotton and nothing else.
    const cResourceVector last = w.plant->params.costs.Row(OperationCollect);
    EXPECT_EQ((std::vector<i32>{last[ResourceWood], last[ResourceCotton]}), (std::vector<i32>{0, 15}));
    // The stage is announced as done before the order has run its course. RunStage places a new
    // order, so the record has to be idle first.
    ASSERT_GE(w.town.StepUntil([&] { return w.plant->record.state == OperationIdle; }), 0);
    ASSERT_TRUE(w.RunStage());
    EXPECT_EQ(w.town.Events(EventPlantStageDone)[1].value, 1);
    // The 15 Cotton put in at the start are spent exactly, and the last stage needed no Wood, of
    // which none was left.
    EXPECT_EQ(w.town.store.Amount(ResourceCotton), 0);
    EXPECT_EQ(w.plant->stage, 2);
    EXPECT_EQ(w.plant->inactive, 1);
    EXPECT_EQ(w.town.Events(EventPlantStageStarted)[1].value, 1);
  }
}

// What counts is stageMax less the stages done, looked at after the first stage: 1 - 1 = 0, 2 - 1
// = 1 for the plain factory, 3 - 1 = 2, and 2 - 1 = 1 for the ship. Only the ship has both one
// stage left and a vehicle, so only its Wood falls to 0.
TEST(PlantStages, TheCottonRowComesOnlyWhenOneStageIsLeftOfABalloonOrShip) {
  struct Case {
    const char* what;
    Keys keys;
    i32 woodAfter;  // the collect row's wood after the first stage
  } cases[] = {
      {"balloon of one stage keeps its row", {{"isBaloon", "1"}, {"stageMax", "1"}}, 2},
      {"a plain factory of two keeps its row", {}, 2},
      {"balloon of three: two left, its row", {{"isBaloon", "1"}, {"stageMax", "3"}}, 2},
      {"ship of two: one left, Cotton", {{"isShip", "1"}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Works w(c.keys);
    ASSERT_NE(w.plant, nullptr);
    w.Open();
    w.town.store.Add(ResourceWood, 2, false, {});
    ASSERT_TRUE(w.RunStage());
    EXPECT_EQ(w.plant->params.costs.Row(OperationCollect)[ResourceWood], c.woodAfter);
  }
}

// Covers a stage count equal to stageMax and one beyond it (3 of 1), so the check must not rely on
// equality.
TEST(PlantStages, AnOrderWithNoStageLeftAnswersNothingToDoAndPaysNothing) {
  struct Case {
    const char* what;
    i32 stageMax, stage;
  } cases[] = {{"stageMax 0", 0, 0}, {"every stage done, still open", 2, 2}, {"past the end", 1, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Works w({{"stageMax", std::to_string(c.stageMax)}});
    ASSERT_NE(w.plant, nullptr);
    w.Open();
    w.plant->stage = c.stage;
    // Kept open by hand, so that the answer comes from the missing stages and not from a closed
    // factory.
    w.plant->inactive = 0;
    w.town.store.Add(ResourceWood, 5, false, {});
    EXPECT_EQ(w.plant->RequestOperation(true), RequestNothingToDo);
    EXPECT_EQ(w.plant->record.state, OperationIdle);
    EXPECT_EQ(w.town.store.Amount(ResourceWood), 5);
  }
}

// In a child in its own folder (its gerr.log there): a factory of no stages ordered twice; 0 when
// both orders answered nothing to do.
int OrderAFactoryOfNoStages(void*) {
  // Opened before the factory exists, so that a line written at any point of its life reaches the
  // log in the child's folder.
  logOpen();
  Works w(Keys{{"stageMax", "0"}});
  // A value apart from 0 and 1, so a factory that failed to load is not mistaken for a wrong
  // answer.
  if (w.plant == nullptr) return 255;
  w.Open();
  w.town.store.Add(ResourceWood, 5, false, {});
  // Both answers are stored before they are combined. Joining the calls with && would skip the
  // second order whenever the first one failed.
  const bool first = w.plant->RequestOperation(true) == RequestNothingToDo;
  const bool second = w.plant->RequestOperation(true) == RequestNothingToDo;
  return first && second ? 0 : 1;
}

// Two orders must leave exactly one line. The child process has its own log, so lines from other
// tests do not enter the count.
TEST(PlantStages, AFactoryOfNoStagesIsLoggedOnce) {
  testsupport::TempDir dir;
  EXPECT_EQ(maptest::InChild(dir.path(), OrderAFactoryOfNoStages, nullptr), 0);
  EXPECT_EQ(maptest::LogLinesWith(dir.path(), "Plant: stageMax 0, no stage can be ordered"), 1);
}

// The single stage is finished first, because an arrival means boarding only after that. With a
// crew of two, the first arrival makes 1 of 2 and the second completes it.
TEST(PlantBoarding, AfterTheLastStageArrivalsAreCountedAgainstTheCrew) {
  Works w({{"stageMax", "1"}}, 2);
  ASSERT_NE(w.plant, nullptr);
  w.Open();
  w.town.store.Add(ResourceWood, 2, false, {});
  ASSERT_TRUE(w.RunStage());
  ASSERT_EQ(w.plant->stage, 1);
  const i32 first = Game::gWorkersController->GetWorker(0)->id;
  Arrive(first, *w.plant);
  EXPECT_EQ(w.plant->boardedCount, 1);
  EXPECT_EQ(w.plant->allBoarded, 0);
  EXPECT_TRUE(w.town.Events(EventAllWorkersBoarded).empty());
  // The count is of arrivals: the same worker again makes two, as many as the crew.
  Arrive(first, *w.plant);
  EXPECT_EQ(w.plant->boardedCount, 2);
  EXPECT_EQ(w.plant->allBoarded, 1);
  EXPECT_EQ(w.town.Events(EventAllWorkersBoarded).size(), 1u);
  Arrive(first, *w.plant);
  EXPECT_EQ(w.town.Events(EventAllWorkersBoarded).size(), 1u);  // more arrivals: not equal any more
}

// The digit names the stage to come, counted from 1, so the stages done are one less: '3' gives 2
// and '1' gives 0.
TEST(PlantStages, ADigitCodeSetsTheStagesDone) {
  Works w;
  ASSERT_NE(w.plant, nullptr);
  w.plant->SetEditorPoint({0, 0}, '3');
  EXPECT_EQ(w.plant->stage, 2);
  w.plant->SetEditorPoint({0, 0}, '1');
  EXPECT_EQ(w.plant->stage, 0);
}

}  // namespace
