/*
 * Connects the game's parts through tables of function pointers, so that callers need not know the
 * functions behind them. Each installer fills a local table and hands it over whole through its
 * setter. InstallGameFlow sets the application flow, the screen creators, and the menu and screen
 * callbacks; InstallPartHooks, called by GameInit, lets the separate parts register themselves.
 * GameInit skips flow steps that are unset, so InstallGameFlow has to run before it or the start
 * screens do not appear.
 */
#include "game/core/app/game_flow_install.h"

#include "game/core/achievements/achievement_hooks.h"
#include "game/core/anim/object_sound_set.h"
#include "game/core/app/screen_flow.h"
#include "game/core/app/startup_stages.h"
#include "game/core/controllers/controller_hooks.h"
#include "game/core/events/level_hooks.h"
#include "game/core/level/game_view.h"
#include "game/core/level/level_hints.h"
#include "game/core/level/level_lifecycle.h"
#include "game/core/level/level_loading_thread.h"
#include "game/core/level/tips.h"
#include "game/core/players/player_list.h"
#include "game/core/tasks/level_task_list.h"
#include "game/core/tasks/task_hooks.h"
#include "game/core/util/app_flow.h"
#include "game/core/util/game_sound.h"
#include "game/core/util/menu_flow.h"
#include "game/core/util/screen_calls.h"
#include "game/fx/ambient/flying_message.h"
#include "game/fx/registry/effect_hooks.h"
#include "game/map/bonuses/bonus_hooks.h"
#include "game/map/fog/fog_hooks.h"
#include "game/map/icons/icon_hooks.h"
#include "game/map/quest/quest_hooks.h"
#include "game/map/totems/totem_hooks.h"
#include "game/ui/menu/book.h"
#include "game/ui/menu/comics.h"
#include "game/ui/menu/end_screens.h"
#include "game/ui/menu/game_loading.h"
#include "game/ui/menu/game_menu.h"
#include "game/ui/menu/global_map.h"
#include "game/ui/menu/level_loading.h"
#include "game/ui/menu/logo.h"
#include "game/ui/menu/main_menu.h"
#include "game/ui/menu/options_dialog.h"
#include "game/ui/menu/scores.h"

namespace {

// The creator tables take plain function pointers with an exact signature. These wrappers provide
// the UIWnd* return type, converting whatever window type the called function returns.
UIWnd* CreateLogoScreen() { return CreateStartLogo(); }
UIWnd* CreateAppLoading() { return Menu::CreateAppLoadingScreen(); }
UIWnd* CreateMainMenu() { return Menu::CreateMainMenuScreen(); }
UIWnd* CreateGlobalMap() { return Menu::CreateGlobalMapScreen(); }

std::vector<cLoadingTask> CurrentLevelTasks() {
  std::vector<cLoadingTask> tasks;
  const Task::cLevelTaskList* list = Task::gLevelTaskList;
  // No task list gives an empty result. Empty slots are left out, so positions in the result may
  // differ from those in the list.
  for (i32 i = 0; list != nullptr && i < list->Count(); ++i) {
    if (const Task::cLevelTask* task = list->At(i)) tasks.push_back({task, task->isHidden});
  }
  return tasks;
}

// The tasks are read at the moment the screen is created, so the list has to be reloaded before
// this is called, as ShowLevelLoading does.
UIWnd* CreateLevelLoading(i32 hint) { return Menu::CreateLevelLoadingScreen(CurrentLevelTasks(), hint); }

// One hook does two jobs: the load is prepared first, and the number of steps is asked for only
// after that.
i32 PrepareLevelLoadSteps() {
  PrepareLevelLoad();
  return LevelLoadStepTotal();
}

void StartLevelLoading() { StartLevelLoadingThread(); }

void InstallMenuFlow() {
  // Callbacks not assigned below keep the defaults of cMenuFlow. Nothing takes effect until
  // SetMenuFlow at the end.
  cMenuFlow menus;
  menus.appInitStage = AppInitStage;
  menus.onAppLoaded = OnAppLoaded;
  menus.prepareLevelLoad = PrepareLevelLoadSteps;
  menus.startLevelLoading = StartLevelLoading;
  menus.onLevelLoaded = OnLevelLoaded;
  menus.onStartPressed = OnStartPressed;
  menus.onExitConfirmed = OnExitConfirmed;
  menus.onGlobalMapPlay = OnGlobalMapPlay;
  menus.onGlobalMapMenu = OnGlobalMapMenu;
  menus.onGlobalMapBook = OnGlobalMapBook;
  SetMenuFlow(menus);
}

UIWnd* CreateComics(i32 number) { return Menu::CreateComicsScreen(number); }
UIWnd* CreateWin() { return Menu::CreateWinScreen(); }
UIWnd* CreateLast() { return Menu::CreateLastScreen(); }
UIWnd* CreateScores(const wchar16* name, i32 score, i32 mode) { return Menu::CreateScoresDialog(name, score, mode); }
UIWnd* CreateBookScreen(const i32* counters, i32 mode) { return Menu::CreateBook(counters, mode); }

// The game menu's options act on the current player's profile (none before a player exists).
Menu::UIDialog* CreateGameMenuOptions() {
  // Both tests are needed: players may exist while none is selected. Profile() is reached only
  // when both hold.
  const bool player = gPlayerList.Count() > 0 && gPlayerList.CurrentIndex() >= 0;
  return Menu::CreateOptionsDialog(player ? &gPlayerList.Profile() : nullptr);
}

// What the ending screens and the game menu call above them.
void InstallScreenCalls() {
  // These lead back into the screen flow: a comic that ends calls OnComicsDone with its number,
  // and that number decides which screen follows.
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
  // With the creators set here, the branches in screen_flow.cpp that stand in for an unset creator
  // are not taken. Removing an assignment makes the flow skip that screen or, for those shown
  // through Show, leaves no current screen.
  cScreenCreators screens;
  screens.startLogo = CreateLogoScreen;
  screens.appLoading = CreateAppLoading;
  screens.levelLoading = CreateLevelLoading;
  screens.mainMenu = CreateMainMenu;
  screens.globalMap = CreateGlobalMap;
  screens.comics = CreateComics;
  screens.winScreen = CreateWin;
  screens.scoresDialog = CreateScores;
  screens.book = CreateBookScreen;
  screens.lastScreen = CreateLast;
  SetScreenCreators(screens);
  InstallMenuFlow();
  InstallScreenCalls();
  Menu::SetGameMenuOptionsDialog(CreateGameMenuOptions);
  Game::InstallGameViewHooks();
  Game::InstallTipsHooks();
  Game::InstallHintHooks();
}

// GameInit calls this after reading the debug switches and before creating the screen root.
void InstallPartHooks() {
  Game::InstallControllerHooks();
  Icon::InstallIconHooks();
  Map::InstallBonusHooks();
  Task::InstallLevelTaskHooks();
  FxManager::InstallEffectHooks();
  // The function itself is passed, not its result, so no font is requested at this point.
  Fx::SetFlyingTextFontSource(GetFlyingTextFont);
  Game::LevelHooks().setObjectSounds = SetObjectSoundsOn;
  Map::InstallFogHooks();
  Map::InstallTotemHooks();
  Game::InstallAchievementHooks();
  Map::InstallQuestHooks();
}
