// The school: its records in both map forms with the shaman's name, the shaman that opens it,
// the paid steps with the study, the failures and their pauses, the graduation, the pupil sent
// to the factory once a way leads there, and the idle alternation.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/sys/ini.h"
#include "game/core/util/binary_stream.h"
#include "game/core/util/name_hash.h"
#include "game/map/buildings/plant.h"
#include "game/map/buildings/school.h"
#include "game/map/core/map.h"
#include "tests/game/map/buildings/works_town.h"
#include "tests/game/map/core/map_fixture.h"

namespace {

using namespace buildingtest;
using namespace Map;

// Four steps: 1 Wood, 2 Stone, 3 Wood, 4 Stone; a study of 1000 ms, pauses of 200 to 600 ms.
Keys SchoolKeys() {
  // Starts from the keys common to the works buildings and puts the school's own over them. Each
  // step costs as many units as its number, so a wrong step is seen from its amount as well as
  // from its resource.
  Keys keys = WorksKeys("school");
  for (const auto& [key, value] : Keys{{"workPeriod", "1000"},
                                       {"periodMin", "200"},
                                       {"periodMax", "600"},
                                       {"resourceType1", "Wood"},
                                       {"resourceValue1", "1"},
                                       {"resourceType2", "Stone"},
                                       {"resourceValue2", "2"},
                                       {"resourceType3", "Wood"},
                                       {"resourceValue3", "3"},
                                       {"resourceType4", "Stone"},
                                       {"resourceValue4", "4"},
                                       {"shaman", "Elder"}}) {
    keys[key] = value;
  }
  return keys;
}

// A town with one barn worker and a school, plus a factory that can be added later. The tests open
// the school with ShamanLeft, then repeat AwaitStep and PayStep until the pupil graduates.
struct Campus {
  explicit Campus(Keys keys = {}, bool withFactory = false) {
    town.AddRealBarn(1);
    std::string text = KeySection("School", SchoolKeys(), keys);
    Keys plantKeys = WorksKeys("factory");
    plantKeys["x"] = "100";
    plantKeys["y"] = "150";
    plantKeys["stageMax"] = "1";
    // The factory's section is written in any case but loaded only through AddFactory. A test can
    // thus run the school without a factory and bring one in while the town is already moving.
    text += KeySection("Plant", plantKeys, {});
    town.WriteMap(text);
    school = town.LoadAs<cSchool>("School");
    if (withFactory) AddFactory();
  }
  void AddFactory() { plant = town.LoadAs<cPlant>("Plant"); }
  void ShamanLeft(const std::string& shamanName) {
    cGameEvent left;
    InitGameEvent(left, EventShamanLeft);
    // The event carries the hash of the shaman's name and not its text, so the school has to
    // recognise its shaman by that hash.
    left.tag = HashString(shamanName.c_str());
    SendGameEvent(left);
  }
  // Pays the open step and steps until its study is over; false when that did not happen.
  bool PayStep() {
    // 10 of each is more than the dearest step, which costs 4, so an order made through here does
    // not fail for lack of stock.
    town.store.Add(ResourceWood, 10, false, {});
    town.store.Add(ResourceStone, 10, false, {});
    // The school has to be open for payment at this point, otherwise the click is refused and
    // false is returned.
    if (!Order(*school)) return false;
    if (town.StepUntil([&] { return school->schoolState == SchoolStudying; }) < 0) return false;
    // The study can end in a failure or in the graduation, so the caller has to look at
    // schoolState to tell which it was.
    return town.StepUntil([&] { return school->schoolState != SchoolStudying; }) >= 0;
  }
  // Steps until the next step is open for payment.
  bool AwaitStep() { return town.StepUntil([&] { return school->schoolState == SchoolAwaitingPayment; }) >= 0; }
  Town town;
  cSchool* school = nullptr;
  cPlant* plant = nullptr;
};

std::vector<i32> StepFields(const cSchool& s) {
  // Three periods come first, then resource and amount for each step in turn: 3 + 4 * 2 = 11
  // values, in the order of the fields list in the record test.
  std::vector<i32> v{s.WorkPeriod(), s.periodMin, s.periodMax};
  for (const cSchoolStep& step : s.steps) {
    v.push_back(step.resource);
    v.push_back(step.amount);
  }
  return v;
}

TEST(SchoolRecords, BothFormsKeepTheStepsAndTheShamanWholeUpTo127Bytes) {
  struct Case {
    const char* what;
    std::string shaman;
    std::string kept;
  } cases[] = {
      {"a short name", "Elder", "Elder"},
      {"120 bytes: whole", std::string(120, 'e'), std::string(120, 'e')},
      {"127 bytes: whole", std::string(127, 'f'), std::string(127, 'f')},
      {"128 bytes: empty", std::string(128, 'g'), ""},
  };
  // One list serves all cases: whatever happens to the name, even when it is dropped for its
  // length, the periods and steps must come through unchanged.
  const std::vector<i32> fields{1000, 200, 600, ResourceWood, 1, ResourceStone, 2, ResourceWood, 3, ResourceStone, 4};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Campus campus(Keys{{"shaman", c.shaman}});
    ASSERT_NE(campus.school, nullptr);
    EXPECT_EQ(StepFields(*campus.school), fields);
    EXPECT_EQ(std::string(campus.school->shaman.Text()), c.kept);
    EXPECT_EQ(campus.school->isBreak, 0);

    const std::string bytes = maptest::WrittenBy([&](cBinaryStream& s) { campus.school->SaveBinary(s); });
    // The type and subType at the start take 2 + 8 + 2 + 6 = 18 bytes. They are skipped because
    // LoadBinary begins after them, which is also why subType is set by hand.
    const size_t words = 2 + std::string("building").size() + 2 + std::string("school").size();
    cSchool fromBinary;
    fromBinary.subType.Append("school");
    cBinaryStream s;
    s.SetData(bytes.data() + words, u32(bytes.size() - words));
    ASSERT_TRUE(fromBinary.LoadBinary(s));
    EXPECT_TRUE(s.AtEnd());
    EXPECT_EQ(StepFields(fromBinary), fields);
    EXPECT_EQ(std::string(fromBinary.shaman.Text()), c.kept);
    // The name closes the record and its length varies, so the cut varies too: 7 bytes for "Elder"
    // and 1 byte for an empty name. That removes all the characters and at least one byte more.
    s.SetData(bytes.data() + words, u32(bytes.size() - words - 1 - (c.kept.empty() ? 0 : c.kept.size() + 1)));
    cSchool cut;
    cut.subType.Append("school");
    EXPECT_FALSE(cut.LoadBinary(s));

    const std::string saved = campus.town.dir.file("saved.ini");
    campus.school->SaveIni(saved.c_str());
    // Makes the next load take the saved file from the disk instead of ini data still held in
    // memory.
    iniFreeAll();
    cSchool fromText;
    fromText.subType.Append("school");
    ASSERT_TRUE(fromText.LoadIni(saved.c_str(), "School"));
    EXPECT_EQ(StepFields(fromText), fields);
    EXPECT_EQ(std::string(fromText.shaman.Text()), c.kept);
  }
}

