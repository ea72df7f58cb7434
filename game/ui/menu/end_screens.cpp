/*
 * Takes a picture through fade-in, hold and fade-out, then calls Leave. OnFadeInDone starts the
 * hold timer, its expiry starts the fade-out, and OnFadeOutDone sets the flag that the next Update
 * acts on.
 */
#include "game/ui/menu/end_screens.h"

#include <new>

#include "game/core/util/app_screen.h"
#include "game/core/util/screen_calls.h"
#include "game/ui/menu/comics.h"
#include "game/ui/widgets/layout.h"

namespace Menu {

namespace {

template <class Screen>
Screen* create(const char* file) {
  auto* screen = new (std::nothrow) Screen;
  if (screen) screen->LoadFromIni(file, "Main");
  return screen;
}

}  // namespace

UIShownPicture::UIShownPicture() { showTimer.flags = kTimerFinished; }

void UIShownPicture::LoadFromIni(const char* file, const char* section) {
  Core::UIMenuWithFade::LoadFromIni(file, section);
  CreateLayoutChild(this, file, "Back", false);
  showTimer.period = kShowTime;
}

void UIShownPicture::OnFadeInDone() {
  menuState = 1;
  showTimer.Rewind();
}

void UIShownPicture::OnFadeOutDone() { finished = true; }

int UIShownPicture::Update(int dt) {
  if (finished) {
    // Returns without going on to UIWnd::Update, so nothing of the screen is used once Leave has
    // run.
    Leave();
    return 1;
  }
  if (menuState == 1 && showTimer.Update(dt)) StartMenuFadeOut(*this);
  return UIWnd::Update(dt);
}

void UIWin::Leave() {
  if (GetScreenCalls().onWinScreenDone) GetScreenCalls().onWinScreenDone();
}

int UILast::OnKeyDown(u32 key, u32 data) {
  // Setting the finished flag makes later keys skip this block, so a second key press does not
  // start the fade-out again.
  if (menuState == 1 && !showTimer.Has(kTimerFinished)) {
    showTimer.Set(kTimerFinished, true);
    StartMenuFadeOut(*this);
  }
  return UIWnd::OnKeyDown(key, data);
}

void UILast::Leave() { QuitProgram(); }

UIWin* CreateWinScreen() { return create<UIWin>(kWinFile); }
UILast* CreateLastScreen() { return create<UILast>(kLastFile); }

}  // namespace Menu
