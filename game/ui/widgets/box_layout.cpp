/*
 * Places the visible children one after another along a row or column. LoadFromIni here just
 * stores the settings; Arrange does the moving. A column with layout 0 is left as it stands.
 */
#include "game/ui/widgets/box_layout.h"

#include "engine/sys/ini.h"

namespace Core {

void UIBoxLayout::LoadFromIni(const char* file, const char* section) {
  UIWnd::LoadFromIni(file, section);
  step = iniGetInt(file, section, "step", 0);
  orient = iniGetInt(file, section, "orient", 0);
  layout = iniGetInt(file, section, "layout", 0);
}

int UIBoxLayout::Draw() {
  DrawBounds();
  return 0;
}

void UIBoxLayout::Arrange() {
  const int n = ChildCount();
  if (orient == 0 && (layout == 0 || layout == 1)) {
    i64 px = x;
    if (layout == 0) {
      // Starting at minus one step cancels the gap after the last window: widths 30 and 50 with
      // step 10 total 90, so a 200-wide box at 0 starts them at 55.
      i64 total = -i64(step);
      for (int i = 0; i < n; ++i)
        if (!children[i]->IsHidden()) total += i64(children[i]->xs) + step;
      px = i64(x) + xs / 2 - total / 2;
    }
    for (int i = 0; i < n; ++i) {
      UIWnd* w = children[i];
      if (w->IsHidden()) continue;
      MoveTo(w, px, y);
      px += i64(w->xs) + step;
    }
  } else if (orient == 1 && layout == 1) {
    i64 py = y;
    for (int i = 0; i < n; ++i) {
      UIWnd* w = children[i];
      if (w->IsHidden()) continue;
      MoveTo(w, x, py);
      py += i64(w->ys) + step;
    }
  }
}

}  // namespace Core
