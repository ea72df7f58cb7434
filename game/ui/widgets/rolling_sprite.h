#pragma once
// A picture scrolled endlessly through the window, one picture width per period, to the left or
// to the right. A picture narrower than the window repeats across it.
#include "engine/ui/ui_wnd.h"
#include "game/core/util/float_ramp.h"

namespace Core {

class UIRollingSprite : public UIWnd {
public:
  ~UIRollingSprite() override;
  void LoadFromIni(const char* file, const char* section) override;
  int Update(int dt) override;
  int Draw() override;

  // The picture column shown at window column c.
  int SourceColumn(int c) const;

  bool isMoveRight = false;
  CSprite* picture = nullptr;
  cFloatRamp offset;  // 0 to the picture width over the period, again and again
};

}  // namespace Core
