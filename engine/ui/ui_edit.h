#pragma once
// A one-line text edit: characters inserted at a caret, moved and deleted by the keys.
#include "engine/ui/ui_button.h"

class UIEditIE : public UIWndButtonIE {
public:
  void LoadFromIni(const char* file, const char* section) override;
  int OnKeyDown(u32 key, u32 data) override;
  int OnKeyUp(u32 key, u32 data) override;
  int OnChar(u32 character, u32 data) override;
  int Draw() override;
  void SetValue(float value) override;

  int Length() const;
  // Whether the font draws the character with some width.
  bool HasGlyph(u32 character) const;

  i16 caret = 0;
  i16 maxLength = kUITextSize;
  u32 cursorColor = 0xFFFFFFFF;
};
