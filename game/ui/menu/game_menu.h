#pragma once
// The pause menu of a level: Continue, Restart, Options, Scores and Exit with a logo, sliding in
// from the right edge when the interface root opens it (Reset) and out again when it closes.
// Leaving and restarting are confirmed by a question first and happen after the slide-out; the
// menu then tells its parent ("GameMenu") and hides. Options and scores are hosted dialogs.
#include "engine/ui/ui_wnd.h"
#include "game/core/util/small_vector.h"
#include "game/core/util/timer_counter.h"
#include "game/ui/menu/dialog_host.h"

namespace Menu {

class UIDialog;

constexpr const char* kGameMenuFile = "data/menu/gameMenu.ini";

class UIGameMenu : public UIWnd {
public:
  enum State { kSlidingIn = 0, kShown = 1, kSlidingOut = 2 };
  enum DialogKind { kNoDialog = 0, kExitQuestion = 1, kAbortQuestion = 2, kRestartQuestion = 3, kOptions = 4,
                    kScores = 5 };
  static constexpr i32 kSlideStep = 8;       // pixels
  static constexpr i32 kStepPeriod = 25;     // ms
  static constexpr i32 kScreenWidth = 1024;

  UIGameMenu();

  void LoadFromIni(const char* file, const char* section) override;
  int OnKeyDown(u32 key, u32 data) override;
  int OnKeyUp(u32 key, u32 data) override;
  int OnMouseMove(u32 buttons, u32 position) override;
  int OnCommand(UIWnd* sender) override;
  int Update(int dt) override;
  int Draw() override;
  // Opens the menu: shown, sliding in from the hidden offset, no dialog.
  void Reset() override;

  i32 menuState = kSlidingIn;
  i32 remainingSlide = 0;
  i32 hiddenOffset = 0;
  cTimerCounter stepTimer;
  cSmallVector<UIWnd*, 20> slidingWindows;  // not owned: the menu's children
  i32 dialogKind = kNoDialog;
  cDialogHost dialog;

private:
  void StartSlideOut();
  void MoveSliding(i32 dx);
  void OpenDialog(UIDialog* d, i32 kind);
  // The slide-out has ended: the parent is told, the menu hides and a confirmed question is
  // carried out. True when the level was left or restarted.
  bool FinishSlideOut();
};

// Loaded from "Main" of the game menu file; null when memory cannot be had.
UIGameMenu* CreateGameMenu();

// The options dialog the menu opens on the current player's profile; the menus set it (unset,
// Options opens nothing).
void SetGameMenuOptionsDialog(UIDialog* (*create)());

}  // namespace Menu
