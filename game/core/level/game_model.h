#pragma once
// The rules of the running level: its state, the level clock with its bonus, normal and overtime
// phases, the 25 ms step that advances the rest of the level, the level end, and the reaction to
// game events (score, achievement counters, flying messages, hints) with the level result.
#include "engine/sys/types.h"
#include "game/core/events/observer.h"
#include "game/core/level/level_score.h"
#include "game/core/level/score_values.h"
#include "game/core/util/geometry.h"
#include "game/core/util/timer_counter.h"

struct cPlayerCommand;

namespace Game {

enum ModelState : i32 {
  kModelPlaying = 0,
  kModelLevelDone = 1,
  kModelAwaitTotems = 2,
  kModelFinished = 3,
  kModelGameOver = 5,
  kModelCreated = 6,
};

enum ClockPhase : i32 {
  kPhaseBonusTime = 0,
  kPhaseNormalTime = 1,
  kPhaseOvertime = 2,
};

constexpr i32 kAchievementCount = 23;

class cGameModel : public cObserver {
public:
  cGameModel();

  // The last load step: the clock set from the balance (running only from the Start command),
  // EventLevelBegun sent.
  void BeginLevel(i32 level, bool timeLimited);
  // One step (dt is 25 ms): 1 when the level has just ended, 2 from the idle step once the
  // fireworks are over, else 0.
  i32 Update(i32 dt);
  void OnEvent(const cGameEvent& event) override;

  // The Start command: the clock starts when it waits with time left; EventLevelStarted.
  void StartClock();
  // The remaining clock time, never below 0.
  i32 RemainingTime() const { return clock.value > 0 ? clock.value : 0; }

  ModelState state = kModelCreated;
  u8 inputEnabled = 1;
  i32 levelNumber = 0;
  u8 timeLimited = 0;
  ClockPhase phase = kPhaseBonusTime;
  cTimerCounter clock{0, 0, kTimerFinished | kTimerCountDown | kTimerHoldAtEnd};
  cTimerCounter doneDelay{0, 0, kTimerFinished};
  cScoreValues scoreValues;
  i32* achievementCounters = nullptr;  // the current player's, not owned
  cLevelScore levelScore;
  cLevelResult result;
  // Set while fast playback runs steps. No rule reads it: animations and hints run as in every
  // step, so a fast replay keeps the state of a visible one.
  u8 fastPlayback = 0;
  i32 overtimeMs = 0;  // ms spent playing in overtime

private:
  i32 UpdateIdle(i32 dt);
  void UpdateLevelParts(i32 dt);
  void EndBonusTime();
  void LevelDone();
  void Win();
  void ComputeResult(bool won);
  void AddScore(const cGameEvent& event);
  void CountAchievements(const cGameEvent& event);
  void ShowFlyingMessage(const cGameEvent& event);
  void OnIconClicked(const cGameEvent& event);
  i32 LevelDoneDelay() const;
};

// The level's model; null while no level is loaded.
extern cGameModel* gGameModel;

// Applies one command to the model; nothing without a model.
void ExecutePlayerCommand(const cPlayerCommand& command, cGameModel* model);

// The achievement counter that event counts into and by how much; false when it counts none.
bool AchievementFor(const cGameEvent& event, i32& index, i32& amount);

}  // namespace Game
