#include "game/core/achievements/achievement_hooks.h"

#include "game/core/achievements/achievements.h"
#include "game/core/app/startup_stages.h"
#include "game/core/events/level_hooks.h"
#include "game/ui/interface/interface_seams.h"

namespace Game {

namespace {

void CreateAchievements() {
  delete gAchievements;
  gAchievements = new cAchievements();
  gAchievements->Init();
}

void ReleaseAchievements() {
  delete gAchievements;
  gAchievements = nullptr;
}

}  // namespace

void InstallAchievementHooks() {
  StartupHooks().createAchievements = CreateAchievements;
  StartupHooks().releaseAchievements = ReleaseAchievements;
  AchievementHooks().showAchievement = [](const cAchievement& item, const std::u16string& text, Point at) {
    Interface::ShowAchievement(item, text.c_str(), at);
  };
  cLevelHooks::Achievements& level = LevelHooks().achievements;
  level.setProgress = [](const i32* counters) {
    if (gAchievements != nullptr) gAchievements->SetProgress(counters);
  };
  level.countProgress = [](i32 index, i32 value, Point at) {
    if (gAchievements != nullptr) gAchievements->CountProgress(index, value, at);
  };
}

}  // namespace Game
