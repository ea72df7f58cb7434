#include "game/ui/widgets/table_layout.h"

#include "engine/sys/ini.h"
#include "engine/sys/log.h"

namespace Core {

void UITableLayout::LoadFromIni(const char* file, const char* section) {
  UIWnd::LoadFromIni(file, section);
  stepX = iniGetInt(file, section, "stepX", 0);
  stepY = iniGetInt(file, section, "stepY", 0);
  rows = iniGetInt(file, section, "rows", 0);
  layout = iniGetInt(file, section, "layout", 0);
  if (rows < 1) logPrintf("%s [%s]: table rows %d taken as 1\n", file, section, rows);
}

int UITableLayout::Draw() { return 0; }

void UITableLayout::Arrange() {
  const i64 rowCount = rows < 1 ? 1 : rows;
  if (layout == 2) ArrangeFromRight(rowCount);
  else ArrangeFromLeft(rowCount);
}

void UITableLayout::ArrangeFromRight(i64 rowCount) {
  const int n = ChildCount();
  if (n == 0) return;
  i64 px = x + (i64(n - 1) / rowCount) * stepX, py = y;
  i64 k = 0;
  for (int i = 0; i < n; ++i) {
    UIWnd* w = children[i];
    if (w->IsHidden()) continue;
    MoveTo(w, px, py);
    if (++k == rowCount) {
      px -= stepX;
      py = y;
      k = 0;
    } else {
      py += stepY;
    }
  }
}

// The placement turns to the next column after every window whose count is not a multiple of
// the row count: with 3 rows the columns hold two and one windows in turn.
void UITableLayout::ArrangeFromLeft(i64 rowCount) {
  const int n = ChildCount();
  i64 px = x, py = y;
  for (int c = 0; c < n; ++c) {
    UIWnd* w = children[c];
    if (w->IsHidden()) continue;
    MoveTo(w, px, py);
    if (c % rowCount != 0) {
      px += stepX;
      py = y;
    } else {
      py += stepY;
    }
  }
}

}  // namespace Core
