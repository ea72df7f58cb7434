#pragma once
// The start-up loading screen after the logo: the eleven start-up stages, one per update once the
// fade-in has ended, then the prompt and the main menu (OnAppLoaded).
#include "game/ui/menu/loading_menu.h"

namespace Menu {

constexpr const char* kAppLoadingFile = "data/menu/applicationLoading.ini";
constexpr i32 kAppLoadingSteps = 11;

class UIGameLoading : public UILoadingMenu {
public:
  // The window and its fade, then "PressAnyKey", "Bar" and "Back" (not placed).
  void LoadFromIni(const char* file, const char* section) override;
  void OnClosed() override;
  // Runs the start-up stage numbered by the steps done.
  bool LoadStep(int dt) override;
};

// Loaded from "Main" of the screen's file; null when memory cannot be had.
UIGameLoading* CreateAppLoadingScreen();

}  // namespace Menu
