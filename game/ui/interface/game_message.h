#pragma once
// The message line: its one child "Start" fades in and out until the level starts.
#include "engine/ui/ui_wnd.h"
#include "game/core/util/curve_timer.h"

namespace Interface {

class UIGameMessage : public UIWnd {
public:
  static constexpr i32 kFadeMs = 1000;
  static constexpr i32 kPauseMs = 500;

  UIGameMessage();

  // The window, its "Start" child placed at it, the name "Message", the focus on "Start" and
  // the endless pulse started.
  void LoadFromIni(const char* file, const char* section) override;
  int Update(int dt) override;
  // The pulse's alpha on the line and its children.
  int Draw() override;

  // The alpha the pulse gives now.
  i32 PulseAlpha() const;

  cCurveTimer messagePulse;
};

}  // namespace Interface
