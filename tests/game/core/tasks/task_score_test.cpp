// The model and the task list together: a task that completes again scores once, and the
// level-complete command leaves the list nothing to send.
#include <gtest/gtest.h>

#include "game/core/level/game_model.h"
#include "game/core/level/player_command.h"
#include "tests/game/core/tasks/task_fixture.h"

namespace {

using tasktest::TaskWorld;

class TaskScore : public ::testing::Test {
protected:
  void SetUp() override {
    model_.BeginLevel(101, false);
    model_.scoreValues.values[kScoreTaskCompleted] = 100;
    // The model follows the tasks on 2 and 5, as stage 5 subscribes it after stage 2.
    world_.Load("[Wood]\ntype=collectResource\nresource=Wood\nresourceValue=5\n[Fire]\ntype=fire\n");
    world_.events.dispatcher.Subscribe(EventTaskCompleted, &model_);
    world_.events.dispatcher.Subscribe(EventAllTasksCompleted, &model_);
  }
  TaskWorld world_;
  Game::cGameModel model_;
};

TEST_F(TaskScore, ATaskCompletedAgainScoresOnce) {
  world_.store.Add(ResourceWood, 5, true, {});
  world_.store.Spend(ResourceWood, 1);
  world_.store.Add(ResourceWood, 1, true, {});
  EXPECT_EQ(world_.EventsOf(EventTaskCompleted).size(), 2u) << "the event is sent each time";
  EXPECT_EQ(model_.levelScore.tasksCompleted, 1);
  EXPECT_EQ(model_.levelScore.score, 100);
  world_.Send(tasktest::ObjectEvent(EventFireLit, 0, 0, 0));
  EXPECT_EQ(model_.levelScore.tasksCompleted, 2) << "another task scores";
  EXPECT_EQ(model_.levelScore.score, 200);
}

TEST_F(TaskScore, TheCompleteCommandSetsTheListDone) {
  cPlayerCommand complete;
  complete.Init(kCommandCompleteLevel);
  Game::ExecutePlayerCommand(complete, &model_);
  EXPECT_TRUE(Task::gLevelTaskList->allDone);
  EXPECT_EQ(model_.state, Game::kModelLevelDone);
  world_.store.Add(ResourceWood, 5, true, {});
  world_.Send(tasktest::ObjectEvent(EventFireLit, 0, 0, 0));
  world_.Check(3);
  EXPECT_EQ(world_.EventsOf(EventAllTasksCompleted).size(), 1u) << "only the command's event 5";
}

}  // namespace
