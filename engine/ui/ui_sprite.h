#pragma once
// A window showing its state sprite, placed and sized inside its rectangle, and its text.
#include "engine/ui/ui_wnd.h"

class UIWndSprite : public UIWnd {
public:
  void LoadFromIni(const char* file, const char* section) override;
  int OnKeyDown(u32 key, u32 data) override;
  int OnKeyUp(u32 key, u32 data) override;
  int Draw() override;

  // Whether a left button or Enter at this key data is a press of this window.
  bool IsPressKey(u32 key, u32 data);

  i16 xsSpr = 0, ysSpr = 0;  // drawn size; 0 = the sprite's own
  i8 xalignSpr = -1, yalignSpr = -1;

protected:
  void DrawAlignedSprite();
  void DrawChildrenInOrder();
};

// Word-wrapped, scaled text over the state sprite.
class UITextStatic : public UIWndSprite {
public:
  void LoadFromIni(const char* file, const char* section) override;
  int Draw() override;

  static constexpr int kMaxLines = 32;
  // Splits the text into lines of at most xs pixels at scale xFont; returns the count.
  int WrapLines(int starts[kMaxLines], int lengths[kMaxLines]) const;

  float xFont = 1.0f, yFont = 1.0f, spacing = 1.0f;
};
