// The model's clock phases, the level end by the clock or by the done delay, and the step order.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/core/debug/debug_switches.h"
#include "game/core/events/event_dispatcher.h"
#include "game/core/level/game_model.h"
#include "game/core/level/player_command.h"
#include "tests/game/core/events/event_recorder.h"
#include "tests/game/core/level/level_fixture.h"

namespace leveltest {
namespace {

using Game::cGameModel;

// The model's events with the model time of the step that sent them.
class TimedRecorder : public Game::cObserver {
public:
  // Keeps a pointer, not the time itself, because each line needs the time at the moment its event
  // arrives.
  explicit TimedRecorder(const i32* clock) : clock_(clock) {
    saved_ = gEventDispatcher;
    gEventDispatcher = &dispatcher_;
    // Other events the model may send are left out, so they do not disturb the expected lines.
    for (i32 id : {1, 5, 6, 7, 8, 61}) dispatcher_.Subscribe(id, this);
  }
  ~TimedRecorder() override { gEventDispatcher = saved_; }
  void OnEvent(const cGameEvent& e) override { lines.push_back(std::to_string(e.id) + "@" + std::to_string(*clock_)); }
  cEventDispatcher dispatcher_;
  std::vector<std::string> lines;

private:
  const i32* clock_;
  cEventDispatcher* saved_;
};

void Start(cGameModel& model) {
  cPlayerCommand start;
  // Starts through the player's command, not by a direct call on the model.
  start.Init(kCommandStart);
  Game::ExecutePlayerCommand(start, &model);
}

class ModelClock : public LevelTest {
protected:
  // Begins a level, starts it unless told otherwise, and steps for ms; the time of the first
  // ending step (-1 for none) goes to endedAt.
  std::vector<std::string> run(i32 ms, bool expert, bool start = true) {
    now_ = 0;
    TimedRecorder recorder(&now_);
    // The recorder has just installed an empty dispatcher, so the model hears event 5 only if it
    // is subscribed here.
    recorder.dispatcher_.Subscribe(5, &model());
    model().BeginLevel(7, expert);
    if (start) Start(model());
    endedAt = -1;
    while (now_ < ms) {
      // The time moves before the step, so an event carries the end time of its step: the first
      // step reports 25.
      now_ += 25;
      // Keeps the first ending step and goes on until ms, so events sent after the end would still
      // appear in the lines.
      if (model().Update(25) == 1 && endedAt < 0) endedAt = now_;
    }
    return recorder.lines;
  }
  cGameModel& model() { return *model_; }
  // A new model for each case, so no phase, clock or state is carried over from the one before.
  void fresh() { model_ = std::make_unique<cGameModel>(); }
  void SetUp() override {
    LevelTest::SetUp();
    fresh();
  }
  std::unique_ptr<cGameModel> model_;
  i32 now_ = 0;
  i32 endedAt = -1;
};

TEST_F(ModelClock, PhasesAndEndsByTheClock) {
  struct Case {
    const char* name;
    i32 bonus, level, dark;
    bool expert, noTime, start;
    i32 runMs;
    std::vector<std::string> events;
    // -1 means that no step reported the end of the level.
    i32 endedAt;
    Game::ClockPhase phase;
  };
  // The clock starts at bonus plus level time and counts down. In the first case it holds 90000:
  // event 7 comes in the step after the 30000 ms of bonus, at 30025, and event 6 at 90000, when
  // nothing is left. An expert then has the dark time as well and loses with event 8 at 90000 +
  // 20000 = 110000; without expert the overtime has no end.
  const Case cases[] = {
      {"30 s bonus, 60 s level", 30000, 60000, 20000, false, false, true, 200000,
       {"1@0", "61@0", "7@30025", "6@90000"}, -1, Game::kPhaseOvertime},
      {"expert loses after the dark time", 30000, 60000, 20000, true, false, true, 200000,
       {"1@0", "61@0", "7@30025", "6@90000", "8@110000"}, 110000, Game::kPhaseOvertime},
      {"no time at all starts in overtime", 0, 0, 5000, false, false, true, 60000, {"6@0", "1@0"}, -1,
       Game::kPhaseOvertime},
      {"no time at all, expert: overtime runs at once", 0, 0, 5000, true, false, true, 60000,
       {"6@0", "1@0", "8@5000"}, 5000, Game::kPhaseOvertime},
      {"level time 0: the countdown ends in the bonus time", 30000, 0, 5000, true, false, true, 60000, {"1@0", "61@0"},
       -1, Game::kPhaseBonusTime},
      {"Game_No_Time keeps the normal time", 1000, 1000, 5000, true, true, true, 60000, {"1@0", "61@0", "7@1025"}, -1,
       Game::kPhaseNormalTime},
      {"not started: the clock waits", 1000, 1000, 5000, true, false, false, 60000, {"1@0"}, -1,
       Game::kPhaseBonusTime},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    balance_.tBonusTime = c.bonus;
    balance_.tLevelTime = c.level;
    balance_.tDarkTime = c.dark;
    // Set for every case and not only when on, so the case that uses the switch does not affect
    // the next.
    SetDebugSwitch(DebugSwitch::Game_No_Time, c.noTime ? 1 : 0);
    // With no time at all, event 6 comes before event 1, so overtime is entered while the level is
    // still beginning, and the start sends no 61. With a level time of 0 the clock runs out inside
    // the bonus time, no later phase follows, and even an expert does not lose.
    EXPECT_EQ(run(c.runMs, c.expert, c.start), c.events);
    EXPECT_EQ(endedAt, c.endedAt);
    EXPECT_EQ(model().phase, c.phase);
    // The ending steps in these cases are all losses, so an end means game over and anything else
    // is still playing.
    EXPECT_EQ(model().state, c.endedAt > 0 ? Game::kModelGameOver : Game::kModelPlaying);
  }
}

TEST_F(ModelClock, NightfallOverTheDarkTime) {
  InstallJournalHooks();
  balance_.tBonusTime = 50;
  balance_.tLevelTime = 50;
  balance_.tDarkTime = 7000;
  run(1000, false);
  // The clock is empty after 50 + 50 = 100 ms. Nightfall must then be called once with the full
  // dark time, not again in each of the later steps.
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "nightfall 7000"), 1);
}

