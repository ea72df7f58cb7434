// Test level 102's just fire and frozen workers, played through the model's commands: the fire
// lit once completes the "fire" task, the two workers warmed (one joining the crew, one not)
// complete the "warmPersons" task.
#include <gtest/gtest.h>

#include <vector>

#include "game/core/controllers/workers_controller.h"
#include "game/core/economy/resource_store.h"
#include "game/core/tasks/task_hooks.h"
#include "game/core/tasks/level_task_factory.h"
#include "game/map/fire/fire.h"
#include "game/map/fire/frozen_person.h"
#include "tests/game/map/buildings/building_level.h"

namespace leveltest {
namespace {

using namespace Map;
// With the level's tasks loaded and counting.
class FireLevel : public BuildingLevel {
protected:
  void SetUp() override {
    BuildingLevel::SetUp();
    Task::CreateLevelTaskFactory();
    Task::InstallLevelTaskHooks();
  }
  void TearDown() override {
    BuildingLevel::TearDown();
    Task::DeleteLevelTaskFactory();
  }
};

// The tasks completed, by name key, in order.
std::vector<i32> CompletedTasks(const LevelRecorder& recorder) {
  std::vector<i32> keys;
  for (const cGameEvent& e : recorder.events) {
    if (e.id == EventTaskCompleted) keys.push_back(e.extra[0]);
  }
  return keys;
}

TEST_F(FireLevel, TheJustFireLitOnceAndBothFrozenWorkersWarmedCompleteTheirTasks) {
  Load(102);
  auto* fire = Named<cFire>("JustFire");
  auto* crew = Named<cFrozenPerson>("FrozenWorker1");
  auto* outside = Named<cFrozenPerson>("FrozenWorker2");
  ASSERT_NE(fire, nullptr);
  ASSERT_NE(crew, nullptr);
  ASSERT_NE(outside, nullptr);
  EXPECT_EQ(fire->isJustFire, 1);
  EXPECT_EQ((std::vector<i32>{crew->firePeriod, crew->isAddWorkerToBarn, outside->firePeriod, outside->isAddWorkerToBarn}),
            (std::vector<i32>{2000, 1, 0, 0}));
  const i32 wood = gResourceStore->Amount(ResourceWood);
  const i32 workers = Game::gWorkersController->GetWorkerCount();

  Command(kCommandOperateObject, fire->id);
  EXPECT_EQ(gResourceStore->Amount(ResourceWood), wood - 1);
  ASSERT_GE(StepUntil([&] { return fire->stage == cFire::kStageLargest; }), 0);
  EXPECT_EQ(fire->inactive, 1);
  EXPECT_EQ(CompletedTasks(recorder_), std::vector<i32>{i32(HashString("LightFire"))});

  const i32 crewId = crew->id;
  const i32 outsideId = outside->id;
  Command(kCommandOperateObject, crewId);
  Command(kCommandOperateObject, outsideId);
  ASSERT_GE(StepUntil([&] { return gLevelMap->FindObject(crewId) == nullptr && gLevelMap->FindObject(outsideId) == nullptr; }),
            0);
  EXPECT_EQ(recorder_.Ids({EventWarmingStarted, EventWorkerWarmed}).size(), 4u);
  EXPECT_EQ(recorder_.Ids({EventFireLit}).size(), 1u);
  EXPECT_EQ(CompletedTasks(recorder_), (std::vector<i32>{i32(HashString("LightFire")), i32(HashString("WarmWorkers"))}));
  EXPECT_EQ(Game::gWorkersController->GetWorkerCount(), workers + 1);
  EXPECT_EQ(fire->stage, cFire::kStageLargest);  // still lit
}

}  // namespace
}  // namespace leveltest
