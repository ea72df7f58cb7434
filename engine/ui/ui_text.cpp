// UITextStatic: the text wrapped at word boundaries to the window's width and scaled.
#include <cmath>
#include <cstdlib>

#include "engine/gr/font.h"
#include "engine/gr/grprim.h"
#include "engine/sys/ini.h"
#include "engine/ui/ui_sprite.h"

namespace {

// Breaks a text into lines that fit the window's width and draws them with separate horizontal and
// vertical font scales. LoadFromIni reads the scales and the line spacing, WrapLines records each
// line as a start and a length within the text, and Draw copies those ranges out one by one.
float positiveOr1(float v) { return v > 0.0f ? v : 1.0f; }

}  // namespace

void UITextStatic::LoadFromIni(const char* file, const char* section) {
  UIWndSprite::LoadFromIni(file, section);
  xFont = positiveOr1(iniGetFloat(file, section, "xFont", 1.0f));
  yFont = positiveOr1(iniGetFloat(file, section, "yFont", 1.0f));
  spacing = positiveOr1(iniGetFloat(file, section, "spacing", 1.0f));
}

int UITextStatic::WrapLines(int starts[kMaxLines], int lengths[kMaxLines]) const {
  int n = 0, start = 0, lastSpace = -1, i = 0;
  auto emit = [&](int end) {
    starts[n] = start;
    lengths[n] = end - start;
    ++n;
  };
  while (n < kMaxLines) {
    int j = i;
    while (text[j] && text[j] != ' ' && !(text[j] == '<' && text[j + 1] == '>')) ++j;
    float measured = static_cast<float>(grTextWidthW(font, text + start, j - start)) * xFont;
    // A line that measures exactly xs still fits. A word too wide by itself has no earlier space
    // to break at, so it stays whole. If "one two" fits and "one two three" does not, the lines
    // are 0 to 7 and 8 to 13, and the space between is dropped.
    if (std::lround(measured) > xs && lastSpace >= 0) {
      emit(lastSpace);
      start = i = lastSpace + 1;
      lastSpace = -1;
      continue;
    }
    if (!text[j]) {
      emit(j);
      break;
    }
    if (text[j] == '<') {
      emit(j);
      // The two characters of the "<>" mark belong to neither line.
      start = i = j + 2;
      lastSpace = -1;
      continue;
    }
    lastSpace = j;
    i = j + 1;
  }
  return n;
}

int UITextStatic::Draw() {
  if (IsHidden()) return 0;
  DrawStateSprite();
  if (text[0] && font) {
    int starts[kMaxLines], lengths[kMaxLines];
    const int n = WrapLines(starts, lengths);
    const int h = grGetFontHeight(font);
    int top = uiPlace(y, std::abs(ys), n * h, yalign);
    const int ax = uiAnchor(x, xs, xalign);
    const int style = (SelectOffset() + state) % 4;
    // A font height of 20 with spacing 1.5 moves each line down by 30.
    const int step = static_cast<int>(std::lround(static_cast<float>(h) * spacing));
    wchar16 line[kUITextSize];
    for (int k = 0; k < n; ++k) {
      for (int c = 0; c < lengths[k]; ++c) line[c] = text[starts[k] + c];
      line[lengths[k]] = 0;
      grDrawTextScaledW(DrawMode(), font, ax, top, xFont, yFont, line, color, style, xalign, -1);
      top += step;
    }
  }
  DrawChildrenInOrder();
  return 0;
}
