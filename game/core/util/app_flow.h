#pragma once
// What the application callbacks call in the screen flow, the level loader and the game's
// sound set-up. Each hook is filled by the part that provides it; an unset hook does nothing.
struct cAppFlow {
  void (*initGameSound)() = nullptr;     // sound device, banks and default volumes
  void (*showStartScreens)() = nullptr;  // the first screen under the root
  void (*onAppInit)() = nullptr;         // every start-up stage at once
  void (*loadLevelNow)() = nullptr;      // the current level, loaded at once
  void (*showLevelLoading)() = nullptr;  // the current level, through the level-loading screen
  void (*shutdownGameFlow)() = nullptr;  // profiles saved, level left, start-up undone
  void (*showAppLoading)() = nullptr;    // the start-up loading screen, after the logo
  void (*levelRefused)() = nullptr;      // the current level has no content and was not loaded
};

void SetAppFlow(const cAppFlow& flow);
const cAppFlow& GetAppFlow();
