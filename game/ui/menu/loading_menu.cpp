/*
 * Drives the phases of a loading screen. Update calls LoadStep only while menuState is 1, so no
 * work runs during the fade-in; its true result leads to the prompt or to Close, and the fade's
 * report in phase kClosing ends the course in OnClosed.
 */
#include "game/ui/menu/loading_menu.h"

#include "game/core/util/app_text.h"
#include "game/core/util/game_sound.h"
#include "game/ui/widgets/focus_under_pointer.h"

namespace Menu {

int UILoadingMenu::OnKeyDown(u32 key, u32 data) {
  if (phase == kWaiting) {
    PlaySoundAtX("menu_click", kSoundNoPosition, 1.0f);
    Close();
  }
  return UIWnd::OnKeyDown(key, data);
}

int UILoadingMenu::OnMouseMove(u32 buttons, u32 position) { return Core::FocusUnderPointer(*this, buttons, position); }

int UILoadingMenu::OnCommand(UIWnd* sender) {
  if (IsWindowNamed(sender, "Fade") && phase == kClosing) {
    // The screen is deleted in this call, so return without touching any member.
    OnClosed();
    return 1;
  }
  return Core::UIMenuWithFade::OnCommand(sender);
}

int UILoadingMenu::Update(int dt) {
  if (menuState == 1 && phase == kLoading && LoadStep(dt)) OnLoadingDone();
  return UIWnd::Update(dt);
}

void UILoadingMenu::OnLoadingDone() {
  if (UIWnd* prompt = FindChildByName(this, "PressAnyKey")) {
    prompt->SetHidden(false);
    phase = kWaiting;
    return;
  }
  Close();
}

void UILoadingMenu::Close() {
  if (UIWnd* fade = FindChildByName(this, "Fade")) fade->Activate(0, 1, 0);
  phase = kClosing;
  menuState = 2;
}

void UILoadingMenu::ShowProgress() {
  // Three of four steps give 0.75; a total of zero gives a full bar and no division.
  if (UIWnd* bar = FindChildByName(this, "Bar")) bar->SetValue(stepTotal > 0 ? f32(stepsDone) / f32(stepTotal) : 1.0f);
}

}  // namespace Menu
