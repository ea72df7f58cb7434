#pragma once
// A row (centred or from the box's left) or a column (from its top) of the listed windows;
// hidden windows are skipped and take no room.
#include "game/ui/widgets/layout_container.h"

namespace Core {

class UIBoxLayout : public UILayoutContainer {
public:
  void LoadFromIni(const char* file, const char* section) override;
  // The outline with the bounds display on; the listed windows are drawn by their owner.
  int Draw() override;
  void Arrange() override;

  i32 orient = 0;  // 0 row, 1 column
  i32 layout = 0;  // 0 centred row, 1 from the corner
  i32 step = 0;    // gap after each window
};

}  // namespace Core
