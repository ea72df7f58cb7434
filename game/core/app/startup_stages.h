#pragma once
// The eleven start-up stages (run one per update by the start-up loading screen, or all at once
// for a direct start) and their undoing at program end. Each stage runs once per run.
#include "engine/sys/types.h"

class CGraphFont;

inline constexpr i32 kStartupStageCount = 11;
inline constexpr const char* kFontsFile = "data/fonts/fonts.ini";

// The start-up objects that other parts own: each hook makes or releases its part; unset ones
// are skipped.
struct cStartupHooks {
  void (*createAchievements)() = nullptr;  // the manager made and initialised
  void (*releaseAchievements)() = nullptr;
};
cStartupHooks& StartupHooks();

// Stage 0: the flying-text font and the player list; 1 and 2: RunStartupStage; 3 to 9: the map
// subsystem's stages; 10: the game interface. A stage that has run is not run again.
void AppInitStage(i32 stage);
// Core stage 0: the animation registry; 1: the fonts and the program-wide tables.
void RunStartupStage(i32 stage);
// Every start-up stage at once, then the player "Test" and the test level (Game_No_Menu).
void OnAppInit();
// The objects of core stage 1, the game sound script and the fonts.
void ReleaseStartupGlobals();
// Program end: music faded, players saved, the level left, every stage's objects released.
void ShutdownGameFlow();

bool StartupStageDone(i32 stage);
// The font of the flying messages; null before stage 0 and after the shutdown.
CGraphFont* GetFlyingTextFont();