TEST_F(ModelClock, SecondStartDoesNotRestartTheClock) {
  balance_.tBonusTime = 1000;
  balance_.tLevelTime = 1000;
  TimedRecorder recorder(&now_);
  model().BeginLevel(3, false);
  Start(model());
  for (i32 i = 0; i < 10; ++i) model().Update(25);
  // Comes after 10 steps of 25 ms: the clock must stay at 1750 instead of going back to 2000, and
  // no second event 61 may appear. The test leaves now_ alone, so both lines read @0.
  Start(model());
  EXPECT_EQ(model().clock.value, 2000 - 250);
  EXPECT_EQ(recorder.lines, (std::vector<std::string>{"1@0", "61@0"}));
}

// Event 5 ends a playing level after the done delay; what holds the end back.
TEST_F(ModelClock, DoneDelays) {
  struct Case {
    const char* name;
    bool controller, baloon, sledge, ship;
    i32 delay;
  };
  // The delay depends on what the all-tasks controller reports as built. When both are, the
  // baloon's 10000 wins over the sledge's 2000.
  const Case cases[] = {
      {"no all-tasks controller", false, false, false, false, 1000},
      {"ordinary end", true, false, false, false, 5000},
      {"baloon", true, true, false, false, 10000},
      {"sledge", true, false, true, false, 2000},
      {"ship", true, false, false, true, 9000},
      {"baloon before sledge", true, true, true, false, 10000},
  };
  // Static, because lambdas without a capture can read these but not ordinary locals.
  static bool baloon, sledge, ship;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The hooks are global, so each case starts from empty ones; the first row relies on this to
    // have no controller. The answers further down must be set after InstallJournalHooks, which
    // would otherwise be free to replace them.
    Game::LevelHooks() = Game::cLevelHooks{};
    if (c.controller) InstallJournalHooks();
    baloon = c.baloon;
    sledge = c.sledge;
    ship = c.ship;
    Game::LevelHooks().allTasks.baloonBuilt = [] { return baloon; };
    Game::LevelHooks().allTasks.sledgeBuilt = [] { return sledge; };
    Game::LevelHooks().allTasks.shipBuilt = [] { return ship; };
    if (c.controller) Game::LevelHooks().allTasks.create();
    fresh();
    // Two minutes on the clock are far more than the 20000 ms waited below, so the end can only
    // come from the done delay.
    balance_.tBonusTime = 60000;
    balance_.tLevelTime = 60000;
    now_ = 0;
    TimedRecorder recorder(&now_);
    recorder.dispatcher_.Subscribe(5, &model());
    model().BeginLevel(7, false);
    Start(model());
    for (i32 i = 0; i < 4; ++i) model().Update(25);
    cPlayerCommand complete;
    complete.Init(kCommandCompleteLevel);
    Game::ExecutePlayerCommand(complete, &model());
    // The state changes with the command itself, before another Update, so the delay is counted
    // from zero here.
    EXPECT_EQ(model().state, Game::kModelLevelDone);
    const i32 clockAtDone = model().clock.value;
    i32 ms = 0;
    i32 result = 0;
    // The limit makes a level that never ends fail the checks instead of hanging the test.
    while (result == 0 && ms < 20000) {
      ms += 25;
      result = model().Update(25);
    }
    EXPECT_EQ(result, 1);
    EXPECT_EQ(ms, c.delay);
    EXPECT_EQ(model().state, Game::kModelFinished);
    EXPECT_EQ(model().clock.value, clockAtDone) << "the clock stops when the tasks are done";
    EXPECT_EQ(model().result.won, 1);
    // Must come before the next case empties the hooks, which would take the destroy call away
    // with them.
    if (c.controller) Game::LevelHooks().allTasks.destroy();
  }
}

