/*
 * Runs an in-level menu that slides in, stands and slides out. Update moves the listed children
 * one step per timer expiry, OnCommand opens hosted dialogs or starts the slide-out, and
 * FinishSlideOut carries out the confirmed question. That question is kept in dialogKind, which
 * outlives the dialog itself. While a dialog is open it gets the keys and the mouse in place of
 * the children.
 */
#include "game/ui/menu/game_menu.h"

#include <new>

#include "game/core/players/player_list.h"
#include "game/core/util/app_text.h"
#include "game/core/util/screen_calls.h"
#include "game/ui/menu/dialog.h"
#include "game/ui/menu/scores.h"
#include "game/ui/widgets/focus_under_pointer.h"
#include "game/ui/widgets/layout.h"

namespace Menu {

namespace {

constexpr const char* kSlidingNames[] = {"Continue", "Restart", "Options", "Scores",
                                         "Exit",     "LogoPad", "ButtonsPad", "Logo"};

UIDialog* (*gOptionsDialog)() = nullptr;

bool named(const UIWnd* w, const char* name) { return w && CompareNoCase(w->GetSectionName(), name) == 0; }

void call(void (*hook)()) {
  if (hook) hook();
}

}  // namespace

void SetGameMenuOptionsDialog(UIDialog* (*create)()) { gOptionsDialog = create; }

UIGameMenu::UIGameMenu() { stepTimer.flags = kTimerFinished; }

void UIGameMenu::LoadFromIni(const char* file, const char* section) {
  UIWnd::LoadFromIni(file, section);
  UIWnd* pad = nullptr;
  for (const char* name : kSlidingNames) {
    UIWnd* w = CreateLayoutChild(this, file, name, false);
    // A window that could not be made is listed as null, and MoveSliding skips it.
    slidingWindows.Append(w);
    if (w && CompareNoCase(name, "ButtonsPad") == 0) pad = w;
  }
  if (pad) {
    // A whole number of steps that puts the pad past the right edge, so that sliding in ends
    // exactly at the laid-out place. A pad at x = 700 gives 324 / 8 * 8 + 8 = 328: it starts at
    // 1028 and needs 41 steps.
    hiddenOffset = (kScreenWidth - pad->x) / kSlideStep * kSlideStep + kSlideStep;
    MoveSliding(hiddenOffset);
    remainingSlide = hiddenOffset;
    stepTimer.period = kStepPeriod;
    stepTimer.Rewind();
  }
  SetSectionName("GameMenu");
}

void UIGameMenu::MoveSliding(i32 dx) {
  for (i32 i = 0; i < slidingWindows.Count(); ++i)
    if (UIWnd* w = slidingWindows.At(i)) w->Move(dx, 0);
}

// Moves no window: it relies on them standing at the hidden offset, where loading or a completed
// slide-out leaves them.
void UIGameMenu::Reset() {
  remainingSlide = hiddenOffset;
  stepTimer.Rewind();
  SetHidden(false);
  menuState = kSlidingIn;
  dialog.Close();
  dialogKind = kNoDialog;
}

void UIGameMenu::StartSlideOut() {
  remainingSlide = hiddenOffset;
  menuState = kSlidingOut;
  stepTimer.Rewind();
}

void UIGameMenu::OpenDialog(UIDialog* d, i32 kind) {
  if (!d) return;
  dialog.Open(this, d, kind);
  dialogKind = kind;
}

// Needs dialogKind as the dialog left it: DialogYes keeps the kind and DialogNo clears it, so a
// plain Continue reaches the end and returns false.
bool UIGameMenu::FinishSlideOut() {
  if (parent) parent->OnCommand(this);
  SetHidden(true);
  const cScreenCalls& calls = GetScreenCalls();
  if (dialogKind == kExitQuestion || dialogKind == kAbortQuestion) {
    call(calls.exitToMainMenu);
    return true;
  }
  if (dialogKind == kRestartQuestion) {
    call(calls.restartLevel);
    return true;
  }
  return false;
}

int UIGameMenu::Update(int dt) {
  if (IsHidden()) return 0;
  if (dialog.IsOpen()) dialog.Update(dt);
  if (stepTimer.Update(dt)) {
    // The timer is rewound after the last step too, so the state changes one period after the
    // windows have arrived.
    if (remainingSlide > 0) {
      MoveSliding(menuState == kSlidingIn ? -kSlideStep : kSlideStep);
      remainingSlide -= kSlideStep;
      stepTimer.Rewind();
    } else if (menuState == kSlidingOut) {
      // Returns at once, so the menu is not used after the level was left or restarted.
      if (FinishSlideOut()) return 1;
    } else if (menuState == kSlidingIn) {
      menuState = kShown;
    }
  }
  return UIWnd::Update(dt);
}

int UIGameMenu::OnCommand(UIWnd* sender) {
  // During a slide a command is only passed on, so no button can open a dialog or start the
  // slide-out anew.
  if (menuState != kShown) return UIWnd::OnCommand(sender);
  if (named(sender, "Continue")) {
    StartSlideOut();
  } else if (named(sender, "Exit")) {
    OpenDialog(CreateQuestionDialog("Exit"), kExitQuestion);
  } else if (named(sender, "Abort")) {
    OpenDialog(CreateQuestionDialog("Abort"), kAbortQuestion);
  } else if (named(sender, "Restart")) {
    OpenDialog(CreateQuestionDialog("Restart"), kRestartQuestion);
  } else if (named(sender, "DialogNo") || named(sender, "OptionsOk") || named(sender, "OptionsCancel") ||
             named(sender, "ScoresOk")) {
    dialog.Close();
    // Cleared so that a later Continue does not carry out the refused question.
    dialogKind = kNoDialog;
  } else if (named(sender, "DialogYes")) {
    // dialogKind stays set here for FinishSlideOut to read when the slide ends.
    StartSlideOut();
    dialog.Close();
    return 1;
  } else if (named(sender, "Options")) {
    if (gOptionsDialog) OpenDialog(gOptionsDialog(), kOptions);
  } else if (named(sender, "Scores")) {
    const cPlayerName& name = gPlayerList.GetName(gPlayerList.CurrentIndex());
    OpenDialog(CreateScoresDialog(name.text, 0, UIScores::kDialog), kScores);
  }
  return UIWnd::OnCommand(sender);
}

int UIGameMenu::Draw() {
  if (IsHidden()) return 0;
  UIWnd::Draw();
  // Drawn after the menu's own children, so the dialog lies on top of them.
  dialog.Draw();
  return 0;
}

int UIGameMenu::OnKeyDown(u32 key, u32 data) {
  if (dialog.IsOpen()) dialog.OnKeyDown(key, data);
  else UIWnd::OnKeyDown(key, data);
  return 0;
}

int UIGameMenu::OnKeyUp(u32 key, u32 data) {
  if (dialog.IsOpen()) dialog.OnKeyUp(key, data);
  else UIWnd::OnKeyUp(key, data);
  return 0;
}

int UIGameMenu::OnMouseMove(u32 buttons, u32 position) {
  if (dialog.IsOpen()) dialog.OnMouseMove(buttons, position);
  else Core::FocusUnderPointer(*this, buttons, position);
  return 0;
}

UIGameMenu* CreateGameMenu() {
  auto* menu = new (std::nothrow) UIGameMenu;
  if (menu) menu->LoadFromIni(kGameMenuFile, "Main");
  return menu;
}

}  // namespace Menu
