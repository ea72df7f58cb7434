#pragma once
// The base of the full-screen menus: a screen-sized fade named "Fade", added first so that it
// lies over everything, clears the screen from black when the menu appears; its reports become
// the two hooks below. Menu states: 0 appearing, 1 shown, 2 closing.
#include "engine/ui/ui_wnd.h"

namespace Core {

class UIMenuWithFade : public UIWnd {
public:
  // The window, then the "Fade" child running from black to clear over 1000 ms.
  void LoadFromIni(const char* file, const char* section) override;
  int OnCommand(UIWnd* sender) override;

  // The fade-in has ended: the menu is shown.
  virtual void OnFadeInDone();
  // The fade-out has ended; the derived menus go on to their next screen.
  virtual void OnFadeOutDone();

  i32 menuState = 0;
};

}  // namespace Core
