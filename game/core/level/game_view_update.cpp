// The level screen's update: the model step or the playback, the level end with the player's
// totals, and the hand-over to the flow once the statistics are closed.
#include "engine/sys/types.h"
#include "game/core/app/screen_flow.h"
#include "game/core/debug/debug_switches.h"
#include "game/core/level/game_model.h"
#include "game/core/level/game_view.h"
#include "game/core/events/level_hooks.h"
#include "game/core/level/level_lifecycle.h"
#include "game/core/level/level_playback.h"
#include "game/core/level/level_score.h"
#include "game/core/players/player_list.h"

namespace Game {

namespace {

// The most a profile keeps of a cumulative score (a larger one would be read back as 0).
constexpr i64 kStoredScoreLimit = kProfileValueLimit;

// The cumulative score of the player before the level: entry level - 1 of the 31; 0 outside.
i32 ScoreBefore(const cPlayerProfile& profile, i32 level) {
  const i32 i = level - 1;
  return i >= 0 && i <= kProfileLevels ? profile.scores[i] : 0;
}

}  // namespace

int cGameView::Update(int dt) {
  if (model == nullptr || playback == nullptr) return UIWnd::Update(dt);
  if (playback->playMode == kPlayFast && !levelEndPending) {
    if (playback->FastPlayback() == 1) EndLevel();
    return UIWnd::Update(dt);
  }
  if (LevelHooks().tips.update != nullptr) LevelHooks().tips.update(dt);
  if (!InterfaceModal()) {
    if (playback->Step(dt) == 1) {
      EndLevel();
    } else if (levelEndPending && !StatisticsShown()) {
      HandOver();
      return 1;
    }
  }
  return UIWnd::Update(dt);
}

void cGameView::EndLevel() {
  if (model == nullptr) return;
  cLevelResult shown = model->result;
  const i64 total = i64(shown.tasksScore) + shown.resourcesScore + shown.walkScore + shown.timeBonus + shown.eventScore;
  shown.eventScore = ClampToRange(total, INT32_MIN, INT32_MAX);
  cPlayerProfile& profile = gPlayerList.Profile();
  const i32 level = model->levelNumber;
  shown.previousTotal = ScoreBefore(profile, level);
  shown.newTotal = ClampToRange(i64(shown.previousTotal) + shown.eventScore, INT32_MIN, INT32_MAX);
  if (shown.won) {
    profile.SetScore(level, ClampToRange(shown.newTotal, -kStoredScoreLimit, kStoredScoreLimit));
    profile.SetTime(level, shown.timeUsed / 1000);
    profile.SetPerfect(level, shown.inBonusTime != 0);
  }
  // A recording played back has no one to press "StatisticsOK": it hands over at once.
  const bool replayed = DebugSwitchOn(DebugSwitch::Game_Playback);
  if (auto show = LevelHooks().ui.showStatistics; show != nullptr && !replayed) {
    const cPlayerName& name = gPlayerList.GetName(gPlayerList.CurrentIndex());
    show(level, name.text, shown);
  }
  levelEndPending = 1;
}

// The level is left here: nothing of this screen is touched afterwards.
void cGameView::HandOver() {
  levelEndPending = 0;
  if (model->state == kModelGameOver) RestartLevel();
  else OnLevelWon();
}

}  // namespace Game
