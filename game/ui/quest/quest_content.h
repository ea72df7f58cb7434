#pragma once
// The base of every quest dialog shown in the quest window: what it draws inside the frame, what
// it draws over it, and the skip of a scripted step on a click, space or Escape.
#include "game/ui/widgets/wnd_mouse_test.h"

namespace QuestGui {

class UIQuestContent : public Core::UIWndWithMouseTest {
public:
  // The left and right buttons, space and Escape skip before the key reaches the focused child.
  int OnKeyDown(u32 key, u32 data) override;

  // Drawn between the quest window's background and its frame: the content as Draw draws it.
  virtual void DrawContent();
  // Drawn after the frame: nothing.
  virtual void DrawOverFrame();
  // The player asked to hurry: nothing.
  virtual void SkipStep();
};

// Whether a key is one that skips a step.
bool IsSkipKey(u32 key);

// The alpha byte for a ramp's value: rounded, clamped to 0..255, NaN as 0.
u8 AlphaByte(f32 value);
// The window's colour with the alpha byte replaced (its children keep theirs).
void SetAlpha(UIWnd* window, f32 alpha);

}  // namespace QuestGui
