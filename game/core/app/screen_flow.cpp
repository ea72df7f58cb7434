/*
 * Decides which screen follows which. Handlers called by the menus, the comics and the level's end
 * look at the current player's profile, update it where needed and replace the current screen
 * through the installed creators. A new player goes from the main menu through a comic to level
 * loading, others through the global map. A won level leads to a comic, the global map or the
 * ending, which runs through the win screen, the scores and the book. Clearing the current screen
 * makes GameFrame return true instead of drawing.
 */
#include "game/core/app/screen_flow.h"

#include <cstdlib>

#include "engine/snd/snd.h"
#include "engine/sys/file.h"
#include "engine/sys/ini.h"
#include "engine/sys/log.h"
#include "engine/sys/sys.h"
#include "game/core/debug/debug_switches.h"
#include "game/core/level/level_lifecycle.h"
#include "game/core/level/level_paths.h"
#include "game/core/players/player_list.h"
#include "game/core/util/app_screen.h"
#include "game/core/util/random_lcg.h"
#include "game/map/core/map.h"
#include "game/map/core/map_globals.h"

namespace {

cScreenCreators gCreators;
i32 gHintsMax = -1;  // -1 until read

const cScreenCreators& Creators() { return gCreators; }

void Show(UIWnd* (*create)()) { SetCurrentScreen(create != nullptr ? create() : nullptr); }

void ShowMainMenu() { Show(Creators().mainMenu); }

// The screens still to come: with the menus an unset creator acts as its screen ending at once;
// a direct start has nothing to go back to and ends.
void ShowComics(i32 number) {
  UIWnd* (*create)(i32) = Creators().comics;
  if (create == nullptr && DebugSwitchOn(DebugSwitch::Game_No_Menu)) {
    SetCurrentScreen(nullptr);
    return;
  }
  if (create == nullptr) {
    OnComicsDone(number);
    return;
  }
  SetCurrentScreen(create(number));
}

// The mode records where the book was opened and comes back in OnBookClosed: 1 after the final
// scores, 2 from the global map.
void ShowBook(i32 mode) {
  UIWnd* (*create)(const i32*, i32) = Creators().book;
  if (create == nullptr) {
    OnBookClosed(mode);
    return;
  }
  SetCurrentScreen(create(gPlayerList.Profile().achievements, mode));
}

void PlayMenuMusic() { sndPlayMusic("menu", 1, 1, nullptr); }

// A level that could not end: its map (either form) or its task list is missing.
bool LevelCanBePlayed(i32 level) {
  const bool map = fileExists(GetLevelMapPath(level, true).Text()) || fileExists(GetLevelMapPath(level, false).Text());
  return map && fileExists(GetLevelTaskPath(level).Text());
}

// A successor that cannot be played could never end: the game ends as after the last level.
bool IsLastLevel(i32 level) { return level == kLastGameLevel || !LevelCanBePlayed(level + 1); }

i32 HintsMax() {
  if (gHintsMax < 0) {
    gHintsMax = iniGetInt(kLoadingHintsFile, "Main", "hintsMax", 0);
    // A negative entry becomes 0; otherwise it would look unread and the file would be read again
    // on each call.
    if (gHintsMax < 0) gHintsMax = 0;
  }
  return gHintsMax;
}

}  // namespace

void SetScreenCreators(const cScreenCreators& creators) { gCreators = creators; }
const cScreenCreators& GetScreenCreators() { return gCreators; }

void ShowStartScreens() {
  const i32 testLevel = GetDebugSwitch(DebugSwitch::Game_Test_Level);
  if (testLevel != 0) gPlayerList.Profile().PlayTestLevel(testLevel);
  Show(Creators().startLogo);
}

void ShowAppLoading() { Show(Creators().appLoading); }

void OnAppLoaded() {
  PlayMenuMusic();
  ShowMainMenu();
}

void OnStartPressed() {
  for (i32 i = 0; i < kMenuMapCount; ++i) {
    // Menu map slots may be empty. The maps are switched off before the main menu is replaced.
    if (cMap* map = GetMenuMapSlot(i).map) map->SetActive(false);
  }
  // A player who has reached only level 1 skips the global map; the end of comic 1 goes on to
  // level loading.
  if (gPlayerList.Profile().levelMax == 1) {
    ShowComics(1);
    return;
  }
  Show(Creators().globalMap);
}

void OnGlobalMapPlay() {
  const cPlayerProfile& profile = gPlayerList.Profile();
  // A level with some content but no map or task list could never end: the map stays.
  if (!LevelCanBePlayed(profile.level) && LevelCanLoad(profile.level)) {
    logProblem("Level %d cannot be played: its map or task.ini is missing\n", profile.level);
    return;
  }
  // The first visit to level 2 shows comic 2, then comic 6, and only then loads the level.
  if (profile.level == 2 && profile.levelMax == 2) {
    ShowComics(2);
    return;
  }
  ShowLevelLoading();
}

