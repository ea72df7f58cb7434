/*
 * Builds a logo from three layers that share one width.
 */
#include "game/ui/menu/game_logo.h"

#include <initializer_list>

#include "game/ui/widgets/layout.h"

namespace Menu {

void UIGameLogo::LoadFromIni(const char* file, const char* section) {
  UIWnd::LoadFromIni(file, section);
  // Front is read first, as the other layers copy its width; without it the logo keeps its own
  // size.
  if (UIWnd* front = CreateLayoutChild(this, kGameLogoFile, "Front", true)) {
    xs = front->xs;
    ys = front->ys;
  }
  for (const char* layer : {"Smoke", "Clouds"})
    if (UIWnd* w = CreateLayoutChild(this, kGameLogoFile, layer, true)) w->xs = xs;
}

}  // namespace Menu
