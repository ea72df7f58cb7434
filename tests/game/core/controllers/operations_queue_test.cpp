// The operations queue on a small level: strict order, unreachable entries keeping their place,
// barn-worker entries, withdrawing, removal, and the list's limits.
#include <gtest/gtest.h>

#include "game/core/controllers/operations_queue.h"
#include "tests/game/map/workers/worker_world.h"

namespace {

using Game::gOperationsQueue;
using Game::gWorkersController;
using workertest::TestSite;
using workertest::World;

// A walled pocket at cells 20..24 x 5..9: its inside cannot be reached.
std::vector<std::string> GridWithPocket() { return workertest::GridWithPocket(20, 5); }

// Reads the entries from front to back, so one comparison checks both which ids wait and in what
// order.
std::vector<i32> QueuedIds() {
  std::vector<i32> ids;
  for (i32 i = 0; i < gOperationsQueue->Count(); ++i) ids.push_back(gOperationsQueue->At(i).objectId);
  return ids;
}

// Orders the site as the model does: the click, then the queue.
void Order(TestSite* site) {
  // A failed ASSERT leaves only this helper, so the site is then not queued and the caller goes on
  // to its own checks.
  ASSERT_TRUE(site->OnClick(true));
  gOperationsQueue->Enqueue(site->id);
}

TEST(OperationsQueue, ServesInQueueOrderAndAnUnreachableEntryKeepsItsPlace) {
  World world(GridWithPocket());
  world.AddBarn({50, 50});
  TestSite* walledIn = world.AddSite({220, 70});
  TestSite* first = world.AddSite({150, 150});
  TestSite* second = world.AddSite({100, 150});
  // The walled-in site took its order before the walls were known to it.
  ASSERT_EQ(walledIn->RequestOperation(true), Map::RequestAccepted);
  gOperationsQueue->Enqueue(walledIn->id);
  Order(first);
  Order(second);
  EXPECT_EQ(QueuedIds(), (std::vector<i32>{walledIn->id, first->id, second->id}));

  world.Step();  // no worker yet: nothing moves
  EXPECT_EQ(QueuedIds(), (std::vector<i32>{walledIn->id, first->id, second->id}));

  Map::cPerson* worker = world.SpawnWorker();
  // One step is enough to pass over the unreachable head, give the worker to the next site and
  // take that entry out. The last site stays requested because no worker is left.
  world.Step();
  EXPECT_EQ(first->record.state, OperationWalking);
  EXPECT_EQ(worker->targetId, first->id);
  EXPECT_EQ(second->record.state, OperationRequested);
  EXPECT_EQ(QueuedIds(), (std::vector<i32>{walledIn->id, second->id}));

  world.Step(3);  // the only worker is busy: the rest wait in their order
  EXPECT_EQ(QueuedIds(), (std::vector<i32>{walledIn->id, second->id}));
}

TEST(OperationsQueue, BarnWorkerEntryCallsOneWorkerHomeAndWaitsForIt) {
  World world;
  world.AddBarn({50, 50});
  TestSite* burning = world.AddSite({200, 150});
  burning->needsBarnWorker = true;
  Map::cPerson* resting = world.SpawnWorker();
  Map::cPerson* other = world.SpawnWorker();
  for (Map::cPerson* w : {resting, other}) {
    w->atBarn = 0;
    w->SetPosition({250, 100});
    // A stay of 100000 ms outlasts the steps of this test, so a worker that changes state was
    // called by the queue and did not simply finish waiting.
    w->StayFor(100000);
  }
  Order(burning);

  world.Step();
  ASSERT_EQ(gOperationsQueue->Count(), 1);
  // The entry remembers that its worker was called. Without this mark the following steps would
  // call the second worker too.
  EXPECT_TRUE(gOperationsQueue->At(0).workerCalled);
  EXPECT_EQ(resting->state, Map::WorkerWalkingHome);
  EXPECT_EQ(resting->strolling, 0) << "not free on its way";
  EXPECT_EQ(other->state, Map::WorkerStaying) << "one worker is called, not two";

  world.Step(5);
  EXPECT_EQ(other->state, Map::WorkerStaying);
  EXPECT_EQ(burning->record.state, OperationRequested);

  // StepUntil gives a negative number when the condition is never met, so this also catches a
  // worker that does not arrive.
  ASSERT_GE(world.StepUntil([&] { return burning->record.state != OperationRequested; }), 0);
  EXPECT_EQ(burning->record.state, OperationWalking);
  EXPECT_EQ(burning->record.FirstWorker(), resting->id);
  EXPECT_EQ(gOperationsQueue->Count(), 0);
  EXPECT_EQ(other->state, Map::WorkerStaying);
}

TEST(OperationsQueue, WithdrawingRefundsAndRemovalDropsWithoutCallingTheObject) {
  World world;
  world.AddBarn({50, 50});
  world.store.Add(ResourceWood, 10, false, {});
  TestSite* withdrawn = world.AddSite({200, 150}, 4);
  TestSite* removed = world.AddSite({150, 150}, 3);
  Order(withdrawn);
  Order(removed);
  // 10 wood less the 4 and 3 paid by the two clicks leaves 3. Withdrawing the first gives its 4
  // back, which makes 7.
  EXPECT_EQ(world.store.Amount(ResourceWood), 3);

  gOperationsQueue->Remove(withdrawn->id);
  EXPECT_EQ(world.store.Amount(ResourceWood), 7);
  EXPECT_EQ(withdrawn->record.state, OperationIdle);
  EXPECT_EQ(QueuedIds(), (std::vector<i32>{removed->id}));

  // The removal event takes the other way out of the queue: the entry goes, but the site keeps its
  // requested state and its 3 wood are not paid back.
  cGameEvent gone;
  InitGameEvent(gone, EventObjectRemoved);
  gone.objectId = removed->id;
  SendGameEvent(gone);
  EXPECT_EQ(gOperationsQueue->Count(), 0);
  EXPECT_EQ(removed->record.state, OperationRequested) << "the object is not called";
  EXPECT_EQ(world.store.Amount(ResourceWood), 7);
}

TEST(OperationsQueue, RemoveSkipsAnEntryWhoseObjectIsGone) {
  World world;
  // No object has the id 404, yet Enqueue accepts it: ids are not looked up when they are queued.
  gOperationsQueue->Enqueue(404);
  // Withdrawing has to go through the object to cancel its order, so an entry without one is left
  // in place.
  gOperationsQueue->Remove(404);
  EXPECT_EQ(QueuedIds(), (std::vector<i32>{404}));
  world.Step();  // an id that resolves to nothing stays until event 12 comes
  EXPECT_EQ(QueuedIds(), (std::vector<i32>{404}));
}

TEST(OperationsQueue, DoubleAndNoneEnqueuesAreIgnoredAndTheThirtiethEntryGoesToTheHeap) {
  World world;
  gOperationsQueue->Enqueue(5);
  gOperationsQueue->Enqueue(5);
  gOperationsQueue->Enqueue(-1);
  EXPECT_EQ(QueuedIds(), (std::vector<i32>{5}));
  // Ids 6 to 33 are 28 entries, 29 with the 5 already queued, the most held before the list moves
  // to the heap.
  for (i32 id = 6; id < 34; ++id) gOperationsQueue->Enqueue(id);
  EXPECT_EQ(gOperationsQueue->Count(), 29);
  EXPECT_FALSE(gOperationsQueue->OnHeap());
  gOperationsQueue->Enqueue(34);
  EXPECT_TRUE(gOperationsQueue->OnHeap());
  EXPECT_EQ(gOperationsQueue->HeapCapacity(), 60);
  EXPECT_EQ(gOperationsQueue->At(29).objectId, 34);
  // Index 30 is one past the last of the 30 entries; reading there gives an empty entry with id
  // -1.
  EXPECT_EQ(gOperationsQueue->At(30), (Game::cQueuedOperation{-1, false}));
  gOperationsQueue->Clear();
  EXPECT_EQ(gOperationsQueue->Count(), 0);
}

TEST(OperationsQueue, NothingHappensWithoutTheControllerOrTheMap) {
  World world;
  world.AddBarn({50, 50});
  TestSite* site = world.AddSite({200, 150});
  world.SpawnWorker();
  Order(site);
  // Barn, site and a free worker are all there, so the order would be served if the controller
  // still existed. Update must leave both the entry and the site's request untouched.
  Game::DeleteWorkersController();
  gOperationsQueue->Update(25);
  EXPECT_EQ(QueuedIds(), (std::vector<i32>{site->id}));
  EXPECT_EQ(site->record.state, OperationRequested);
}

}  // namespace
