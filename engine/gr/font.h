#pragma once
// Bitmap fonts: a sprite holding the glyphs in style rows, with a metrics file beside it.
#include <vector>

#include "engine/gr/gr_sprite.h"

struct grGlyphPos {
  u16 x = 0, y = 0;
};

struct grGlyphMetrics {
  u16 width = 0;
  u16 leftNegative = 0, left = 0;
  u16 extraNegative = 0, extra = 0;
};

// Style rows in animTime, space width in imageRect[2], line height in imageRect[3].
class CGraphFont : public CSpriteExt {
 public:
  CGraphFont() : positions(256), metrics(256) { kind = kSpriteFont; }
  ~CGraphFont() override = default;

  // Parses metrics text (the .fh format) against the loaded image's size.
  void ReadMetrics(const char* text, int size);
  // Reads the metrics file beside the image; false when it is missing.
  bool LoadMetrics();

  int LineHeight() const { return imageRect[3]; }
  int SpaceWidth() const { return imageRect[2]; }
  int StyleRows() const { return animTime; }
  // The pen advance of one character code.
  int Advance(int code) const;
  int Left(int code) const;
  // The style row a style argument selects.
  int StyleRow(int style) const;

  i32 tableSize = 256;
  i32 glyphCount = 0;
  std::vector<grGlyphPos> positions;
  std::vector<grGlyphMetrics> metrics;
};

CGraphFont* grLoadFont(const char* fileName, const char* alphaFile);
void grReleaseFont(CGraphFont* font);
void grAddRefFont(CGraphFont* font);
int grGetFontHeight(CGraphFont* font);
// maxChars < 0: the whole text.
int grTextWidth(CGraphFont* font, const char* text, int maxChars);
int grTextWidthW(CGraphFont* font, const wchar16* text, int maxChars);
void grDrawText(CGraphFont* font, int x, int y, const char* text, int style, int xalign, int yalign);
void grDrawTextW(u32 mode, CGraphFont* font, int x, int y, const wchar16* text, u32 argb, int style, int xalign,
                 int yalign);
void grDrawTextScaledW(u32 mode, CGraphFont* font, int x, int y, float scaleX, float scaleY, const wchar16* text,
                       u32 argb, int style, int xalign, int yalign);