TEST(SchoolSteps, OnlyItsOwnShamanLeavingOpensItWithTheFirstStepsRow) {
  struct Case {
    const char* what;
    std::string shaman;  // of the school
    std::string left;    // of the event
    bool opens;
  } cases[] = {
      {"its shaman", "Elder", "Elder", true},
      {"another shaman", "Elder", "Stranger", false},
      {"a long name kept whole", std::string(120, 'e'), std::string(120, 'e'), true},
      {"a long name, another one", std::string(120, 'e'), std::string(99, 'e'), false},
      {"no name: a nameless event", "", "", true},
      {"no name: a named event", "", "Elder", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Campus campus(Keys{{"shaman", c.shaman}});
    ASSERT_NE(campus.school, nullptr);
    // Before the event the school is closed, yet its pupil is already there: it comes with the
    // loading, not with the opening.
    EXPECT_EQ(campus.school->inactive, 1);
    EXPECT_NE(campus.school->pupilId, -1);
    campus.ShamanLeft(c.left);
    EXPECT_EQ(campus.school->inactive, c.opens ? 0 : 1);
    EXPECT_EQ(campus.school->schoolState, c.opens ? SchoolAwaitingPayment : SchoolWaiting);
    // A school that stays closed has no open step, so the checks of the hint and the price do not
    // apply to it.
    if (!c.opens) continue;
    EXPECT_TRUE(ChildShown(campus.town, *campus.school, "hint"));
    // The open step's price is placed in the ordinary cost row for collecting, so that the common
    // order and payment code can charge it. The first step costs 1 wood and no stone.
    const cResourceVector row = campus.school->params.costs.Row(OperationCollect);
    EXPECT_EQ((std::vector<i32>{row[ResourceWood], row[ResourceStone]}), (std::vector<i32>{1, 0}));
    EXPECT_TRUE(campus.school->NeedsBarnWorker());
  }
}

TEST(SchoolSteps, ThePupilStudiesOverTheWorkPeriodWhileThePayingWorkerLeaves) {
  Campus campus;
  ASSERT_NE(campus.school, nullptr);
  campus.ShamanLeft("Elder");
  EXPECT_EQ(campus.school->GetOperationStatus(), StatusRefused);  // nothing in stock
  // Exactly the price of the first step. This single unit turns the status from refused to free,
  // and the order then brings the stock back to 0.
  campus.town.store.Add(ResourceWood, 1, false, {});
  EXPECT_EQ(campus.school->GetOperationStatus(), StatusFree);
  ASSERT_TRUE(Order(*campus.school));
  EXPECT_EQ(campus.town.store.Amount(ResourceWood), 0);
  EXPECT_EQ(campus.school->record.walkAction, ActionMoveWithBag);
  ASSERT_GE(campus.town.StepUntil([&] { return campus.school->schoolState == SchoolStudying; }), 0);
  EXPECT_EQ(campus.school->workSet.stateKey, HashString("WorkerOperation"));
  // The study is timed by the work animation's clock, whose period is set to the work period of
  // 1000 ms.
  EXPECT_EQ(campus.school->workSet.clock.period, 1000);
  EXPECT_EQ(campus.school->GetOperationStatus(), StatusBusy);
  // The worker's 500 ms are over first: it goes home, the study goes on.
  const int workerDone = campus.town.StepUntil([&] { return campus.school->record.state == OperationIdle; });
  ASSERT_GE(workerDone, 0);
  EXPECT_EQ(campus.school->schoolState, SchoolStudying);
  const int studied = campus.town.StepUntil([&] { return campus.school->schoolState != SchoolStudying; });
  // Both counts run on from the worker's arrival, so their sum is the length of the study: 1000 ms
  // in steps of 25 ms is 40. The worker leaving in between must neither shorten nor prolong it.
  EXPECT_EQ(workerDone + studied, 40);  // 1000 ms from the arrival
  EXPECT_EQ(campus.school->schoolState, SchoolWaiting);
  EXPECT_EQ(campus.school->pupilSet.stateKey, HashString("WorkerFailure"));
  // The index moves on although the step failed. A failure is part of the course and the same step
  // is not paid twice.
  EXPECT_EQ(campus.school->stepIndex, 1);
}

TEST(SchoolSteps, FourStepsFailThriceAndSucceedOnceAndAMissingSecondStepGraduatesAtOnce) {
  struct Case {
    const char* what;
    Keys keys;
    // The last step is the one that succeeds, so four steps give three failures. Without a second
    // resource the list ends after the first step, which is then the last one and succeeds at
    // once.
    int failures;
  } cases[] = {{"four steps", {}, 3}, {"no resourceType2", {{"resourceType2", ""}}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Campus campus(c.keys);
    ASSERT_NE(campus.school, nullptr);
    campus.ShamanLeft("Elder");
    int failures = 0;
    for (int step = 0; step <= c.failures; ++step) {
      SCOPED_TRACE(step);
      ASSERT_TRUE(campus.AwaitStep());
      const cResourceVector row = campus.school->params.costs.Row(OperationCollect);
      // Counting from 0, even steps ask for wood and odd ones for stone, and the amount is the
      // step's number plus one. This follows the table in SchoolKeys.
      const i32 resource = step % 2 == 0 ? ResourceWood : ResourceStone;
      EXPECT_EQ(row[resource], step + 1);
      ASSERT_TRUE(campus.PayStep());
      if (campus.school->schoolState == SchoolWaiting) failures += 1;
    }
    EXPECT_EQ(failures, c.failures);
    EXPECT_EQ(campus.school->schoolState, SchoolGraduating);
    EXPECT_EQ(campus.school->pupilSet.stateKey, HashString("WorkerSuccess"));
    // Graduation closes the school again, the same flag as before the opening. The state has to
    // tell the two apart, or the second shaman event below would start the course anew.
    EXPECT_EQ(campus.school->inactive, 1);
    EXPECT_FALSE(campus.school->NeedsBarnWorker());
    EXPECT_EQ(campus.school->GetOperationStatus(), StatusBusy);
    // Not opened again by another leaving shaman.
    campus.ShamanLeft("Elder");
    EXPECT_EQ(campus.school->schoolState, SchoolGraduating);
  }
}

TEST(SchoolSteps, TheNextStepFollowsThePauseAfterTheFailuresCycle) {
  struct Case {
    i32 lo, hi;
  } cases[] = {{300, 300}, {200, 600}};
  // Equal bounds leave a single possible pause of 300 ms, while the second case allows any value
  // from 200 to 600 and is checked against the one that was drawn.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hi);
    Campus campus({{"periodMin", std::to_string(c.lo)}, {"periodMax", std::to_string(c.hi)}});
    ASSERT_NE(campus.school, nullptr);
    campus.ShamanLeft("Elder");
    ASSERT_TRUE(campus.PayStep());
    ASSERT_EQ(campus.school->schoolState, SchoolWaiting);
    // "WorkerFailure" lasts 800 ms, its first 25 in the step of the failure; the pause starts
    // when it ends.
    const int cycle = campus.town.StepUntil([&] { return campus.school->pupilSet.clock.Has(kTimerFinished); });
    EXPECT_EQ(cycle, 31);
    // Read after the failure's cycle has ended, because that is when the pause begins.
    const i32 pause = campus.school->pauseTimer.period;
    EXPECT_GE(pause, c.lo);
    EXPECT_LE(pause, c.hi);
    const int waited = campus.town.StepUntil([&] { return campus.school->schoolState == SchoolAwaitingPayment; });
    // Rounded up to whole steps: a pause of 300 ms takes 12, and one of 310 ms takes 13, since the
    // timer is looked at once per step.
    EXPECT_EQ(waited, (pause + 24) / 25);
  }
}

TEST(SchoolPupil, ThePupilWalksToTheFactoryOnceAWayLeadsThereAndOpensIt) {
  // With the second step left out a single payment leads to the graduation, which keeps the way to
  // the sending short.
  Campus campus(Keys{{"resourceType2", ""}});
  ASSERT_NE(campus.school, nullptr);
  campus.ShamanLeft("Elder");
  ASSERT_TRUE(campus.PayStep());
  ASSERT_GE(campus.town.StepUntil([&] { return campus.school->schoolState == SchoolSendingPupil; }), 0);
  // No factory: it tries again every step.
  campus.town.Step(20);
  EXPECT_EQ(campus.school->schoolState, SchoolSendingPupil);
  EXPECT_FALSE(campus.school->HasPathToFactory());
  campus.AddFactory();
  ASSERT_NE(campus.plant, nullptr);
  EXPECT_EQ(campus.plant->inactive, 1);
  // The way is found as soon as the factory is loaded, without a step in between. The school
  // itself acts on it in the next step.
  EXPECT_TRUE(campus.school->HasPathToFactory());
  campus.town.Step();
  EXPECT_EQ(campus.school->schoolState, SchoolDone);
  const auto* pupil = dynamic_cast<cPerson*>(campus.town.map->FindObject(campus.school->pupilId));
  ASSERT_NE(pupil, nullptr);
  EXPECT_TRUE(pupil->IsWalking());
  EXPECT_EQ(pupil->action, ActionMoveWithBag);
  ASSERT_GE(campus.town.StepUntil([&] { return campus.plant->inactive == 0; }), 0);
  // The pupil's arrival opens the factory but does not count as work done there, so its stage is
  // still 0.
  EXPECT_EQ(campus.plant->stage, 0);
  // The one worker is the barn's. If the pupil were counted as well, the town would have a worker
  // too many for its orders.
  EXPECT_EQ(Game::gWorkersController->GetWorkerCount(), 1);  // the pupil is not of the crew
}

TEST(SchoolPupil, APupilThatCannotWalkKeepsTheSchoolSending) {
  Campus campus({{"resourceType2", ""}}, true);
  ASSERT_NE(campus.school, nullptr);
  ASSERT_NE(campus.plant, nullptr);
  campus.ShamanLeft("Elder");
  ASSERT_TRUE(campus.PayStep());
  // Changed after the last study but before the sending, so the course runs normally and the
  // attempt to send the pupil is what fails.
  campus.school->pupilId = 9999;  // names no worker
  ASSERT_GE(campus.town.StepUntil([&] { return campus.school->schoolState == SchoolSendingPupil; }), 0);
  // A way exists here, unlike in the test before, so staying in the sending state for 10 steps is
  // due to the missing pupil alone. The factory must not open without an arrival.
  campus.town.Step(10);
  EXPECT_EQ(campus.school->schoolState, SchoolSendingPupil);
  EXPECT_EQ(campus.plant->inactive, 1);
}

TEST(SchoolIdle, TheSecondIdlePlaysOneCycleAfterTwoToTenSecondsOfTheFirst) {
  Campus campus;
  ASSERT_NE(campus.school, nullptr);
  cSchool& s = *campus.school;
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    const i32 idle = s.idleTimer.period;
    EXPECT_GE(idle, 2000);
    EXPECT_LE(idle, 10000);
    EXPECT_EQ(s.idleSet.stateKey, HashString("Idle"));
    EXPECT_FALSE(s.idleSet.clock.Has(kTimerFinished));
    // Part of the pause may already have passed when a round begins, so the wait is measured
    // against what is left and not against the whole period.
    const i32 left = idle - s.idleTimer.value;
    // The limit of 500 steps is 12500 ms, enough for the longest pause of 10000 ms.
    const int waited = campus.town.StepUntil([&] { return !s.idle2Set.clock.Has(kTimerFinished); }, 500);
    // The change can come only at a step, so the time waited may differ from the rest of the pause
    // by up to one step of 25 ms.
    EXPECT_LE(std::abs(waited * 25 - left), 25);
    EXPECT_TRUE(s.idleSet.clock.Has(kTimerFinished));
    // "Idle2" lasts 1000 ms, then "Idle" again with a new pause.
    EXPECT_EQ(campus.town.StepUntil([&] { return s.idle2Set.clock.Has(kTimerFinished); }), 40);
    // The two animations take turns: each has to be finished while the other runs, and three
    // rounds show that the change back sets up the next pause too.
    EXPECT_FALSE(s.idleSet.clock.Has(kTimerFinished));
  }
}

}  // namespace
