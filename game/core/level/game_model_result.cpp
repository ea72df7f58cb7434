// The level result, computed once when the level is won or lost.
#include "game/core/economy/level_balance.h"
#include "game/core/economy/resource_store.h"
#include "game/core/level/game_model.h"
#include "game/core/events/level_hooks.h"
#include "game/core/level/level_map.h"

namespace Game {

void cGameModel::ComputeResult(bool won) {
  const cLevelHooks& hooks = LevelHooks();
  result.won = won ? 1 : 0;
  const i64 normalTime = gLevelBalance != nullptr ? i64(gLevelBalance->tBonusTime) + gLevelBalance->tLevelTime : 0;
  i64 used = i64(clock.period) - RemainingTime();
  // Without a time limit the clock stops at 0 when overtime begins: the playing time counted
  // since then stands in for it.
  if (phase == kPhaseOvertime) used = timeLimited ? used + normalTime : normalTime + overtimeMs;
  result.timeUsed = ClampToRange(used, INT32_MIN, INT32_MAX);
  result.eventScore = levelScore.score;
  if (gResourceStore != nullptr) {
    i64 resources = 0;
    for (i32 i = 1; i < kResourceCount; ++i) resources += i64(scoreValues.At(kScoreForOneResource)) * gResourceStore->Amount(i);
    result.resourcesScore = ClampToRange(resources, INT32_MIN, INT32_MAX);
    for (i32 i = 0; i < kResourceCount; ++i) result.finalStock[i] = gResourceStore->Amount(i);
  }
  if (hooks.tasks.exists != nullptr && hooks.tasks.exists())
    result.tasksScore = ClampToRange(i64(levelScore.tasksCompleted) * scoreValues.At(kScoreForOneTask), INT32_MIN, INT32_MAX);
  result.walkScore = RoundToI32(f64(scoreValues.At(kScoreForOnePersonPixel)) * f64(LevelWalkedDistance()));
  // Overtime earns no time bonus: its clock may hold more than the level time.
  if (gLevelBalance != nullptr && phase != kPhaseOvertime) {
    if (RemainingTime() > gLevelBalance->tLevelTime) {
      result.timeBonus = scoreValues.At(kScoreForBonusTime);
      result.inBonusTime = 1;
    } else if (RemainingTime() > 0) {
      result.timeBonus = scoreValues.At(kScoreForNormalTime);
    }
  }
  if (won && hooks.effects.startFireworks != nullptr) hooks.effects.startFireworks();
}

}  // namespace Game
