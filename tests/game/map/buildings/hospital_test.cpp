// The hospital: its healer fetching an ill worker and its rows, the patients admitted and
// discharged last in first out, the paid treatment with its progress bar and no worker sent,
// and the building's own orders with patients inside.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/util/name_hash.h"
#include "game/map/buildings/hospital.h"
#include "game/map/core/map.h"
#include "game/map/icons/bar.h"
#include "tests/game/map/buildings/works_town.h"

namespace {

using namespace buildingtest;
using namespace Map;

// A barn with two workers and a hospital whose treatment costs 2 Wood and takes 2000 ms.
struct Ward {
  explicit Ward(Keys keys = {}) {
    town.AddRealBarn(2);
    Keys base = WorksKeys("hospital");
    base["Person_Get_Resource_Time"] = "2000";
    base["Person_Get_Resource_Time_Wood"] = "2";
    town.WriteMap(KeySection("Hospital", base, keys));
    hospital = town.LoadAs<cHospital>("Hospital");
  }
  cPerson* Person(i32 id) const { return dynamic_cast<cPerson*>(town.map->FindObject(id)); }
  cPerson* Healer() const { return Person(hospital->healerId); }
  // A worker fallen ill out on the map.
  cPerson* Ill(Point at) {
    cPerson* worker = town.LooseWorker(at);
    worker->BecomeIll();
    return worker;
  }
  void Click(const cPerson& ill) {
    cGameEvent clicked;
    InitGameEvent(clicked, EventIllWorkerClicked);
    clicked.objectId = ill.id;
    SendGameEvent(clicked);
  }
  // Clicks the ill worker and steps until the healer has brought it in.
  bool Fetch(const cPerson& ill) {
    Click(ill);
    return town.StepUntil([&] { return hospital->patients.IndexOf(ill.id) != -1; }) >= 0;
  }
  Town town;
  cHospital* hospital = nullptr;
};

TEST(HospitalFetch, TheHealerFetchesOneIllWorkerTendsItAndBringsItIn) {
  Ward w;
  ASSERT_NE(w.hospital, nullptr);
  EXPECT_EQ(w.hospital->checkReachability, 0);
  ASSERT_NE(w.Healer(), nullptr);
  EXPECT_TRUE(w.Healer()->Has(ObjectFlags::Hidden));
  EXPECT_EQ(Game::gWorkersController->GetWorkerCount(), 2);  // the healer is not of the crew
  cPerson* ill = w.Ill({250, 150});
  cPerson* other = w.Ill({60, 150});
  w.Click(*ill);
  EXPECT_EQ(w.hospital->fetchTarget, ill->id);
  EXPECT_TRUE(w.Healer()->IsWalking());
  EXPECT_EQ(w.Healer()->action, kHealerFetchRow);
  w.Click(*other);  // a fetch runs: ignored
  EXPECT_EQ(w.hospital->fetchTarget, ill->id);
  EXPECT_EQ(w.Healer()->targetId, ill->id);

  w.town.ClearEvents();
  ASSERT_GE(w.town.StepUntil([&] { return w.Healer()->state == WorkerWorking; }), 0);
  EXPECT_TRUE(ill->Has(ObjectFlags::Hidden));
  EXPECT_EQ(w.Healer()->action, kHealerTendRow);
  const std::vector<cGameEvent> started = w.town.Events(EventWorkStarted);
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ((std::vector<i32>{started[0].objectId, started[0].secondId, started[0].value}),
            (std::vector<i32>{w.hospital->healerId, ill->id, cHospital::kTendMs}));
  // 1500 ms of tending, then the walk back.
  EXPECT_EQ(w.town.StepUntil([&] { return w.Healer()->IsWalking(); }), 60);
  EXPECT_EQ(w.Healer()->action, kHealerCarryRow);
  ASSERT_GE(w.town.StepUntil([&] { return w.hospital->fetchTarget == -1; }), 0);
  EXPECT_EQ(w.hospital->patients.Count(), 1);
  EXPECT_EQ(w.hospital->patients.At(0), ill->id);
  EXPECT_EQ(w.hospital->hospitalSet.stateKey, HashString("WorkerIll"));
  EXPECT_EQ(w.hospital->hospitalSet.soundOn, 1);
  EXPECT_TRUE(w.hospital->NeedsBarnWorker());
  // A patient clicked again: nothing.
  w.Click(*ill);
  EXPECT_EQ(w.hospital->fetchTarget, -1);
}

TEST(HospitalFetch, AFetchIsKeptOnlyWhileTheHealerWalks) {
  Ward w;
  ASSERT_NE(w.hospital, nullptr);
  cGameEvent clicked;
  InitGameEvent(clicked, EventIllWorkerClicked);
  clicked.objectId = 9999;  // names no worker: the healer cannot walk there
  SendGameEvent(clicked);
  EXPECT_EQ(w.hospital->fetchTarget, -1);
  cPerson* ill = w.Ill({250, 150});
  w.Click(*ill);  // the next click is not blocked
  EXPECT_EQ(w.hospital->fetchTarget, ill->id);
}

TEST(HospitalHealer, TheHealersRowsAreItsWalkAndItsRepair) {
  Ward w;
  ASSERT_NE(w.Healer(), nullptr);
  cPerson& healer = *w.Healer();
  struct Case {
    i32 row;
    i32 like;
  } cases[] = {{kHealerFetchRow, ActionMove}, {kHealerTendRow, ActionRepair}, {kHealerCarryRow, ActionMove}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    for (i32 d = 0; d < kWorkerDirections; ++d) {
      EXPECT_NE(healer.Anim(c.row, d).sprite, nullptr);
      EXPECT_EQ(healer.Anim(c.row, d).sprite, healer.Anim(c.like, d).sprite);
      EXPECT_EQ(healer.Anim(c.row, d).Period(), healer.Anim(c.like, d).Period());
    }
  }
}

TEST(HospitalTreatment, APaidClickTreatsTheLastPatientAtOnceWithNoWorkerSent) {
  Ward w;
  ASSERT_NE(w.hospital, nullptr);
  cPerson* first = w.Ill({250, 150});
  cPerson* second = w.Ill({250, 60});
  ASSERT_TRUE(w.Fetch(*first));
  ASSERT_TRUE(w.Fetch(*second));
  ASSERT_EQ(w.hospital->patients.Count(), 2);
  EXPECT_FALSE(Order(*w.hospital));  // unaffordable: refused
  EXPECT_EQ(w.hospital->treating, 0);

  w.town.store.Add(ResourceWood, 3, false, {});
  w.town.ClearEvents();
  EXPECT_EQ(w.hospital->RequestOperation(false), RequestNothingToDo);
  EXPECT_EQ(w.town.store.Amount(ResourceWood), 3);
  // The click pays at once and sends nobody.
  EXPECT_FALSE(Order(*w.hospital));
  EXPECT_EQ(w.town.store.Amount(ResourceWood), 1);
  EXPECT_EQ(w.hospital->treating, 1);
  EXPECT_EQ(w.hospital->record.state, OperationIdle);
  EXPECT_EQ(w.hospital->hospitalSet.stateKey, HashString("Shaman"));
  const std::vector<cGameEvent> started = w.town.Events(EventWorkStarted);
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ((std::vector<i32>{started[0].objectId, started[0].secondId, started[0].value}),
            (std::vector<i32>{-1, w.hospital->id, 2000}));
  auto* bar = dynamic_cast<Icon::cOperationBar*>(w.town.Child(*w.hospital, "operation"));
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(bar->Has(ObjectFlags::Hidden));
  EXPECT_EQ(bar->timer.period, 2000);
  // A second click while treating: nothing more is paid.
  EXPECT_FALSE(Order(*w.hospital));
  EXPECT_EQ(w.town.store.Amount(ResourceWood), 1);
  w.town.Step(10);
  for (int i = 0; i < Game::gWorkersController->GetWorkerCount(); ++i) {
    EXPECT_NE(Game::gWorkersController->GetWorker(i)->state, WorkerWalking);
  }

  EXPECT_EQ(w.town.StepUntil([&] { return w.hospital->treating == 0; }), 70);
  ASSERT_EQ(w.hospital->patients.Count(), 1);  // the last one brought in is cured first
  EXPECT_EQ(w.hospital->patients.At(0), first->id);
  EXPECT_EQ(w.hospital->healedId, second->id);
  EXPECT_EQ(second->state, WorkerCelebrating);
  EXPECT_FALSE(second->Has(ObjectFlags::Hidden));
  EXPECT_EQ(second->RoundedPosition(), (Point{200, 120}));
  EXPECT_EQ(w.town.Events(EventWorkerToHospital).size(), 1u);
  EXPECT_EQ(w.hospital->hospitalSet.soundOn, 0);
  // The celebration's end sends it home.
  ASSERT_GE(w.town.StepUntil([&] { return w.hospital->healedId == -1; }), 0);
  EXPECT_TRUE(second->IsWalking());
  EXPECT_EQ(second->action, ActionMove);
}

TEST(HospitalStates, WithPatientsInsideItIsRepairedAndPutOutAsAnyBuildingAndThePatientsWait) {
  struct Case {
    const char* what;
    const char* state;
    i32 operation;
  } cases[] = {{"broken", "4", OperationRepair}, {"burning", "6", OperationPutOutFire}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ward w(Keys{{"state", c.state}});
    ASSERT_NE(w.hospital, nullptr);
    cPerson* ill = w.Ill({250, 150});
    w.hospital->patients.Append(ill->id);
    w.town.store.Add(ResourceWood, 5, false, {});
    EXPECT_TRUE(Order(*w.hospital));
    EXPECT_EQ(w.hospital->record.type, c.operation);
    EXPECT_EQ(w.hospital->treating, 0);
    EXPECT_EQ(w.town.store.Amount(ResourceWood), 5);  // the treatment is not paid
    ASSERT_GE(w.town.StepUntil([&] { return w.hospital->state == BuildingNormal || w.hospital->state == BuildingBroken; }),
              0);
    EXPECT_EQ(w.hospital->patients.Count(), 1);
  }
}

}  // namespace
