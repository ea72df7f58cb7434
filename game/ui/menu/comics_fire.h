#pragma once
// The flickering fire of the first comics page: every 100 ms a new size (90 % to 110 %) and a new
// brightness (15.3 to 40.8, all four channels), drawn from the presentation generator; drawn
// additively, centred on the widget's position.
#include "engine/ui/ui_wnd.h"
#include "game/core/util/timer_counter.h"

class cRandomLcg;

namespace Menu {

class UIComicsFire : public UIWnd {
public:
  static constexpr i32 kFlickerPeriod = 100;
  static constexpr u32 kDrawMode = 0x1F010204;  // bytes from low to high: 4, 2, 1, 31

  UIComicsFire();

  void LoadFromIni(const char* file, const char* section) override;
  int Update(int dt) override;
  int Draw() override;

  f32 scale = 1.0f;
  f32 intensity = 0.0f;
  cTimerCounter flickerTimer;
  cRandomLcg* random;  // not owned; the presentation generator unless a test hands another
};

}  // namespace Menu
