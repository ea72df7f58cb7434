// The level-loading thread: progress, the abort between two steps, the fall-back when no thread
// can be made, and the running flag cleared under the render mutex.
#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "game/core/anim/animation_manager.h"
#include "game/core/util/app_loading.h"
#include "game/core/level/game_model.h"
#include "game/core/level/level_lifecycle.h"
#include "game/core/level/level_loading_thread.h"
#include "game/core/players/player_list.h"
#include "support/temp_dir.h"
#include "tests/game/core/anim/anim_fixture.h"
#include "tests/game/core/level/level_fixture.h"

namespace leveltest {
namespace {

// A gate a load step waits at until the test opens it.
struct Gate {
  std::mutex lock;
  std::condition_variable changed;
  bool reached = false;
  bool open = false;

  void WaitHere() {
    std::unique_lock<std::mutex> guard(lock);
    reached = true;
    changed.notify_all();
    changed.wait(guard, [this] { return open; });
  }
  void WaitUntilReached() {
    std::unique_lock<std::mutex> guard(lock);
    changed.wait(guard, [this] { return reached; });
  }
  void Open() {
    std::lock_guard<std::mutex> guard(lock);
    open = true;
    changed.notify_all();
  }
};

Gate& TheGate() {
  static Gate gate;
  return gate;
}

class LoadingThread : public LevelTest {
protected:
  void SetUp() override {
    LevelTest::SetUp();
    TheGate().reached = false;
    TheGate().open = false;
    gPlayerList.Profile().level = 100;
    writeBalance(100, "tBonusTime=1000\ntLevelTime=1000");
    InstallJournalHooks();
    PrepareLevelLoad();
    cLoadingThreadSync& sync = LoadingThreadSync();
    sync.stepCount = LevelLoadStepTotal();
    sync.progress = 0;
  }
  void TearDown() override {
    SetLevelLoadingThreadCreationFails(false);
    JoinLevelLoadingThread();
    LevelTest::TearDown();
  }
};

TEST_F(LoadingThread, RunsEveryStepAndCountsThem) {
  cLoadingThreadSync& sync = LoadingThreadSync();
  EXPECT_TRUE(StartLevelLoadingThread());
  JoinLevelLoadingThread();
  EXPECT_EQ(sync.progress, 11);
  EXPECT_FALSE(sync.running);
  ASSERT_NE(Game::gGameModel, nullptr);
  EXPECT_EQ(Game::gGameModel->state, Game::kModelPlaying) << "the last step has begun the level";
  OnLevelLoaded();
}

// Shutting down while step k runs: that step ends, no further step starts, the thread ends.
TEST_F(LoadingThread, AnAbortDuringAStepEndsAfterIt) {
  // Step 2 (stage 1) makes the view: it waits at the gate.
  Game::LevelHooks().view.create = [](Game::cGameModel*, Game::cLevelPlayback*) {
    Note("view create");
    TheGate().WaitHere();
  };
  cLoadingThreadSync& sync = LoadingThreadSync();
  ASSERT_TRUE(StartLevelLoadingThread());
  TheGate().WaitUntilReached();
  EXPECT_EQ(sync.progress, 2);
  std::thread shutdown(StopLoadingThread);
  // The shutdown has asked and waits for the step mutex; the step under way goes on and ends.
  while (!sync.abort) std::this_thread::yield();
  TheGate().Open();
  shutdown.join();
  EXPECT_TRUE(sync.abort);
  EXPECT_FALSE(sync.running);
  EXPECT_EQ(sync.progress, 3);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "key quests cleared"), 1) << "step 2 ran whole";
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "tasks subscribe"), 0) << "step 3 never started";
  LeaveLevel();
}

TEST_F(LoadingThread, WithoutAThreadTheStepsRunHere) {
  SetLevelLoadingThreadCreationFails(true);
  cLoadingThreadSync& sync = LoadingThreadSync();
  EXPECT_FALSE(StartLevelLoadingThread());
  EXPECT_FALSE(sync.running);
  EXPECT_EQ(sync.progress, 11);
  ASSERT_NE(Game::gGameModel, nullptr);
  EXPECT_EQ(Game::gGameModel->state, Game::kModelPlaying);
  EXPECT_NE(testsupport::readFile(run_->file("gerr.log")).find("main thread"), std::string::npos);
}

// A frame drawn under the render mutex finishes before the thread counts as stopped.
TEST_F(LoadingThread, RunningClearsUnderTheRenderMutex) {
  cLoadingThreadSync& sync = LoadingThreadSync();
  std::unique_lock<std::recursive_mutex> frame(sync.renderMutex);
  ASSERT_TRUE(StartLevelLoadingThread());
  while (sync.progress < 11) std::this_thread::yield();
  EXPECT_TRUE(sync.running) << "the thread waits for the frame";
  frame.unlock();
  JoinLevelLoadingThread();
  EXPECT_FALSE(sync.running);
}

// A sprite the thread makes (the workers' skin of load stage 0) is made under the render mutex,
// which every frame holds while it draws: no texture is made inside a drawn frame.
TEST_F(LoadingThread, SpritesMadeOnTheThreadHoldTheRenderMutex) {
  animtest::FakeSpriteLayer layer;
  Core::SetAnimationSpriteLayer(&layer);
  Core::cAnimationManager& registry = Core::AnimationManager();
  registry.Clear();
  registry.Record(registry.AddRecord("WorkerSix", "skin6")).path = "data/person/worker6.tga";
  registry.SortRecords();
  writeBalance(100, "iWorkersSkin=5");
  PrepareLevelLoad();
  ASSERT_TRUE(StartLevelLoadingThread());
  JoinLevelLoadingThread();
  EXPECT_EQ(LoadedSkinGroup(), 5);
  EXPECT_EQ(layer.loadsUnderLock, std::vector<bool>{true});
  LeaveLevel();
  registry.Clear();
  Core::SetAnimationSpriteLayer(nullptr);
}

}  // namespace
}  // namespace leveltest
