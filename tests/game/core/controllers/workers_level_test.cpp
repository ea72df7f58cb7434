// One order on a level the test builds (a barn, two workers, one site): the click pays, the
// queue hands the order back, the nearest worker walks there, works, and walks home, with the
// stock, the event trace and the game generator pinned.
#include <gtest/gtest.h>

#include "game/core/controllers/operations_queue.h"
#include "game/core/util/random_lcg.h"
#include "tests/game/map/workers/worker_world.h"

namespace {

using Game::gOperationsQueue;
using Game::gWorkersController;
using workertest::World;

TEST(WorkersLevel, OneOrderFromClickToHome) {
  World world;
  world.AddBarn({50, 40});
  world.store.Add(ResourceWood, 9, false, {});
  workertest::TestSite* site = world.AddSite({200, 140}, 5);
  Map::cPerson* first = world.SpawnWorker();
  Map::cPerson* second = world.SpawnWorker();
  RandomLcgSeed(777);
  world.Step(100);  // the workers rest in the barn
  world.ClearEvents();

  // The operate command: the click, then the queue.
  ASSERT_TRUE(site->OnClick(true));
  gOperationsQueue->Enqueue(site->id);
  EXPECT_EQ(world.store.Amount(ResourceWood), 4);
  EXPECT_EQ(site->record.state, OperationRequested);

  world.Step();
  EXPECT_EQ(gOperationsQueue->Count(), 0);
  EXPECT_EQ(site->record.state, OperationWalking);
  EXPECT_EQ(site->record.FirstWorker(), first->id) << "equal ways: the first of the crew";
  EXPECT_EQ(first->state, Map::WorkerWalking);
  EXPECT_EQ(second->atBarn, 1);

  const int walk = world.StepUntil([&] { return first->state != Map::WorkerWalking; });
  ASSERT_GT(walk, 0);
  EXPECT_EQ(first->state, Map::WorkerWorking);
  EXPECT_EQ(first->action, Map::ActionRepair);
  const int work = world.StepUntil([&] { return site->done > 0; });
  EXPECT_EQ(work, 39) << "the site's 1000 ms, the arrival step the first of them";
  EXPECT_EQ(first->state, Map::WorkerWalkingHome);
  EXPECT_EQ(first->strolling, 0);
  const int home = world.StepUntil([&] { return first->atBarn != 0; });
  ASSERT_GT(home, 0);
  EXPECT_EQ(first->state, Map::WorkerIdle);
  EXPECT_TRUE(first->Has(Map::ObjectFlags::Hidden));
  EXPECT_EQ(site->record.state, OperationIdle);
  EXPECT_EQ(site->CurrentSign(), Map::SignShown::None);
  EXPECT_EQ(world.store.Amount(ResourceWood), 4) << "the repair used what it cost";
  EXPECT_EQ(gWorkersController->CountFreeWorkers(true), 2);
  EXPECT_EQ(RandomLcgState(), 777u) << "an order draws nothing";

  EXPECT_EQ(world.EventIds({EventObjectOrdered, EventResourcesChanged, EventResourceSpent, EventWorkerSent,
                            EventWorkerLeftBarn, EventWorkerArrived, EventWorkStarted, EventWorkerSentHome}),
            (std::vector<i32>{EventObjectOrdered, EventResourcesChanged, EventResourceSpent, EventWorkerSent,
                              EventWorkerLeftBarn, EventWorkerArrived, EventWorkStarted, EventWorkerSent,
                              EventWorkerSentHome, EventWorkerArrived}));
  const std::vector<cGameEvent> arrivals = world.EventsOf(EventWorkerArrived);
  EXPECT_EQ(arrivals[0].secondId, site->id);
  EXPECT_EQ(arrivals[1].secondId, world.barn->id);
  EXPECT_EQ(world.EventsOf(EventWorkerLeftBarn)[0].value, 1) << "it had rested";
  // Every walking step adds 0.245 px/ms: the walking total is 1/25 of the pixels walked. The
  // step that ends the work also starts the walk home (the site comes before its worker).
  EXPECT_NEAR(Map::gWalkingTotal, f32(walk + home + 1) * 0.245f, 1e-3);
}

}  // namespace
