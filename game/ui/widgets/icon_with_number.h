#pragma once
// A picture with a number (the window text) right-aligned at an anchor offset from its centre.
#include "engine/ui/ui_sprite.h"

namespace Core {

class UIIconWithNumber : public UIWndSprite {
public:
  void LoadFromIni(const char* file, const char* section) override;
  int OnMouseMove(u32 buttons, u32 position) override;
  int Draw() override;

  i32 numberX = 0;
  i32 numberY = 0;
};

}  // namespace Core
