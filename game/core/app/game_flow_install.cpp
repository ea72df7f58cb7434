#include "game/core/app/game_flow_install.h"

#include "game/core/achievements/achievement_hooks.h"
#include "game/core/util/app_flow.h"
#include "game/core/anim/object_sound_set.h"
#include "game/core/events/level_hooks.h"
#include "game/fx/ambient/flying_message.h"
#include "game/core/util/game_sound.h"
#include "game/core/app/screen_flow.h"
#include "game/core/app/startup_stages.h"
#include "game/core/controllers/controller_hooks.h"
#include "game/core/level/game_view.h"
#include "game/core/level/level_hints.h"
#include "game/core/level/level_lifecycle.h"
#include "game/core/level/tips.h"
#include "game/core/tasks/task_hooks.h"
#include "game/fx/registry/effect_hooks.h"
#include "game/map/bonuses/bonus_hooks.h"
#include "game/map/fog/fog_hooks.h"
#include "game/map/icons/icon_hooks.h"
#include "game/map/quest/quest_hooks.h"
#include "game/map/totems/totem_hooks.h"
#include "game/ui/menu/comics.h"
#include "game/ui/menu/end_screens.h"
#include "game/ui/menu/logo.h"
#include "game/ui/menu/scores.h"
#include "game/core/util/screen_calls.h"

namespace {

UIWnd* CreateLogoScreen() { return CreateStartLogo(); }
UIWnd* CreateComics(i32 number) { return Menu::CreateComicsScreen(number); }
UIWnd* CreateWin() { return Menu::CreateWinScreen(); }
UIWnd* CreateLast() { return Menu::CreateLastScreen(); }
UIWnd* CreateScores(const wchar16* name, i32 score, i32 mode) { return Menu::CreateScoresDialog(name, score, mode); }

// What the ending screens and the game menu call above them.
void InstallScreenCalls() {
  cScreenCalls calls;
  calls.onComicsDone = OnComicsDone;
  calls.onWinScreenDone = OnWinScreenDone;
  calls.onFinalScoresClosed = OnFinalScoresClosed;
  calls.onBookClosed = OnBookClosed;
  calls.exitToMainMenu = ExitToMainMenu;
  calls.restartLevel = RestartLevel;
  SetScreenCalls(calls);
}

}  // namespace

void InstallGameFlow() {
  cAppFlow flow;
  flow.initGameSound = InitGameSound;
  flow.showStartScreens = ShowStartScreens;
  flow.onAppInit = OnAppInit;
  flow.loadLevelNow = LoadLevelNow;
  flow.showLevelLoading = ShowLevelLoading;
  flow.shutdownGameFlow = ShutdownGameFlow;
  flow.showAppLoading = ShowAppLoading;
  flow.levelRefused = OnLevelRefused;
  SetAppFlow(flow);
  cScreenCreators screens;
  screens.startLogo = CreateLogoScreen;
  screens.comics = CreateComics;
  screens.winScreen = CreateWin;
  screens.scoresDialog = CreateScores;
  screens.lastScreen = CreateLast;
  SetScreenCreators(screens);
  InstallScreenCalls();
  Game::InstallGameViewHooks();
  Game::InstallTipsHooks();
  Game::InstallHintHooks();
}

void InstallPartHooks() {
  Game::InstallControllerHooks();
  Icon::InstallIconHooks();
  Map::InstallBonusHooks();
  Task::InstallLevelTaskHooks();
  FxManager::InstallEffectHooks();
  Fx::SetFlyingTextFontSource(GetFlyingTextFont);
  Game::LevelHooks().setObjectSounds = SetObjectSoundsOn;
  Map::InstallFogHooks();
  Map::InstallTotemHooks();
  Game::InstallAchievementHooks();
  Map::InstallQuestHooks();
}
