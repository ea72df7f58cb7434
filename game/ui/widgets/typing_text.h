#pragma once
// Text revealed one character per period after a reset; once the whole text has stood for the
// timeout, the parent is told.
#include "engine/ui/ui_sprite.h"
#include "game/core/util/timer_counter.h"

namespace Core {

class UITypingText : public UITextStatic {
public:
  UITypingText();

  void LoadFromIni(const char* file, const char* section) override;
  // Shows the whole text (the arguments are ignored).
  int Activate(int a, int b, int c) override;
  int Update(int dt) override;
  int Draw() override;
  // Starts (or restarts) the typing from the character reached so far, and shows the window.
  void Reset() override;

  // The whole loaded text at once; typing stops at the next character step.
  void ShowAll();

  wchar16 fullText[kUITextSize] = {};
  i32 fullLength = 0;
  u32 index = 0;  // characters typed so far
  cTimerCounter charTimer;
  cTimerCounter timeoutTimer;

private:
  // The next character on a character step; false when the text is complete.
  bool TypeNext();
};

}  // namespace Core
