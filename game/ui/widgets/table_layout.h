#pragma once
// Columns of "rows" windows each, filled from the left or (layout 2) from the right.
#include "game/ui/widgets/layout_container.h"

namespace Core {

class UITableLayout : public UILayoutContainer {
public:
  UITableLayout() { layout = 1; }

  // A "rows" below 1 is logged; the arrangement takes it as 1.
  void LoadFromIni(const char* file, const char* section) override;
  int Draw() override;
  void Arrange() override;

  i32 stepX = 0;
  i32 stepY = 0;
  i32 rows = 0;    // windows per column
  i32 layout = 0;  // 2 from the right, any other value from the left

private:
  void ArrangeFromRight(i64 rowCount);
  void ArrangeFromLeft(i64 rowCount);
};

}  // namespace Core
