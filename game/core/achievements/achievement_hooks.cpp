/*
 * Connects the achievements manager to the start-up, level and book code by filling tables of
 * function pointers. The lambdas that reach the manager look up gAchievements at each call, so the
 * hooks can be installed before the manager exists and do nothing once it is released. Awards
 * travel the other way: the manager calls showAchievement, which passes them on to the interface.
 */
#include "game/core/achievements/achievement_hooks.h"

#include "game/core/achievements/achievements.h"
#include "game/core/app/startup_stages.h"
#include "game/core/events/level_hooks.h"
#include "game/ui/interface/interface_seams.h"
#include "game/ui/menu/book_medals.h"

namespace Game {

namespace {

void CreateAchievements() {
  // Deleting null does nothing, so a first creation and a repeated one take the same path.
  delete gAchievements;
  gAchievements = new cAchievements();
  gAchievements->Init();
}

void ReleaseAchievements() {
  delete gAchievements;
  // The hooks test for this null, so a call that comes after the release is skipped instead of
  // reaching a deleted object.
  gAchievements = nullptr;
}

// The book's pages as the manager lays them out, hovers and draws them.
void InstallBookMedals() {
  Menu::cBookMedals medals;
  medals.layout = [](const i32* counters) {
    if (gAchievements != nullptr) gAchievements->LayoutBook(counters);
  };
  medals.update = [](i32 page, i32 dt) {
    if (gAchievements != nullptr) gAchievements->UpdateBook(page, dt);
  };
  medals.draw = [](i32 page) {
    if (gAchievements != nullptr) gAchievements->DrawBook(page);
  };
  medals.setFade = [](f32 alpha) {
    if (gAchievements != nullptr) gAchievements->pageFade = alpha;
  };
  medals.setPointer = [](Point at) {
    if (gAchievements != nullptr) gAchievements->pointer = at;
  };
  Menu::SetBookMedals(medals);
}

}  // namespace

void InstallAchievementHooks() {
  InstallBookMedals();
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
