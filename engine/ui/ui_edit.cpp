// UIEditIE: caret keys, insertion within the length limit, the blinking caret.
#include "engine/ui/ui_edit.h"

#include <cmath>

#include "engine/gr/font.h"
#include "engine/gr/grprim.h"
#include "engine/sys/ini.h"

void UIEditIE::LoadFromIni(const char* file, const char* section) {
  UIWndButtonIE::LoadFromIni(file, section);
  u32 r = static_cast<u32>(iniGetInt(file, section, "CursorR", 255)) & 0xFF;
  u32 g = static_cast<u32>(iniGetInt(file, section, "CursorG", 255)) & 0xFF;
  u32 b = static_cast<u32>(iniGetInt(file, section, "CursorB", 255)) & 0xFF;
  u32 a = static_cast<u32>(iniGetInt(file, section, "CursorA", 255)) & 0xFF;
  // Packed as alpha, red, green, blue from the top byte down: opaque red is 0xFFFF0000.
  cursorColor = (a << 24) | (r << 16) | (g << 8) | b;
  int size = iniGetInt(file, section, "strsize", 0);
  // The limit includes the terminator: OnChar stops at maxLength - 1, so strsize 9 allows 8
  // characters. Sizes out of range fall back to kUITextSize.
  maxLength = static_cast<i16>(size < 1 || size > kUITextSize ? kUITextSize : size);
  if (caret > Length()) caret = static_cast<i16>(Length());
}

// The bound keeps the scan inside the buffer even without a terminator.
int UIEditIE::Length() const {
  int n = 0;
  while (n < kUITextSize - 1 && text[n]) ++n;
  return n;
}

bool UIEditIE::HasGlyph(u32 character) const {
  // Control characters such as backspace also arrive as typed characters; OnKeyDown handles those
  // keys, so they must not be inserted.
  if (!font || character < 32) return false;
  wchar16 one[2] = {static_cast<wchar16>(character), 0};
  return character <= 0xFFFF && grTextWidthW(font, one, 1) > 0;
}

// Returns 1 when the caret or the text changed, and 0 when the key had nothing to do.
int UIEditIE::OnKeyDown(u32 key, u32) {
  const int n = Length();
  if (caret > n) caret = static_cast<i16>(n);  // the text was set shorter since the caret moved
  switch (key) {
    case kUIKeyLeft:
      if (caret <= 0) return 0;
      --caret;
      return 1;
    case kUIKeyRight:
      if (caret >= n) return 0;
      ++caret;
      return 1;
    case kUIKeyBack:
      if (caret <= 0) return 0;
      // The last step copies the terminator down. With "abc" and the caret at 2, this leaves "ac"
      // and the caret at 1.
      for (int i = caret - 1; i < n; ++i) text[i] = text[i + 1];
      --caret;
      return 1;
    case kUIKeyDelete:
      if (caret >= n) return 0;
      for (int i = caret; i < n; ++i) text[i] = text[i + 1];
      return 1;
    case kUIKeyHome:
      if (caret == 0) return 0;
      caret = 0;
      return 1;
    case kUIKeyEnd:
      if (caret == n) return 0;
      caret = static_cast<i16>(n);
      return 1;
    default:
      return 0;
  }
}

int UIEditIE::OnChar(u32 character, u32) {
  const int n = Length();
  if (!HasGlyph(character) || n >= maxLength - 1) return 0;
  if (caret > n) caret = static_cast<i16>(n);
  // Runs from the end down so that no character is overwritten before it is moved; starting at n
  // takes the terminator along. The length test above guarantees room for it.
  for (int i = n; i >= caret; --i) text[i + 1] = text[i];
  text[caret] = static_cast<wchar16>(character);
  if (grTextWidthW(font, text, -1) < xs) {
    ++caret;
    return 1;
  }
  return 0;
}

int UIEditIE::OnKeyUp(u32 key, u32 data) {
  if (editFlag) return EditModeKey(key, data);
  if (key == kUIKeyEnter) return OnCommand(this);
  return 0;
}

// The value of an edit is its caret position, rounded and held between 0 and the text length; the
// text is untouched.
void UIEditIE::SetValue(float value) {
  long v = std::lround(value);
  if (v > kUITextSize) v = kUITextSize;
  if (v > Length()) v = Length();
  if (v < 0) v = 0;
  caret = static_cast<i16>(v);
}

int UIEditIE::Draw() {
  if (IsHidden()) return 0;
  UIWndButtonIE::Draw();
  // Bit 9 of the time makes the caret show for 512 ms and vanish for 512 ms.
  if ((state == kUIActive || state == kUIPress) && (time & 512)) {
    const int h = grGetFontHeight(font);
    int cx = x + grTextWidthW(font, text, caret);
    // Centred text starts half the free width in: at xs 200 and a text 80 wide, the caret moves 60
    // right.
    if (xalign == 0) cx += (xs - grTextWidthW(font, text, -1)) / 2;
    grFillRect(cx, y + (ys - h) / 2, cx + 3, y + (ys + h) / 2, cursorColor);
  }
  return 0;
}
