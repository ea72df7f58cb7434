#pragma once
// The win screen after the last comics and the last screen on leaving the program: a picture
// that fades in, stays 5,000 ms and fades out. Then the win screen asks for the final scores and
// the last screen ends the program. Only the last screen can be cut short by a key.
#include "game/core/util/timer_counter.h"
#include "game/ui/menu/menu_with_fade.h"

namespace Menu {

constexpr const char* kWinFile = "data/menu/win.ini";
constexpr const char* kLastFile = "data/menu/last.ini";

class UIShownPicture : public Core::UIMenuWithFade {
public:
  static constexpr i32 kShowTime = 5000;

  UIShownPicture();

  // The window and its "Back".
  void LoadFromIni(const char* file, const char* section) override;
  int Update(int dt) override;
  void OnFadeInDone() override;
  void OnFadeOutDone() override;

  cTimerCounter showTimer;
  bool finished = false;

protected:
  // Called at the update after the fade-out.
  virtual void Leave() = 0;
};

class UIWin : public UIShownPicture {
protected:
  void Leave() override;
};

class UILast : public UIShownPicture {
public:
  // Any key or button while the picture stands starts the fade-out.
  int OnKeyDown(u32 key, u32 data) override;

protected:
  void Leave() override;
};

// Loaded from "Main" of their files; null when memory cannot be had.
UIWin* CreateWinScreen();
UILast* CreateLastScreen();

}  // namespace Menu