TEST_F(ModelClock, TheControllerHoldsTheEndBack) {
  InstallJournalHooks();
  static bool mayFinish = false;
  Game::LevelHooks().allTasks.canFinish = [] { return mayFinish; };
  Game::LevelHooks().allTasks.create();
  TimedRecorder recorder(&now_);
  recorder.dispatcher_.Subscribe(5, &model());
  model().BeginLevel(7, false);
  cGameEvent done;
  InitGameEvent(done, EventAllTasksCompleted);
  gEventDispatcher->Send(done);
  // 400 steps are 10000 ms, twice the ordinary delay of 5000, and still the level does not end
  // while the controller refuses.
  for (i32 i = 0; i < 400; ++i) EXPECT_EQ(model().Update(25), 0);
  EXPECT_EQ(model().state, Game::kModelLevelDone);
  mayFinish = true;
  // The delay has already passed, so the end comes with the very next step and no new wait begins.
  EXPECT_EQ(model().Update(25), 1);
  Game::LevelHooks().allTasks.destroy();
}

// Event 5 acts only while playing: late, it neither restarts the delay nor wins a lost level.
TEST_F(ModelClock, LateAllTasksDoneChangesNothing) {
  // With no bonus and no level time an expert level begins in overtime, and 4 steps of 25 ms use
  // up the dark time of 100.
  balance_.tBonusTime = 0;
  balance_.tLevelTime = 0;
  balance_.tDarkTime = 100;
  TimedRecorder recorder(&now_);
  recorder.dispatcher_.Subscribe(5, &model());
  model().BeginLevel(7, true);
  i32 result = 0;
  for (i32 i = 0; i < 4; ++i) result = model().Update(25);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(model().state, Game::kModelGameOver);
  cGameEvent done;
  InitGameEvent(done, EventAllTasksCompleted);
  gEventDispatcher->Send(done);
  EXPECT_EQ(model().state, Game::kModelGameOver);
  // 100 steps are 2500 ms, more than the 1000 ms delay used without a controller, so a wrongly
  // started delay would have ended by now. A lost level must not report its end a second time
  // either.
  for (i32 i = 0; i < 100; ++i) EXPECT_NE(model().Update(25), 1);
  EXPECT_EQ(model().result.won, 0);
}

TEST_F(ModelClock, StepOrderAndIdleStep) {
  InstallJournalHooks();
  static bool fireworks = true;
  Game::LevelHooks().effects.fireworksRunning = [] { return fireworks; };
  Game::LevelHooks().allTasks.create();
  model().BeginLevel(7, false);
  // Drops what creating the controller and beginning the level wrote, leaving one step's entries.
  Journal().clear();
  EXPECT_EQ(model().Update(25), 0);
  // The tasks are checked after the workers and the queue have moved, so the check sees what they
  // did in this same step.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"all-tasks update", "workers update", "thunder update", "queue update",
                                                 "tasks check", "sounds update", "effects update"}));
  // A finished model no longer moves the game itself, but sounds and effects go on.
  model().state = Game::kModelFinished;
  Journal().clear();
  EXPECT_EQ(model().Update(25), 0);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"sounds update", "effects update"}));
  fireworks = false;
  // While fireworks run, a finished model answers 0; once they are over it answers 2, which is
  // distinct from the 1 that reports the end of the level.
  EXPECT_EQ(model().Update(25), 2);
  Game::LevelHooks().allTasks.destroy();
}

}  // namespace
}  // namespace leveltest
