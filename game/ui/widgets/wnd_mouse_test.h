#pragma once
// A container that follows the pointer over its children: the child under it becomes active,
// the ones it left return to normal.
#include "engine/ui/ui_wnd.h"

namespace Core {

class UIWndWithMouseTest : public UIWnd {
public:
  int OnMouseMove(u32 buttons, u32 position) override;
  int Draw() override;
};

}  // namespace Core
