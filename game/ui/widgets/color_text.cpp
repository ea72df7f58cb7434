/*
 * Wraps the window text into lines and draws each in the section's colour, with alignment inside
 * the window. The colour and isMul read at load decide the render mode, which TextMode works out
 * again at each draw.
 */
#include "game/ui/widgets/color_text.h"

#include <cstdlib>

#include "engine/gr/font.h"
#include "engine/gr/grprim.h"
#include "engine/sys/ini.h"

namespace Core {

namespace {

constexpr u32 kModeReplace = grMode(30, 1, 3, 4);
constexpr u32 kModeMultiply = grMode(30, 1, 4, 4);

// Only the low byte counts, so 256 reads as 0 and -1 as 255.
u32 channel(const char* file, const char* section, const char* key) {
  return static_cast<u32>(iniGetInt(file, section, key, 0)) & 0xFF;
}

}  // namespace

void UIColorText::LoadFromIni(const char* file, const char* section) {
  UITextStatic::LoadFromIni(file, section);
  color = 0xFF000000u | channel(file, section, "r") << 16 | channel(file, section, "g") << 8 |
          channel(file, section, "b");
  isMul = iniGetInt(file, section, "isMul", 0) != 0;
}

u32 UIColorText::TextMode() const {
  // Both colours mean no recolouring, whatever isMul says, so true black text cannot be asked for
  // this way.
  if (color == 0xFFFFFFFFu || color == 0xFF000000u) return grModeSprite;
  return isMul ? kModeMultiply : kModeReplace;
}

int UIColorText::Draw() {
  if (IsHidden()) return 0;
  int starts[kMaxLines], lengths[kMaxLines];
  const int n = text[0] && font ? WrapLines(starts, lengths) : 0;
  const int h = grGetFontHeight(font);
  // Height left over by the lines: 100 high with three lines of 20 leaves 40, so centred text
  // starts 20 down. Too many lines make it negative, and centred or bottom text then starts above
  // the window.
  const int free = std::abs(ys) - n * h;
  const int top = yalign > 0 ? free : yalign == 0 ? free / 2 : 0;
  const int anchor = xalign > 0 ? std::abs(xs) : xalign == 0 ? std::abs(xs) / 2 : 0;
  const int style = (SelectOffset() + state) % 4;
  const u32 mode = TextMode();
  wchar16 line[kUITextSize];
  for (int i = 0; i < n; ++i) {
    // A wrapped line is a slice of the text with no terminator of its own, so it is copied out
    // first.
    for (int c = 0; c < lengths[i]; ++c) line[c] = text[starts[i] + c];
    line[lengths[i]] = 0;
    grDrawTextScaledW(mode, font, x + anchor, y + top + i * h, xFont, yFont, line, color, style, xalign, -1);
  }
  return UIWnd::Draw();
}

}  // namespace Core