void OnGlobalMapMenu() { ShowMainMenu(); }

void OnGlobalMapBook() { ShowBook(2); }

// Levels 1 to 4 have fixed hints, level 2 for example hint 4. Levels from 5 up to the hint count
// draw from hint 5 on, and higher levels from all hints. With 20 hints, level 10 and a drawn value
// of 16384 the result is 16384 * 16 / 32768 + 5 = 13. The final cap also turns the result into 0
// when there are no hints.
i32 PickLoadingHint(i32 level) {
  static constexpr i32 kFixedHints[4] = {1, 4, 3, 2};
  if (level >= 1 && level <= 4) return kFixedHints[level - 1];
  const i32 h = HintsMax();
  const i64 v = PresentationRandom().Next();
  const i64 hint = level > h ? v * h / 32768 + 1 : v * (h - 4) / 32768 + 5;
  return hint > h ? h : i32(hint);
}

void ForgetLoadingHintsMax() { gHintsMax = -1; }

void ShowLevelLoading() {
  if (!LevelCanLoad(CurrentLevelNumber())) {
    OnLevelRefused();
    return;
  }
  const i32 hint = PickLoadingHint(CurrentLevelNumber());
  // The tasks are reloaded before the screen is created, because its creator reads the task list
  // at once.
  ReloadLevelTasks();
  UIWnd* (*create)(i32) = Creators().levelLoading;
  SetCurrentScreen(create != nullptr ? create(hint) : nullptr);
}

void OnLevelRefused() {
  if (!DebugSwitchOn(DebugSwitch::Game_No_Menu)) {
    ShowMainMenu();
    return;
  }
  // A direct start has no menu to return to, so the refusal becomes the program's exit status and
  // the screen is cleared.
  sysSetExitStatus(EXIT_FAILURE);
  SetCurrentScreen(nullptr);
}

void OnLevelWon() {
  cPlayerProfile& profile = gPlayerList.Profile();
  // The number of the won level is kept, because the profile moves on to the next level before the
  // comparisons below.
  const i32 n = profile.level;
  profile.SetTipsShown(n, true);
  LeaveLevel();
  PlayMenuMusic();
  if (IsLastLevel(n)) {
    OnGameEnded();
    gPlayerList.Save();
    return;
  }
  const i32 next = n + 1;
  profile.ReachLevel(next);
  profile.SetCurrentLevel(next);
  // Comics 3 and 4 lead straight into loading the next level, without the global map in between.
  if (n == 10) {
    ShowComics(3);
  } else if (n == 20) {
    ShowComics(4);
  } else if (DebugSwitchOn(DebugSwitch::Game_No_Menu)) {
    LoadLevelNow();
  } else {
    Show(Creators().globalMap);
  }
  // Saved after the profile has been given its new level, so the stored state includes that
  // progress.
  gPlayerList.Save();
}

void ExitToMainMenu() {
  LeaveLevel();
  PlayMenuMusic();
  ShowMainMenu();
}

// Comic 5 belongs to the ending and comic 2 continues with comic 6; other numbers start the level.
// Without a comics creator ShowComics calls this directly, so 2 runs through 6 to level loading in
// nested calls.
void OnComicsDone(i32 number) {
  switch (number) {
    case 5:
      if (Creators().winScreen == nullptr) OnWinScreenDone();
      else Show(Creators().winScreen);
      break;
    case 2: ShowComics(6); break;
    default: ShowLevelLoading(); break;
  }
}

void OnGameEnded() {
  cPlayerProfile& profile = gPlayerList.Profile();
  profile.SetCurrentLevel(1);
  profile.ReachLevel(1);
  ShowComics(5);
}

void OnWinScreenDone() {
  UIWnd* (*create)(const wchar16*, i32, i32) = Creators().scoresDialog;
  if (create == nullptr) {
    OnFinalScoresClosed();
    return;
  }
  const cPlayerProfile& profile = gPlayerList.Profile();
  const cPlayerName& name = gPlayerList.GetName(gPlayerList.CurrentIndex());
  // The score is looked up under the last level's number, since OnGameEnded has already set the
  // current level back to 1.
  SetCurrentScreen(create(name.text, profile.GetScore(kLastGameLevel), 1));
}

void OnFinalScoresClosed() { ShowBook(1); }

void OnBookClosed(i32 mode) {
  if (mode == 1) {
    cPlayerProfile& profile = gPlayerList.Profile();
    // The expert reset waits until the book is closed, because the book was given the profile's
    // achievements. A profile that is already expert is not reset again.
    if (!profile.expert) profile.ResetAsExpert();
    ShowMainMenu();
  } else if (mode == 2) {
    Show(Creators().globalMap);
  }
}

void OnExitConfirmed() {
  // The program quits here only when there is no last screen to show.
  if (Creators().lastScreen == nullptr) QuitProgram();
  else Show(Creators().lastScreen);
}
