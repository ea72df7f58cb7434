#pragma once
// A black rectangle whose alpha runs between two values; it tells its parent when a run ends.
#include "engine/ui/ui_wnd.h"
#include "game/core/util/float_ramp.h"

namespace Core {

class UIFade : public UIWnd {
public:
  UIFade();

  // Read only from an existing file and a named section; otherwise the constructed values stay.
  void LoadFromIni(const char* file, const char* section) override;
  // (forward, freeze, ignored): a run with the current period.
  int Activate(int forward, int freeze, int unused) override;
  int Update(int dt) override;
  int Draw() override;

  // A run from start to fin (forward) or back over |period| ms; a negative period runs the other
  // way. With freeze the final alpha is drawn after the run.
  void Start(i32 period, bool freeze, bool forward);
  // The alpha drawn now, or -1 when nothing is drawn.
  int DrawnAlpha() const;

  i32 start = 255;
  i32 fin = 0;
  bool isFreeze = false;
  cFloatRamp alpha;
};

}  // namespace Core
