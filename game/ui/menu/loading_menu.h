#pragma once
// The course of a loading screen: it fades in, runs one step of its work per update while shown,
// then shows "PressAnyKey" and waits for a key or a mouse button (or leaves at once without that
// child), fades out, and hands over to the flow in OnClosed, which replaces the screen.
#include "game/ui/menu/menu_with_fade.h"

namespace Menu {

class UILoadingMenu : public Core::UIMenuWithFade {
public:
  enum Phase { kLoading = 0, kWaiting = 1, kClosing = 2 };

  int OnKeyDown(u32 key, u32 data) override;
  int OnMouseMove(u32 buttons, u32 position) override;
  int OnCommand(UIWnd* sender) override;
  int Update(int dt) override;

  // The work has ended: the prompt, or the closing.
  virtual void OnLoadingDone();
  // Starts the fade-out.
  virtual void Close();
  // The fade-out has ended: the next screen. The screen is deleted during the call.
  virtual void OnClosed() = 0;
  // One step of the work and the bar; true when every step is done.
  virtual bool LoadStep(int dt) = 0;

  i32 phase = kLoading;
  i32 stepsDone = 0;
  i32 stepTotal = 0;

protected:
  // "Bar" shows steps done of the step total.
  void ShowProgress();
};

}  // namespace Menu
