/*
 * Builds a loading screen whose bar follows the count in LoadingThreadSync. LoadFromIni prepares
 * the load and sets the count to 0; LoadStep starts the loading once and then copies the count at
 * each call.
 */
#include "game/ui/menu/level_loading.h"

#include <new>

#include "game/core/util/app_loading.h"
#include "game/ui/menu/loading_hint.h"
#include "game/ui/menu/loading_tasks.h"
#include "game/ui/widgets/layout.h"

namespace Menu {

namespace {

void addChild(UIWnd* screen, UIWnd* child) {
  if (child != nullptr && screen->AddChild(child) == nullptr) delete child;
}

}  // namespace

void UILevelLoading::LoadFromIni(const char* file, const char* section) {
  Core::UIMenuWithFade::LoadFromIni(file, section);
  addChild(this, CreateLoadingHint(hintNumber));
  addChild(this, CreateLoadingTasks(taskList));
  for (const char* child : {"LogoFrame", "Logo", "BarPad", "PressAnyKey", "Bar", "Back"})
    CreateLayoutChild(this, file, child, false);
  i32 (*prepare)() = GetMenuFlow().prepareLevelLoad;
  // Without a hook the total is 0, and the first LoadStep already reports the end.
  stepTotal = prepare != nullptr ? prepare() : 0;
  cLoadingThreadSync& sync = LoadingThreadSync();
  sync.stepCount = stepTotal;
  // Reset before the loading starts, so the bar does not begin with the count of an earlier load.
  sync.progress = 0;
}

void UILevelLoading::OnClosed() { CallMenuFlow(GetMenuFlow().onLevelLoaded); }

bool UILevelLoading::LoadStep(int) {
  if (startPending) {
    // Cleared before the call, so the loading is started only once.
    startPending = false;
    CallMenuFlow(GetMenuFlow().startLevelLoading);
  }
  stepsDone = LoadingThreadSync().progress;
  ShowProgress();
  return stepsDone >= stepTotal;
}

UILevelLoading* CreateLevelLoadingScreen(std::vector<cLoadingTask> tasks, i32 hint) {
  auto* screen = new (std::nothrow) UILevelLoading(std::move(tasks), hint);
  if (screen) screen->LoadFromIni(kLevelLoadingFile, "Main");
  return screen;
}

}  // namespace Menu
