// Fonts: loading and sharing, text width and drawing of 8-bit and UTF-16 text.
#include "engine/gr/font.h"

#include <cmath>
#include <cstdio>

#include "engine/gr/blit.h"
#include "engine/gr/gr_host.h"
#include "engine/gr/res_list.h"
#include "engine/gr/sprite_load.h"
#include "engine/sys/path.h"

namespace {

// Shares and loads bitmap fonts, measures text and draws it one glyph at a time through the sprite
// blits. A load first searches the sprite list by file name and raises the count of a font already
// there; otherwise the image is set up and then its metrics are read. Drawing fixes the line's
// start from the alignment, then walks the text with a pen: a glyph is drawn at the pen before the
// pen moves on. Codes below 33 draw nothing and only move it.
CGraphFont* findFont(const char* name, bool* plainSprite) {
  CGraphFont* found = nullptr;
  *plainSprite = false;
  // The walk has no early exit, so the test of found makes the first matching font win.
  grSpriteList().ForEach<CSpriteExt>([&](CSpriteExt* s) {
    if (found || pathCompare(s->name.c_str(), name) != 0) return;
    if (s->kind == kSpriteFont) found = static_cast<CGraphFont*>(s);
    else *plainSprite = true;
  });
  return found;
}

// The sum ends at the terminator even when maxChars is larger. A null font or text measures 0.
template <class Char>
int textWidth(const CGraphFont* font, const Char* text, int maxChars) {
  if (!font || !text) return 0;
  int width = 0;
  for (int i = 0; text[i] && (maxChars < 0 || i < maxChars); ++i) width += font->Advance(static_cast<int>(text[i]));
  return width;
}

// Negative keeps x as the left edge, zero centres on it, positive makes it the right edge. With x
// 100 and width 31 the results are 100, 85 and 69.
int alignX(int x, int width, int xalign) {
  if (xalign == 0) return x - width / 2;
  if (xalign > 0) return x - width;
  return x;
}

int alignY(int y, int height, int yalign) {
  if (yalign == 0) return y - height / 2;
  if (yalign > 0) return y - height;
  return y;
}

// Where char is signed, byte 0xE9 would become -23 and be taken for a blank; through unsigned char
// it is 233.
int codeOf(char c) { return static_cast<unsigned char>(c); }
int codeOf(wchar16 c) { return static_cast<int>(c); }

// Walks the text: glyph(code, source x, source y, width) for each character the font draws, in
// the style's row, then advance(code) for every character.
template <class Char, class Glyph, class Advance>
void walkText(const CGraphFont* font, const Char* text, int style, Glyph glyph, Advance advance) {
  // One set of positions serves all styles: with line height 20, row 2 adds 40 to the glyph's y.
  const int rowY = font->LineHeight() * font->StyleRow(style);
  for (int i = 0; text[i]; ++i) {
    const int code = codeOf(text[i]);
    // ReadMetrics sizes both tables to tableSize, so this bound also guards the two lookups.
    if (code >= 33 && code < font->tableSize) {
      const grGlyphPos& p = font->positions[static_cast<size_t>(code)];
      glyph(code, p.x, p.y + rowY, static_cast<int>(font->metrics[static_cast<size_t>(code)].width));
    }
    advance(code);
  }
}

// The line's top-left pen position: style 3 one pixel lower, then the alignment.
template <class Char>
void placeLine(const CGraphFont* font, const Char* text, int style, int xalign, int yalign, int* x, int* y) {
  if (style == 3) *y += 1;
  *x = alignX(*x, textWidth(font, text, -1), xalign);
  *y = alignY(*y, font->LineHeight(), yalign);
}

}  // namespace

// Width 10, left -1 and extra 2 advance the pen by 11. Since the glyph is drawn at pen + Left,
// extra is the gap after its right edge. A code past the table advances by 0.
int CGraphFont::Advance(int code) const {
  if (code < 33) return SpaceWidth();
  if (code >= tableSize || static_cast<size_t>(code) >= metrics.size()) return 0;
  const grGlyphMetrics& m = metrics[static_cast<size_t>(code)];
  int extra = m.extraNegative ? -m.extra : m.extra;
  return m.width + Left(code) + extra;
}

int CGraphFont::Left(int code) const {
  if (code < 0 || static_cast<size_t>(code) >= metrics.size()) return 0;
  const grGlyphMetrics& m = metrics[static_cast<size_t>(code)];
  return m.leftNegative ? -m.left : m.left;
}

