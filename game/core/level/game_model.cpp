/*
 * Drives a level from its start to its result. BeginLevel fills the clock and sets the state to
 * playing, but time waits until StartClock clears the clock's finished flag. Update then moves the
 * clock through its phases, advances the map and the other parts, and decides the end. The level
 * is lost when limited overtime runs out; it is won after LevelDone's delay and, where the fog
 * awaits them, once the totems are lit. The other parts are reached through hooks, which may be
 * unset.
 */
#include "game/core/level/game_model.h"

#include "engine/snd/snd.h"
#include "game/core/debug/debug_switches.h"
#include "game/core/debug/frame_profiler.h"
#include "game/core/economy/level_balance.h"
#include "game/core/economy/score_bonus_spawner.h"
#include "game/core/events/event_dispatcher.h"
#include "game/core/events/level_hooks.h"
#include "game/core/level/level_map.h"

namespace Game {

cGameModel* gGameModel = nullptr;

namespace {

constexpr i32 kDoneDelayAlone = 1000;
constexpr i32 kDoneDelayBaloon = 10000;
constexpr i32 kDoneDelaySledge = 2000;
constexpr i32 kDoneDelayShip = 9000;
constexpr i32 kDoneDelayDefault = 5000;

void Post(i32 id) {
  cGameEvent event;
  InitGameEvent(event, id);
  SendGameEvent(event);
}

// An unset hook answers false, the same as a part that says no.
bool Hooked(bool (*hook)()) { return hook != nullptr && hook(); }

bool AllTasksControllerExists() {
  const cLevelHooks::AllTasks& allTasks = LevelHooks().allTasks;
  return allTasks.observer != nullptr && allTasks.observer() != nullptr;
}

}  // namespace

cGameModel::cGameModel() = default;

void cGameModel::BeginLevel(i32 level, bool limited) {
  levelNumber = level;
  timeLimited = limited ? 1 : 0;
  if (gScoreValues != nullptr) scoreValues = *gScoreValues;
  if (gLevelBalance != nullptr) {
    clock.period = gLevelBalance->tBonusTime + gLevelBalance->tLevelTime;
    clock.value = clock.period;
    // With no bonus or level time there is nothing to count down, so overtime begins here, before
    // EventLevelBegun is posted.
    if (clock.period == 0) EndBonusTime();
    ShowLevelFog(gLevelBalance->fog != 0);
  }
  state = kModelPlaying;
  Post(EventLevelBegun);
}

void cGameModel::StartClock() {
  if (state != kModelPlaying) return;
  // The finished flag doubles as the waiting mark: a second Start finds it cleared and changes
  // nothing. A clock with no time left is not restarted either.
  if (!clock.Has(kTimerFinished) || clock.value <= 0) return;
  clock.value = clock.period;
  clock.Set(kTimerFinished, false);
  Post(EventLevelStarted);
}

void cGameModel::EndBonusTime() {
  const cLevelHooks& hooks = LevelHooks();
  if (gLevelBalance != nullptr && hooks.dark.startNightfall != nullptr)
    hooks.dark.startNightfall(gLevelBalance->tDarkTime);
  // Only a limited level gets a second countdown, whose end loses the level. Otherwise the old
  // period stays and overtimeMs measures the time played from here on.
  if (timeLimited && gLevelBalance != nullptr) {
    clock.period = gLevelBalance->tDarkTime;
    clock.Rewind();
  }
  Post(EventOvertimeStarted);
  phase = kPhaseOvertime;
}

i32 cGameModel::Update(i32 dt) {
  cProfileScope quant("QUANT");
  if (state == kModelFinished) return UpdateIdle(dt);
  if (state == kModelPlaying && phase == kPhaseOvertime) AddClamped(overtimeMs, dt);
  // The clock is updated before the switch is tested, so Game_No_Time ignores the expiry but does
  // not stop the countdown.
  if (clock.Update(dt) && !DebugSwitchOn(DebugSwitch::Game_No_Time)) {
    if (phase == kPhaseOvertime && timeLimited) {
      Post(EventGameOver);
      ComputeResult(false);
      state = kModelGameOver;
      return 1;
    }
    if (phase == kPhaseNormalTime && gLevelBalance != nullptr) EndBonusTime();
  }
  // With 60000 ms of bonus time and 120000 ms of level time the clock starts at 180000. The bonus
  // phase still holds at exactly 120000 and ends in the first step below it.
  if (phase == kPhaseBonusTime && gLevelBalance != nullptr && RemainingTime() < gLevelBalance->tLevelTime) {
    phase = kPhaseNormalTime;
    Post(EventBonusTimeEnded);
  }
  UpdateLevelMap(dt);
  UpdateLevelParts(dt);
  doneDelay.Update(dt);
  const cLevelHooks& hooks = LevelHooks();
  if (state == kModelLevelDone && doneDelay.Has(kTimerFinished)) {
    // Without the controller nothing holds the end back.
    const bool mayFinish = !AllTasksControllerExists() || Hooked(hooks.allTasks.canFinish);
    if (mayFinish) {
      if (!LevelFogAwaitsTotems()) {
        Win();
        return 1;
      }
      // There is no return here: the test below runs in the same step, so totems that are already
      // lit win without another step.
      state = kModelAwaitTotems;
    }
  }
  if (state == kModelAwaitTotems &&
      (hooks.effects.walkingFireTotemsLit == nullptr || hooks.effects.walkingFireTotemsLit())) {
    Win();
    return 1;
  }
  return 0;
}

// After a win only the map's idle update, sounds and effects go on; tasks, workers and the clock
// stand still. Effects take seconds, so a step of 25 ms is passed as 0.025.
i32 cGameModel::UpdateIdle(i32 dt) {
  UpdateLevelMapIdle(dt);
  const cLevelHooks& hooks = LevelHooks();
  if (hooks.sounds.update != nullptr) hooks.sounds.update(dt);
  if (hooks.effects.update != nullptr) hooks.effects.update(f32(dt) / 1000.0f);
  return Hooked(hooks.effects.fireworksRunning) ? 0 : 2;
}

void cGameModel::UpdateLevelParts(i32 dt) {
  const cLevelHooks& hooks = LevelHooks();
  if (hooks.allTasks.update != nullptr) hooks.allTasks.update(dt);
  if (hooks.workers.update != nullptr) hooks.workers.update(dt);
  if (hooks.thunder.update != nullptr) hooks.thunder.update(dt);
  if (gScoreBonusSpawner != nullptr) gScoreBonusSpawner->Update(dt);
  if (hooks.queue.update != nullptr) hooks.queue.update(dt);
  if (hooks.tasks.check != nullptr) hooks.tasks.check(dt);
  if (hooks.sounds.update != nullptr) hooks.sounds.update(dt);
  if (hooks.effects.update != nullptr) hooks.effects.update(f32(dt) / 1000.0f);
}

i32 cGameModel::LevelDoneDelay() const {
  const cLevelHooks::AllTasks& allTasks = LevelHooks().allTasks;
  if (!AllTasksControllerExists()) return kDoneDelayAlone;
  // The first hook that answers true decides, so a level with both baloon and sledge built waits
  // 10000 ms, not 2000.
  if (Hooked(allTasks.baloonBuilt)) return kDoneDelayBaloon;
  if (Hooked(allTasks.sledgeBuilt)) return kDoneDelaySledge;
  if (Hooked(allTasks.shipBuilt)) return kDoneDelayShip;
  return kDoneDelayDefault;
}

void cGameModel::LevelDone() {
  // A repeated completion event is ignored, so it can neither restart the delay nor pull a later
  // state back.
  if (state != kModelPlaying) return;
  state = kModelLevelDone;
  doneDelay.period = LevelDoneDelay();
  doneDelay.Rewind();
  SetLevelFogTotemsDone();
  // Stops the clock where it is; the time left then decides the time bonus in ComputeResult.
  clock.Set(kTimerFinished, true);
  sndPlayMusic("OnLevelDone", 0, 1, nullptr);
}

void cGameModel::Win() {
  state = kModelFinished;
  ComputeResult(true);
}

}  // namespace Game
