/*
 * Drives one operation record through request, worker assignment, work, finish and cancel, using a
 * real resource store and a worker double that writes a journal. The fixture installs both through
 * globals, so the record reaches them without being handed either. A full pass calls Request,
 * AssignWorker, StartWork and then Update until the state falls back; the tests compare the state,
 * the stock and the journal along the way. The final test reads and writes the durations and costs
 * of the operation types as ini text and as binary.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/core/events/event_recorder.h"
#include "game/core/util/binary_stream.h"
#include "game/core/economy/operation_params.h"
#include "game/core/economy/operation_record.h"
#include "game/core/economy/operation_workers.h"
#include "game/core/economy/resource_store.h"
#include "support/temp_dir.h"

namespace {

// One worker (id 7) standing at (10.4, 20.6); every call is journaled.
class FakeWorkers : public cOperationWorkers {
public:
  // Both dispatch calls answer with freeWorker, so a test makes every assignment fail by setting
  // it to -1.
  i32 DispatchNearestWorker(i32 objectId, i32 walkAction, bool) override {
    calls.push_back("nearest " + std::to_string(objectId) + " " + std::to_string(walkAction));
    return freeWorker;
  }
  i32 DispatchBoatWorker(i32 objectId, i32) override {
    calls.push_back("boat " + std::to_string(objectId));
    return freeWorker;
  }
  bool IsPerson(i32 id) override { return id == 7; }
  void StartWork(i32 id, i32 action, i32 duration) override {
    calls.push_back("work " + std::to_string(id) + " " + std::to_string(action) + " " + std::to_string(duration));
  }
  void SetAction(i32 id, i32 action) override { calls.push_back("action " + std::to_string(id) + " " + std::to_string(action)); }
  // One cargo serves every worker id: what SetCargo stores is what GetCargo returns, whoever is
  // asked for.
  cResourceAmount GetCargo(i32) override { return cargo; }
  void SetCargo(i32, const cResourceAmount& c) override { cargo = c; }
  FloatPoint GetPosition(i32) override { return {10.4f, 20.6f}; }
  bool SendWorker(i32 id, i32 target, i32 action, f32) override {
    calls.push_back("send " + std::to_string(id) + " " + std::to_string(target) + " " + std::to_string(action));
    return true;
  }
  bool SendWorkerHome(i32 id, i32 action, bool) override {
    calls.push_back("home " + std::to_string(id) + " " + std::to_string(action));
    return true;
  }
  void StayFor(i32 id, i32 ms) override { calls.push_back("stay " + std::to_string(id) + " " + std::to_string(ms)); }
  i32 CountFreeWorkers(bool) const override { return freeWorker >= 0 ? 1 : 0; }
  bool IsReachableFromBarn(i32, bool) const override { return true; }
  void SpawnWorkerAtBarn() override { calls.push_back("spawn"); }
  i32 CreateWorkerAt(Point, bool) override { return -1; }

  i32 freeWorker = 7;
  cResourceAmount cargo;
  std::vector<std::string> calls;
};

class OperationRecordTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Resource names resolve only while this table exists; without it a lookup by name gives 12,
    // no resource.
    CreateResourceNameTable();
    gResourceStore = &store_;
    gOperationWorkers = &workers_;
    // Ten wood against a cost of 4 makes charges easy to tell apart: one leaves 6, a second would
    // leave 2, and a full refund returns to 10.
    store_.Add(ResourceWood, 10, false, Point{});
    cost_[ResourceWood] = 4;
  }
  void TearDown() override {
    // The store and the workers are members of the fixture, so the globals must not keep pointing
    // at them once it is gone.
    gResourceStore = nullptr;
    gOperationWorkers = nullptr;
    DestroyResourceNameTable();
  }
  // Requested, walking and at work; returns the states seen on each step until idle again.
  std::vector<i32> RunToEnd(cOperationRecord& r) {
    std::vector<i32> states;
    // The empty check lets the first step run before back() is read, and the limit of 10 steps
    // makes a stuck record fail the comparison instead of looping forever.
    for (int step = 0; step < 10 && (states.empty() || states.back() > OperationRequested); ++step) {
      r.Update(1000);
      states.push_back(r.state);
    }
    return states;
  }
  cResourceStore store_;
  FakeWorkers workers_;
  cResourceVector cost_;
};

TEST_F(OperationRecordTest, StateSequenceWithDelivery) {
  cOperationRecord r;
  r.walkAction = 2;
  r.workAction = 3;
  r.returnAction = 4;
  // The cost is taken at the request, before any worker is found: 10 - 4 = 6.
  ASSERT_TRUE(r.Request(OperationCollect, 1500, cost_));
  EXPECT_EQ(r.state, OperationRequested);
  EXPECT_EQ(store_.Amount(ResourceWood), 6);
  // A record that is already requested refuses another request and charges nothing for it; the
  // wood is still 6 at the end of the test.
  EXPECT_FALSE(r.Request(OperationRepair, 100, cost_));
  ASSERT_TRUE(r.AssignWorker(42, true));
  EXPECT_EQ(r.state, OperationWalking);
  EXPECT_EQ(r.targetId, 42);
  // The fake moves nobody, so the test itself reports the arrival of worker 7.
  r.StartWork(7, r.duration);
  EXPECT_EQ(r.state, OperationWorkStarting);
  // The cargo is given while the work is still running and reaches the store when the work is
  // done, which is where the 3 honey come from.
  r.SetWorkerCargo(ResourceHoney, 3);
  // 1000 ms steps: working, working and done (1500 ms passed), then idle.
  EXPECT_EQ(RunToEnd(r), (std::vector<i32>{OperationWorking, OperationDone, OperationIdle}));
  EXPECT_EQ(store_.Amount(ResourceHoney), 3);
  EXPECT_EQ(r.workers.Count(), 0);
  // The three actions have different values (walk 2, work 3, return 4), so using one in place of
  // another would show here.
  EXPECT_EQ(workers_.calls, (std::vector<std::string>{"nearest 42 2", "work 7 3 1500", "home 7 4"}));
  // The cost was used up: a cancel now gives nothing back.
  r.Cancel();
  EXPECT_EQ(store_.Amount(ResourceWood), 6);
}

TEST_F(OperationRecordTest, ShortDurationBecomes2000) {
  cOperationRecord r;
  ASSERT_TRUE(r.Request(OperationRepair, 0, cResourceVector{}));
  // Zero and negative durations are both replaced by 2000, while the 1500 of the test above passes
  // through unchanged.
  EXPECT_EQ(r.duration, 2000);
  cOperationRecord s;
  ASSERT_TRUE(s.Request(OperationRepair, -5, cResourceVector{}));
  EXPECT_EQ(s.duration, 2000);
}

TEST_F(OperationRecordTest, CancelRefundsWithoutCounting) {
  // The recorder is installed after SetUp has added the first 10 wood, so the refund is the one
  // addition it can see.
  EventRecorder recorder({EventResourceAdded});
  cOperationRecord r;
  ASSERT_TRUE(r.Request(OperationBuild, 1000, cost_));
  ASSERT_TRUE(r.AssignWorker(5, false));
  r.Cancel();
  EXPECT_EQ(r.state, OperationIdle);
  EXPECT_EQ(store_.Amount(ResourceWood), 10);
  EXPECT_TRUE(r.timer.Has(kTimerFinished));
  EXPECT_EQ(r.workers.Count(), 0);
  ASSERT_EQ(recorder.events.size(), 1u);
  // A value of 0 marks an addition that is not counted, the same as passing false to the store's
  // Add.
  EXPECT_EQ(recorder.events[0].value, 0);
  // The first cancel gave the cost back and forgot it; a second refund would raise the wood to 14.
  r.Cancel();
  EXPECT_EQ(store_.Amount(ResourceWood), 10);
}

TEST_F(OperationRecordTest, FailedAssignmentKeepsTheCostForARefund) {
  workers_.freeWorker = -1;
  cOperationRecord r;
  ASSERT_TRUE(r.Request(OperationRepair, 1000, cost_));
  EXPECT_FALSE(r.AssignWorker(5, false));
  // The record returns to idle but still holds the 4 wood it was paid, so the stock stays at 6
  // until a cancel.
  EXPECT_EQ(r.state, OperationIdle);
  EXPECT_EQ(store_.Amount(ResourceWood), 6);
  // Requesting again does not charge twice.
  ASSERT_TRUE(r.Request(OperationRepair, 1000, cost_));
  EXPECT_EQ(store_.Amount(ResourceWood), 6);
  r.Cancel();
  EXPECT_EQ(store_.Amount(ResourceWood), 10);
  EXPECT_FALSE(r.AssignWorker(-1, false));
}

TEST_F(OperationRecordTest, SingleUseEndsUsedUpWithoutFinish) {
  cOperationRecord r;
  r.singleUse = 1;
  // The worker carries 5 honey into the finish, so the empty store at the end proves that a
  // single-use record delivers nothing.
  workers_.cargo = {ResourceHoney, 5};
  ASSERT_TRUE(r.Request(OperationCollect, 1000, cResourceVector{}));
  ASSERT_TRUE(r.AssignWorker(3, false));
  r.StartWork(7, 1000);
  // A zero step passes no time, so the 1000 ms of work run out in the second call; the third,
  // again with no time, turns done into used up.
  r.Update(0);
  r.Update(1000);
  EXPECT_EQ(r.state, OperationDone);
  r.Update(0);
  EXPECT_EQ(r.state, OperationUsedUp);
  // Used up is a final state: unlike idle, it accepts no new request.
  EXPECT_FALSE(r.Request(OperationCollect, 1000, cResourceVector{}));
  EXPECT_EQ(store_.Amount(ResourceHoney), 0);
  EXPECT_EQ(workers_.calls.back(), "action 7 1");
}

TEST_F(OperationRecordTest, FinishWithoutCargo) {
  struct Case {
    u8 byBoat;
    u8 returnHome;
    const char* call;
  };
  // How the worker leaves without cargo: by boat it is sent to target 9, with returnHome it goes
  // home, both with action 4, and with neither flag it stays for 3000 ms.
  const Case cases[] = {{1, 0, "send 7 9 4"}, {0, 1, "home 7 4"}, {0, 0, "stay 7 3000"}};
  for (const Case& c : cases) {
    // The journal belongs to the fixture and outlives each record, so entries of the previous row
    // are dropped first.
    workers_.calls.clear();
    cOperationRecord r;
    r.byBoat = c.byBoat;
    r.returnHome = c.returnHome;
    r.returnAction = 4;
    ASSERT_TRUE(r.Request(OperationRepair, 1000, cResourceVector{}));
    ASSERT_TRUE(r.AssignWorker(9, false));
    r.StartWork(7, 1000);
    r.Update(1000);
    EXPECT_EQ(r.state, OperationDone) << c.call;
    EXPECT_EQ(workers_.calls.back(), c.call);
    // The finish clears the boat flag even in the row that set it to 1.
    EXPECT_EQ(r.byBoat, 0);
  }
}

TEST_F(OperationRecordTest, NoWorkersControllerStillChangesState) {
  gOperationWorkers = nullptr;
  cOperationRecord r;
  ASSERT_TRUE(r.Request(OperationRepair, 1000, cResourceVector{}));
  // With no controller nobody can be dispatched, yet StartWork and Update below still carry the
  // record to done, since 600 ms exceed the 500 ms of work.
  EXPECT_FALSE(r.AssignWorker(3, false));
  r.StartWork(7, 500);
  r.Update(600);
  EXPECT_EQ(r.state, OperationDone);
  EXPECT_EQ(GetCarriedResource(7).resource, 12);
}

TEST_F(OperationRecordTest, ParamsKeysAndBinaryLayout) {
  testsupport::TempDir folder;
  // The upgrade keys are read with the spelling Person_Uprade_Time. The row Person_Upgrade_Time=1
  // must be ignored, or the expected 7000 would become 1.
  const std::string file = folder.write("obj.ini",
                                        "[house]\nPerson_Repair_Time=3000\nPerson_Uprade_Time=7000\n"
                                        "Person_Upgrade_Time=1\nPerson_Uprade_Time_Stone=5\n"
                                        "Person_Repair_Time_Wood=2\nPerson_Repair_Time_Worker=9\nnone=11\n");
  cOperationParams p;
  p.ReadIni(file.c_str(), "house");
  EXPECT_EQ(p.times[OperationNone], 11);
  EXPECT_EQ(p.times[OperationRepair], 3000);
  EXPECT_EQ(p.times[OperationUpgrade], 7000);
  EXPECT_EQ(p.times[OperationBuild], 0);
  EXPECT_EQ(p.costs.At(OperationUpgrade, ResourceStone), 5);
  EXPECT_EQ(p.costs.At(OperationRepair, ResourceWood), 2);
  // Workers are not a cost: the value 9 given for them in the file is not taken over.
  EXPECT_EQ(p.costs.At(OperationRepair, ResourceWorker), 0);
  EXPECT_EQ(p.costs.Row(OperationRepair)[ResourceWood], 2);
  // Type 7 is one past the last. Reading its row gives zeros, and a value written there is lost,
  // so a bad type cannot disturb the real costs.
  EXPECT_EQ(p.costs.Row(7)[ResourceWood], 0);
  p.costs.At(7, 0) = 4;
  EXPECT_EQ(p.costs.At(7, 0), 0);

  const std::string bin = folder.file("p.bin");
  {
    // The block ends the writer's life before the file is read back.
    cBinaryStream out;
    ASSERT_TRUE(out.OpenWrite(bin.c_str()));
    p.WriteBinary(out);
  }
  const std::string bytes = testsupport::readFile(bin);
  // 7 times and 6 rows of 11 costs make 73 values of 4 bytes, 292 in all. Type 0 has no row and
  // resource 0 has no column.
  ASSERT_EQ(bytes.size(), 292u);
  // Cost of type 4 in resource 3: after 7 times, 3 full rows of 11 and 2 more entries.
  EXPECT_EQ(u8(bytes[4 * (7 + 3 * 11 + 2)]), 5);
  cBinaryStream in;
  ASSERT_TRUE(in.OpenRead(bin.c_str()));
  cOperationParams q;
  EXPECT_TRUE(q.ReadBinary(in));
  EXPECT_EQ(q.times[OperationUpgrade], 7000);
  EXPECT_EQ(q.costs.At(OperationUpgrade, ResourceStone), 5);

  const std::string written = folder.file("written.ini");
  p.WriteIni(written.c_str(), "house");
  cOperationParams r;
  r.ReadIni(written.c_str(), "house");
  EXPECT_EQ(r.costs.At(OperationRepair, ResourceWood), 2);
  EXPECT_EQ(r.times[OperationRepair], 3000);
}

}  // namespace
