// The level's calls into the workers controller and the operations queue, through the sample
// test level 101 loaded as the game loads it: created with the level's skin, subscribed, the
// crew spawned in the barn, updated by the model step, reached by the operate command, deleted
// when the level is left.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/sys/ini.h"
#include "game/core/controllers/controller_hooks.h"
#include "game/core/controllers/operations_queue.h"
#include "game/core/controllers/workers_controller.h"
#include "game/core/debug/debug_switches.h"
#include "game/core/economy/operation_workers.h"
#include "game/core/economy/resource_store.h"
#include "game/core/events/event_dispatcher.h"
#include "game/core/level/game_model.h"
#include "game/core/level/level_lifecycle.h"
#include "game/core/level/player_command.h"
#include "game/core/players/player_list.h"
#include "game/map/core/map.h"
#include "game/map/core/map_globals.h"
#include "game/map/core/object_factory.h"
#include "game/map/workers/person.h"
#include "test_paths.h"
#include "tests/game/core/anim/anim_fixture.h"
#include "tests/game/core/level/level_fixture.h"
#include "tests/game/map/workers/worker_world.h"

namespace leveltest {
namespace {

class ControllerHooks : public LevelTest {
protected:
  void SetUp() override {
    LevelTest::SetUp();
    const std::filesystem::path source = std::filesystem::path(HV_CONTENT_DIR).parent_path();
    std::filesystem::remove_all(run_->file("data"));
    std::filesystem::remove_all(run_->file("dataTest"));
    std::filesystem::create_directory_symlink(source / "data", run_->file("data"));
    std::filesystem::create_directory_symlink(source / "dataTest", run_->file("dataTest"));
    iniFreeAll();
    Core::SetAnimationSpriteLayer(&sprites_);
    ASSERT_TRUE(Core::AnimationManager().Load("data/animations.xml"));
    AppInitMapStage(0);
    AppInitMapStage(1);
    SetDebugSwitch(DebugSwitch::Game_No_Binary_Load, 1);
    gPlayerList.Profile().level = 101;
    Game::InstallControllerHooks();
  }
  void TearDown() override {
    LeaveLevel();
    ReleaseMapGlobals();
    Core::AnimationManager().Clear();
    Core::SetAnimationSpriteLayer(nullptr);
    LevelTest::TearDown();
  }
  animtest::FakeSpriteLayer sprites_;
  static bool Subscribed(i32 id, Game::cObserver* observer) {
    for (Game::cObserver* o : gEventDispatcher->GetList(id))
      if (o == observer) return true;
    return false;
  }
};

TEST_F(ControllerHooks, TheLevelMakesRunsAndEndsTheControllerAndTheQueue) {
  LoadLevelNow();
  Game::cWorkersController* workers = Game::gWorkersController;
  ASSERT_NE(workers, nullptr);
  ASSERT_NE(Game::gOperationsQueue, nullptr);
  EXPECT_EQ(gOperationWorkers, workers);
  EXPECT_STREQ(workers->Skin(), "Worker1");
  EXPECT_EQ(workers->LevelNumber(), 101);
  EXPECT_TRUE(Subscribed(EventWorkerArrived, workers));
  EXPECT_TRUE(Subscribed(EventObjectRemoved, Game::gOperationsQueue));

  // The crew of the balance, in the barn at its entrance.
  ASSERT_EQ(workers->GetWorkerCount(), 2);
  const Map::cObject* barn = Game::cWorkersController::FindBarn();
  ASSERT_NE(barn, nullptr);
  for (i32 i = 0; i < 2; ++i) {
    Map::cPerson* worker = workers->GetWorker(i);
    ASSERT_NE(worker, nullptr);
    EXPECT_EQ(worker->atBarn, 1);
    EXPECT_TRUE(worker->Has(Map::ObjectFlags::Hidden));
    EXPECT_EQ(worker->RoundedPosition(), GetSupportPointPosition(barn->position, barn->supports, 0));
    EXPECT_NE(worker->Anim(Map::ActionMove, 4).idKey, 0u) << "the skin's rows";
  }

  // The model step runs the controller: an idle worker outside the barn is sent home.
  Map::cPerson* out = workers->GetWorker(1);
  out->atBarn = 0;
  out->SetPosition({barn->RoundedPosition().x + 120, barn->RoundedPosition().y + 60});
  Game::gGameModel->Update(25);
  EXPECT_EQ(out->state, Map::WorkerWalkingHome);

  // The operate command: the click pays and queues; without the add flag it is withdrawn.
  auto site = std::make_unique<workertest::TestSite>();
  site->params.costs.At(OperationRepair, ResourceWood) = 4;
  site->id = gObjectFactory->NextId();
  gObjectFactory->SetNextId(site->id + 1);
  site->SetPosition({barn->RoundedPosition().x + 150, barn->RoundedPosition().y});
  workertest::TestSite* placed = site.release();
  gLevelMap->AddObject(placed);
  const i32 wood = gResourceStore->Amount(ResourceWood);
  cPlayerCommand operate;
  operate.Init(kCommandOperateObject);
  operate.objectId = placed->id;
  operate.flag = 1;
  ExecutePlayerCommand(operate, Game::gGameModel);
  ASSERT_EQ(Game::gOperationsQueue->Count(), 1);
  EXPECT_EQ(Game::gOperationsQueue->At(0).objectId, placed->id);
  EXPECT_EQ(gResourceStore->Amount(ResourceWood), wood - 4);
  operate.flag = 0;
  ExecutePlayerCommand(operate, Game::gGameModel);
  EXPECT_EQ(Game::gOperationsQueue->Count(), 0);
  EXPECT_EQ(gResourceStore->Amount(ResourceWood), wood);

  LeaveLevel();
  EXPECT_EQ(Game::gWorkersController, nullptr);
  EXPECT_EQ(Game::gOperationsQueue, nullptr);
  EXPECT_EQ(gOperationWorkers, nullptr);
}

}  // namespace
}  // namespace leveltest
