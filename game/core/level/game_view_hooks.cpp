// The view's place in the level's life: made by load stage 1, shown by the lifecycle, taken
// apart at unload. The window itself is deleted after the call under way has returned, since a
// level is left from inside the view's own update.
#include "game/core/util/app_screen.h"
#include "game/core/level/game_view.h"
#include "game/core/events/level_hooks.h"
#include "game/ui/cursor/game_interface.h"

namespace Game {

cGameView* gGameView = nullptr;

namespace {

void DestroyView() {
  cGameView* view = gGameView;
  if (view == nullptr) return;
  if (void (*destroyTips)() = LevelHooks().tips.destroy) destroyTips();
  gGameView = nullptr;
  view->Detach();
  if (view->parent != nullptr) view->parent->DetachChild(view);
  RetireWindow(view);
}

void CreateView(cGameModel* model, cLevelPlayback* playback) {
  DestroyView();
  gGameView = new cGameView(model, playback, GetInterfaceRoot());
  if (void (*createTips)() = LevelHooks().tips.create) createTips();
}

UIWnd* ViewWindow() { return gGameView; }

cObserver* ViewObserver() { return gGameView; }

void ShowViewTips(i32 level) {
  if (gGameView != nullptr) gGameView->ShowTips(level);
}

}  // namespace

void InstallGameViewHooks() {
  cLevelHooks::View& view = LevelHooks().view;
  view.create = CreateView;
  view.destroy = DestroyView;
  view.window = ViewWindow;
  view.observer = ViewObserver;
  view.showTips = ShowViewTips;
}

}  // namespace Game
