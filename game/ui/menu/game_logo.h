#pragma once
// The game's logo: a front picture with smoke and clouds above it, the three layers read from
// "data/menu/gameLogo.ini" whatever file the logo itself comes from.
#include "engine/ui/ui_wnd.h"

namespace Menu {

constexpr const char* kGameLogoFile = "data/menu/gameLogo.ini";

class UIGameLogo : public UIWnd {
public:
  // The window, then "Front" (whose size the logo takes), "Smoke" and "Clouds" (each given the
  // logo's width), each placed at the logo's position.
  void LoadFromIni(const char* file, const char* section) override;
};

}  // namespace Menu
