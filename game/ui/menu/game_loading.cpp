/*
 * Runs one start-up stage per LoadStep call and shows the progress on a loading screen.
 */
#include "game/ui/menu/game_loading.h"

#include <new>

#include "game/core/util/menu_flow.h"
#include "game/ui/widgets/layout.h"

namespace Menu {

void UIGameLoading::LoadFromIni(const char* file, const char* section) {
  Core::UIMenuWithFade::LoadFromIni(file, section);
  for (const char* child : {"PressAnyKey", "Bar", "Back"}) CreateLayoutChild(this, file, child, false);
  stepTotal = kAppLoadingSteps;
}

void UIGameLoading::OnClosed() { CallMenuFlow(GetMenuFlow().onAppLoaded); }

bool UIGameLoading::LoadStep(int) {
  // The stage gets the count before it is raised. The step counts without a hook too, so the
  // loading still ends: with a total of 11, the call that raises the count to 11 returns true.
  if (void (*stage)(i32) = GetMenuFlow().appInitStage) stage(stepsDone);
  stepsDone += 1;
  ShowProgress();
  return stepsDone == stepTotal;
}

UIGameLoading* CreateAppLoadingScreen() {
  auto* screen = new (std::nothrow) UIGameLoading;
  if (screen) screen->LoadFromIni(kAppLoadingFile, "Main");
  return screen;
}

}  // namespace Menu
