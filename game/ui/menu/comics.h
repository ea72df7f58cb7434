#pragma once
// A comics page between levels: a picture and a typing text. After its fade-in the text types;
// once it has reported, the page stays 3,000 ms and fades out, and the flow is told the number.
// A first press finishes the text, a second leaves. Comics 6 has a second picture ("Back7")
// fading in after the first text, with its own text ("Text7").
#include "game/core/util/float_ramp.h"
#include "game/core/util/timer_counter.h"
#include "game/ui/menu/menu_with_fade.h"

namespace Menu {

constexpr const char* kComicsFile = "data/menu/comics.ini";

class UIComics : public Core::UIMenuWithFade {
public:
  static constexpr i32 kStayTime = 3000;
  static constexpr i32 kPage7FadeTime = 1000;

  explicit UIComics(i32 number);

  void LoadFromIni(const char* file, const char* section) override;
  int OnKeyDown(u32 key, u32 data) override;
  int OnMouseMove(u32 buttons, u32 position) override;
  int OnCommand(UIWnd* sender) override;
  int Update(int dt) override;
  void OnFadeInDone() override;
  void OnFadeOutDone() override;

  // The second picture of comics 6 fades in from 0 to 255 over 1,000 ms.
  void StartPage7Fade();

  i32 number;
  bool textComplete = false;
  cTimerCounter stayTimer;
  bool finished = false;
  cFloatRamp page7Fade;

private:
  UIWnd* CurrentText() const;
  void AdvancePage7Fade(int dt);
  void OnPress();
};

// Comics page number (1 to 6), loaded from "Main" of the comics file. Null when memory cannot
// be had.
UIComics* CreateComicsScreen(i32 number);

// The "Fade" child runs back to black; the menu is closing.
void StartMenuFadeOut(Core::UIMenuWithFade& menu);

}  // namespace Menu