// With two rows, styles 0 and 1 share row 0 and higher ones take row 1. With three, styles 0 and 1
// share row 0, 2 takes row 1 and 3 takes row 2. With four or more the style is the row.
int CGraphFont::StyleRow(int style) const {
  int rows = StyleRows(), row = style;
  if (rows == 1) row = 0;
  else if (rows == 2) row = style > 1 ? 1 : 0;
  else if (rows == 3) row = style >= 1 ? style - 1 : style;
  // Styles past the end use the last row. With no rows this gives -1, which the return turns into
  // 0.
  if (row >= rows) row = rows - 1;
  return row < 0 ? 0 : row;
}

// A successful call must be matched by grReleaseFont. For a font already loaded alphaFile is
// ignored. Missing metrics do not fail the load: the font comes back with empty tables and zero
// line height.
CGraphFont* grLoadFont(const char* fileName, const char* alphaFile) {
  if (!fileName || !*fileName) return nullptr;
  bool plainSprite = false;
  if (CGraphFont* found = findFont(fileName, &plainSprite)) {
    ++found->refCount;
    return found;
  }
  // A plain sprite of this name has no glyph tables and cannot be handed out as a font, so a
  // second object is made.
  if (plainSprite) {
    char line[400];
    std::snprintf(line, sizeof line, "ERROR: %s is loaded as a sprite; loading it again as a font\n", fileName);
    grGetHost().errorLog(line);
  }
  auto* font = new CGraphFont;
  // Must precede LoadMetrics, which needs the colour file's name and the image's size.
  grInitSprite(font, fileName, fileName, alphaFile);
  font->LoadMetrics();
  return font;
}

void grReleaseFont(CGraphFont* font) {
  if (font) grReleaseSprite(font);
}

void grAddRefFont(CGraphFont* font) {
  if (font) ++font->refCount;
}

int grGetFontHeight(CGraphFont* font) { return font ? font->LineHeight() : 0; }

int grTextWidth(CGraphFont* font, const char* text, int maxChars) { return textWidth(font, text, maxChars); }

int grTextWidthW(CGraphFont* font, const wchar16* text, int maxChars) { return textWidth(font, text, maxChars); }

void grDrawText(CGraphFont* font, int x, int y, const char* text, int style, int xalign, int yalign) {
  if (!font || !text) return;
  placeLine(font, text, style, xalign, yalign, &x, &y);
  const int lh = font->LineHeight();
  // Both callbacks share x by reference, so each glyph sees the pen as the previous characters
  // left it.
  walkText(
      font, text, style,
      [&](int code, int sx, int sy, int w) { grDrawSpriteRect(x + font->Left(code), y, w, lh, font, sx, sy, 0); },
      [&](int code) { x += font->Advance(code); });
}

void grDrawTextW(u32 mode, CGraphFont* font, int x, int y, const wchar16* text, u32 argb, int style, int xalign,
                 int yalign) {
  if (!font || !text) return;
  placeLine(font, text, style, xalign, yalign, &x, &y);
  const int lh = font->LineHeight();
  walkText(
      font, text, style,
      [&](int code, int sx, int sy, int w) {
        // Source and destination sizes are equal, so glyphs are tinted but not scaled.
        grDrawSpriteScaledEx(mode, x + font->Left(code), y, w, lh, font, sx, sy, w, lh, argb, 0);
      },
      [&](int code) { x += font->Advance(code); });
}

void grDrawTextScaledW(u32 mode, CGraphFont* font, int x, int y, float scaleX, float scaleY, const wchar16* text,
                       u32 argb, int style, int xalign, int yalign) {
  if (!font || !text || scaleX == 0 || scaleY == 0) return;
  if (style == 3) y += 1;
  const int lh = font->LineHeight();
  const int scaledHeight = static_cast<int>(std::lround(scaleY * static_cast<float>(lh)));
  y = alignY(y, scaledHeight, yalign);
  // The pen stays fractional so that rounding does not build up: two advances of 10 at scale 1.25
  // reach 25, where rounding each step would reach 26.
  float pen = static_cast<float>(x);
  const float width = static_cast<float>(grTextWidthW(font, text, -1));
  if (xalign == 0) pen -= scaleX * width / 2;
  else if (xalign > 0) pen -= scaleX * width;
  walkText(
      font, text, style,
      [&](int code, int sx, int sy, int w) {
        int gx = static_cast<int>(std::lround(pen + scaleX * static_cast<float>(font->Left(code))));
        int gw = static_cast<int>(std::lround(scaleX * static_cast<float>(w)));
        grDrawSpriteScaledEx(mode, gx, y, gw, scaledHeight, font, sx, sy, w, lh, argb, 0);
      },
      [&](int code) { pen += scaleX * static_cast<float>(font->Advance(code)); });
}
