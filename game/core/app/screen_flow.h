#pragma once
// The flow between the screens: what the screens call when they are done or when the player
// chooses something, which screen comes next, what is loaded or left on the way and which music
// plays. The screens themselves come from a table of creators that the menus fill; an unset
// creator gives no screen.
#include "engine/sys/types.h"

class UIWnd;

struct cScreenCreators {
  UIWnd* (*startLogo)() = nullptr;
  UIWnd* (*appLoading)() = nullptr;  // runs AppInitStage 0 to 10, then OnAppLoaded
  UIWnd* (*mainMenu)() = nullptr;    // reads the profile's expert flag itself
  UIWnd* (*globalMap)() = nullptr;
  UIWnd* (*levelLoading)(i32 hint) = nullptr;  // reads the level task list itself
  UIWnd* (*comics)(i32 number) = nullptr;      // 1 to 6; OnComicsDone when finished
  UIWnd* (*winScreen)() = nullptr;
  UIWnd* (*scoresDialog)(const wchar16* name, i32 score, i32 mode) = nullptr;
  UIWnd* (*book)(const i32* counters, i32 mode) = nullptr;  // OnBookClosed (mode) when closed
  UIWnd* (*lastScreen)() = nullptr;
};

void SetScreenCreators(const cScreenCreators& creators);
const cScreenCreators& GetScreenCreators();

// The flow functions, each named by what calls it.
void ShowStartScreens();
void ShowAppLoading();
void OnAppLoaded();
void OnStartPressed();
void OnGlobalMapPlay();
void OnGlobalMapMenu();
void OnGlobalMapBook();
// A current level without content (LevelCanLoad) is refused before any loading: OnLevelRefused.
void ShowLevelLoading();
// A level was refused: with the menus, the main menu; without them there is nothing to go back
// to, so the program ends (no screen) with a failure status.
void OnLevelRefused();
void OnLevelWon();
void ExitToMainMenu();
void OnComicsDone(i32 number);
void OnGameEnded();
void OnWinScreenDone();
void OnFinalScoresClosed();
void OnBookClosed(i32 mode);
void OnExitConfirmed();

// The loading hint of a level: fixed for levels 1 to 4, otherwise one presentation draw limited
// by hintsMax of "data/menu/LoadingHints/hints.ini" (read once).
i32 PickLoadingHint(i32 level);
// Forgets the hintsMax read (tests).
void ForgetLoadingHintsMax();

inline constexpr const char* kLoadingHintsFile = "data/menu/LoadingHints/hints.ini";
inline constexpr i32 kLastGameLevel = 30;
