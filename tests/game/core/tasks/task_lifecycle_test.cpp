// The level's tasks and the all-tasks controller in the level's life: loaded before the staged
// load, subscribed in stage 2 ahead of every other observer, the controller in stage 5, a level
// won through its tasks, and everything gone with the level.
#include <gtest/gtest.h>

#include <vector>

#include "game/core/controllers/all_tasks_controller.h"
#include "game/core/events/event_dispatcher.h"
#include "game/core/level/game_model.h"
#include "game/core/level/level_lifecycle.h"
#include "game/core/players/player_list.h"
#include "game/core/tasks/level_task_factory.h"
#include "game/core/tasks/level_task_list.h"
#include "game/core/tasks/task_hooks.h"
#include "tests/game/core/level/level_fixture.h"

namespace leveltest {
namespace {

// Runs a whole level 100 from files written for the test, with a fire task and a ship task, so
// that the real load order decides who observes what.
class TaskLifecycle : public LevelTest {
protected:
  void SetUp() override {
    LevelTest::SetUp();
    gPlayerList.Profile().level = 100;
    writeBalance(100, "tBonusTime=10000\ntLevelTime=20000\ntDarkTime=3000");
    // The file names Fire first but gives Boat the lower order, so the loaded list must hold Boat
    // at 0 and Fire at 1.
    writeFile("dataTest/maps/100/task.ini", "[Fire]\ntype=fire\norder=2\nobjectsMax=1\n[Boat]\ntype=ship\norder=1\n");
    Task::CreateLevelTaskFactory();
    Task::InstallLevelTaskHooks();
  }
  // The base class goes first here, so the factory is still there while the level is taken down.
  void TearDown() override {
    LevelTest::TearDown();
    Task::DeleteLevelTaskFactory();
  }
  // Copies the observers in list order, so comparing two vectors checks their order as well as who
  // is there.
  static std::vector<Game::cObserver*> List(i32 id) {
    std::vector<Game::cObserver*> observers;
    for (Game::cObserver* o : gEventDispatcher->GetList(id)) observers.push_back(o);
    return observers;
  }
  static void Send(i32 id) {
    cGameEvent e;
    InitGameEvent(e, id);
    SendGameEvent(e);
  }
};

TEST_F(TaskLifecycle, TasksFirstOnTheirListsAndTheControllerAfterTheModel) {
  LoadLevelNow();
  ASSERT_NE(Task::gLevelTaskList, nullptr);
  ASSERT_EQ(Task::gLevelTaskList->Count(), 2);
  Game::cObserver* boat = Task::gLevelTaskList->At(0);
  Game::cObserver* fire = Task::gLevelTaskList->At(1);
  ASSERT_NE(Game::gAllTaskCompletedController, nullptr);
  Game::cObserver* controller = Game::gAllTaskCompletedController;
  // The tasks observe completions too, and stand ahead of the model and the controller.
  EXPECT_EQ(List(EventTaskCompleted), (std::vector<Game::cObserver*>{boat, fire, Game::gGameModel, controller}));
  EXPECT_EQ(List(EventFireLit), (std::vector<Game::cObserver*>{fire}));
  EXPECT_EQ(List(EventAllTasksCompleted), (std::vector<Game::cObserver*>{Game::gGameModel, controller}));
  for (i32 id : {EventGameOver, EventBaloonBuilt, EventSledgeBuilt, EventShipBuilt})
    EXPECT_EQ(List(id), (std::vector<Game::cObserver*>{controller})) << id;
  LeaveLevel();
  EXPECT_EQ(Task::gLevelTaskList, nullptr);
  EXPECT_EQ(Game::gAllTaskCompletedController, nullptr);
}

TEST_F(TaskLifecycle, ALevelWonThroughItsTasksAfterTheDoneDelay) {
  LoadLevelNow();
  Game::cGameModel& model = *Game::gGameModel;
  model.StartClock();
  Send(EventFireLit);
  // Ten steps of 25 pass with one of the two tasks done, and the level must go on.
  for (i32 i = 0; i < 10; ++i) EXPECT_EQ(model.Update(25), 0);
  EXPECT_EQ(model.state, Game::kModelPlaying) << "the ship has not left";
  Send(EventShipLeft);
  // The step after the last task is done sends event 5 and changes the state, yet still returns 0.
  // A nonzero result comes only when the done delay has run out.
  EXPECT_EQ(model.Update(25), 0);
  EXPECT_EQ(model.state, Game::kModelLevelDone) << "event 5 on the step the last task is done";
  EXPECT_TRUE(Game::gAllTaskCompletedController->allDone);
  EXPECT_EQ(model.levelScore.tasksCompleted, 2);
  i32 steps = 1;  // the step of event 5 counts the delay already
  // The bound keeps a level that never finishes from hanging the test: it would stop at 1000 steps
  // and fail the check of 5000, which is 200 steps of 25.
  while (steps < 1000) {
    ++steps;
    if (model.Update(25) != 0) break;
  }
  EXPECT_EQ(steps * 25, 5000) << "the done delay without a vehicle built";
  EXPECT_EQ(model.state, Game::kModelFinished);
  EXPECT_EQ(model.result.won, 1);
}

TEST_F(TaskLifecycle, TheVehicleFlagsChooseTheDoneDelay) {
  LoadLevelNow();
  Game::cGameModel& model = *Game::gGameModel;
  // The ship is reported built before the tasks are done, so the flag is already set when the
  // delay is chosen: 9000 instead of the 5000 of the test above.
  Send(EventShipBuilt);
  EXPECT_EQ(model.inputEnabled, 0) << "boarding turns the map input off";
  Send(EventFireLit);
  Send(EventShipLeft);
  model.Update(25);
  ASSERT_EQ(model.state, Game::kModelLevelDone);
  EXPECT_EQ(model.doneDelay.period, 9000);
}

}  // namespace
}  // namespace leveltest
