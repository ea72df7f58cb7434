/*
 * Turns a font recipe into a colour image, an alpha image and a metrics text by rendering
 * characters through FreeType. The characters are all rendered first, because the shared line
 * height and baseline depend on the tallest and deepest of them. Each is then padded into a cell,
 * the cells are given positions, and the styles are painted as bands one below another. The
 * metrics text comes after the layout, since it records the positions the layout writes into the
 * glyphs.
 */
#include "tools/artgen/fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace {

// One glyph's coverage in its cell (cell width x line height) and its metrics.
struct Glyph {
  u32 code = 0;
  int cellWidth = 0;
  // Offset from the pen position to the cell's left edge, with the outline already taken off; it
  // can be negative.
  int left = 0;
  // What remains of the advance after the cell, so that left + cellWidth + extra equals the
  // advance.
  int extra = 0;
  int x = 0, y = 0;
  std::vector<float> fill;     // coverage of the glyph itself
  std::vector<float> outline;  // coverage of the outline around it
};

// A character as FreeType rendered it.
struct Rendered {
  u32 code = 0;
  // top counts pixels from the baseline up to the bitmap's first row; advance is in whole pixels.
  int left = 0, top = 0, advance = 0, width = 0, rows = 0;
  std::vector<u8> bitmap;  // width x rows coverage bytes
};

// Shared by all glyphs of a font; both values include the outline.
struct FaceMetrics {
  int lineHeight = 0;
  int baseline = 0;  // from the cell's top
};

// Renders a character; false when the face has no glyph for it.
bool renderCharacter(FT_Face face, u32 code, Rendered& r) {
  // Index 0 is the face's missing-glyph picture, which FT_Load_Char would otherwise render as if
  // it were the character.
  if (FT_Get_Char_Index(face, code) == 0) return false;
  if (FT_Load_Char(face, code, FT_LOAD_RENDER) != 0) return false;
  // The slot belongs to the face and the next load overwrites it, so the bitmap is copied out.
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  r.code = code;
  r.left = slot->bitmap_left;
  r.top = slot->bitmap_top;
  // Advances are in 1/64 pixel; adding 32 rounds to nearest, so 672 (10.5 pixels) becomes 11.
  r.advance = static_cast<int>((slot->advance.x + 32) >> 6);
  r.width = static_cast<int>(bitmap.width);
  r.rows = static_cast<int>(bitmap.rows);
  for (int row = 0; row < r.rows; ++row) {
    // Rows are pitch bytes apart, which may be more than the width, so they are copied one by one
    // without the padding.
    const unsigned char* src = bitmap.buffer + row * bitmap.pitch;
    r.bitmap.insert(r.bitmap.end(), src, src + r.width);
  }
  return true;
}

// The face's line spacing, grown where a glyph reaches above its ascender or below its
// descender, so that every glyph fits its cell whole.
FaceMetrics metricsOf(FT_Face face, const std::vector<Rendered>& characters, int outline) {
  int ascent = static_cast<int>(face->size->metrics.ascender >> 6);
  // The descender is negative below the baseline. Shifting before negating rounds its depth up:
  // -208 (-3.25 pixels) gives 4.
  int descent = static_cast<int>(-(face->size->metrics.descender >> 6));
  for (const Rendered& r : characters) {
    if (r.width == 0) continue;
    ascent = std::max(ascent, r.top);
    // Rows below the baseline: 12 rows with top 9 give 3. A glyph that floats above the baseline
    // gives a negative number, which the maximum ignores.
    descent = std::max(descent, r.rows - r.top);
  }
  FaceMetrics m;
  // With ascent 12, descent 4, face height 15 and outline 1 this is max(15, 16) + 2 = 18, and the
  // baseline is 13.
  m.lineHeight = std::max(static_cast<int>(face->size->metrics.height >> 6), ascent + descent) + 2 * outline;
  m.baseline = ascent + outline;
  return m;
}

// Gives each pixel the strongest coverage found within the radius. The glyph's own pixels count
// too, so the outline is nowhere weaker than the fill; paint later hides the part under the glyph.
void dilate(Glyph& g, int lineHeight, int radius) {
  g.outline.assign(g.fill.size(), 0.0f);
  // The extra half pixel rounds out the disc: radius 1 gives 2.25 and admits the diagonal
  // neighbours at squared distance 2, radius 2 gives 6.25 and admits (2, 1) but not (2, 2).
  float reach = (radius + 0.5f) * (radius + 0.5f);
  for (int y = 0; y < lineHeight; ++y)
    for (int x = 0; x < g.cellWidth; ++x) {
      float best = 0;
      for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
          int sx = x + dx, sy = y + dy;
          if (dx * dx + dy * dy > reach || sx < 0 || sy < 0 || sx >= g.cellWidth || sy >= lineHeight) continue;
          best = std::max(best, g.fill[static_cast<size_t>(sy) * g.cellWidth + sx]);
        }
      g.outline[static_cast<size_t>(y) * g.cellWidth + x] = best;
    }
}

// The character in its cell (its width plus the outline, the line height) and its metrics.
Glyph glyphOf(const Rendered& r, const FaceMetrics& m, int outline) {
  Glyph g;
  g.code = r.code;
  // The zero cell width makes layout and paint pass over it, while metricsText still lists it.
  if (r.width == 0) {  // a blank glyph: no pixels, only its advance
    g.extra = r.advance;
    return g;
  }
  g.cellWidth = r.width + 2 * outline;
  g.left = r.left - outline;
  // For advance 10, bitmap left 1, width 8 and outline 1, the cell is 10 wide, left is 0 and extra
  // is 0.
  g.extra = r.advance - g.left - g.cellWidth;
  g.fill.assign(static_cast<size_t>(g.cellWidth) * m.lineHeight, 0.0f);
  // metricsOf made the ascent at least r.top and the descent at least the rows below the baseline,
  // so the bitmap stays inside the cell with the outline's margin above and below.
  const int top = m.baseline - r.top;
  for (int row = 0; row < r.rows; ++row)
    for (int col = 0; col < r.width; ++col)
      g.fill[static_cast<size_t>(top + row) * g.cellWidth + outline + col] =
          r.bitmap[static_cast<size_t>(row) * r.width + col] / 255.0f;
  if (outline > 0) dilate(g, m.lineHeight, outline);
  return g;
}

// Places the glyphs: single-style fonts in rows of the given width (one pixel apart), fonts
// with several style rows in one row, so that style row r lies r line heights down.
void layout(std::vector<Glyph>& glyphs, int lineHeight, bool oneRow, int rowWidth, int& width, int& height) {
  int x = 0, y = 0;
  for (Glyph& g : glyphs) {
    if (g.cellWidth == 0) continue;  // blank glyphs stay at (0, 0), inside every image
    // The row width plays no part when all glyphs share one row, which is why recipes with several
    // styles can give 0.
    if (!oneRow && x + g.cellWidth > rowWidth) {
      x = 0;
      y += lineHeight + 1;
    }
    g.x = x;
    g.y = y;
    x += g.cellWidth + 1;
  }
  // Drops the gap after the last glyph: widths 8 and 6 sit at 0 and 9, x ends at 16 and the image
  // is 15 wide. The lower limit of 1 covers a font without visible glyphs.
  width = oneRow ? std::max(x - 1, 1) : rowWidth;
  height = y + lineHeight;
}

struct Atlas {
  int width = 0, height = 0;
  std::vector<u8> rgb, alpha;
};

u8 byteOf(float v) { return static_cast<u8>(std::floor(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f)); }

Atlas paint(const FontRecipe& recipe, const std::vector<Glyph>& glyphs, int lineHeight, int width, int height) {
  Atlas a;
  a.width = width;
  // With several styles, height is one line height, so the bands adjoin exactly at multiples of
  // it.
  a.height = height * static_cast<int>(recipe.styles.size());
  a.rgb.resize(static_cast<size_t>(a.width) * a.height * 3);
  a.alpha.assign(static_cast<size_t>(a.width) * a.height, 0);
  for (size_t s = 0; s < recipe.styles.size(); ++s) {
    const Colour fill = recipe.styles[s];
    const int rowTop = static_cast<int>(s) * lineHeight;
    // Colour everywhere, so that filtering at the glyph edges never pulls in black.
    for (int y = rowTop; y < rowTop + height; ++y)
      for (int x = 0; x < a.width; ++x) {
        u8* p = &a.rgb[(static_cast<size_t>(y) * a.width + x) * 3];
        p[0] = byteOf(fill.r), p[1] = byteOf(fill.g), p[2] = byteOf(fill.b);
      }
    for (const Glyph& g : glyphs)
      for (int cy = 0; cy < lineHeight; ++cy)
        for (int cx = 0; cx < g.cellWidth; ++cx) {
          size_t i = static_cast<size_t>(cy) * g.cellWidth + cx;
          // The outline gets what the glyph leaves uncovered: fill 0.25 over outline 1 gives 0.75
          // of outline, a total of 1 and a colour one quarter fill.
          float fa = g.fill[i], oa = g.outline.empty() ? 0.0f : g.outline[i] * (1.0f - fa);
          float total = fa + oa;
          // Skipping empty pixels avoids dividing by zero below and leaves them with the fill
          // colour and alpha 0.
          if (total <= 0) continue;
          Colour c = mix(recipe.outlineColour, fill, fa / total);
          size_t p = static_cast<size_t>(rowTop + g.y + cy) * a.width + g.x + cx;
          a.rgb[p * 3] = byteOf(c.r), a.rgb[p * 3 + 1] = byteOf(c.g), a.rgb[p * 3 + 2] = byteOf(c.b);
          a.alpha[p] = byteOf(total);
        }
  }
  return a;
}

// Blank glyphs are counted and written too, with position and width 0.
std::string metricsText(const FontRecipe& recipe, const std::vector<Glyph>& glyphs, int lineHeight) {
  std::string text;
  char line[96];
  std::snprintf(line, sizeof line, "%d %d %d\r\n", recipe.pixels, lineHeight, static_cast<int>(glyphs.size()));
  text += line;
  for (const Glyph& g : glyphs) {
    std::snprintf(line, sizeof line, "%u %d %d %d %d %d\r\n", g.code, g.x, g.y, g.left, g.cellWidth, g.extra);
    text += line;
  }
  return text;
}

std::string metricsFileFor(const std::string& image) {
  return std::filesystem::path(image).replace_extension("fh").generic_string();
}

}  // namespace

bool renderFont(const FontRecipe& recipe, const std::string& fontFolder, ArtWriter& out) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return false;
  FT_Face face = nullptr;
  std::string facePath = fontFolder + "/" + recipe.face;
  // A width of 0 tells FreeType to use the height for both. The size is set only once the face is
  // open.
  bool ok = FT_New_Face(library, facePath.c_str(), 0, &face) == 0 && FT_Set_Pixel_Sizes(face, 0, recipe.pixels) == 0;
  if (!ok) std::fprintf(stderr, "artgen: cannot read the font %s\n", facePath.c_str());
  if (ok) {
    std::vector<Rendered> characters;
    for (const auto& [first, last] : recipe.ranges)
      for (u32 code = first; code <= last; ++code) {
        // A fresh object per character is needed because renderCharacter appends to its bitmap.
        Rendered r;
        if (renderCharacter(face, code, r)) characters.push_back(std::move(r));
      }
    const FaceMetrics m = metricsOf(face, characters, recipe.outline);
    std::vector<Glyph> glyphs;
    for (const Rendered& r : characters) glyphs.push_back(glyphOf(r, m, recipe.outline));
    int width = 0, height = 0;
    layout(glyphs, m.lineHeight, recipe.styles.size() > 1, recipe.rowWidth, width, height);
    Atlas atlas = paint(recipe, glyphs, m.lineHeight, width, height);
    out.saveRgb(recipe.file, atlas.width, atlas.height, atlas.rgb);
    out.saveAlpha(alphaFileFor(recipe.file), atlas.width, atlas.height, atlas.alpha);
    out.saveText(metricsFileFor(recipe.file), metricsText(recipe, glyphs, m.lineHeight));
  }
  // Outside the branch above, since a face can be open although setting its size failed; it goes
  // before the library that owns it.
  if (face) FT_Done_Face(face);
  FT_Done_FreeType(library);
  return ok;
}

bool renderSampleFonts(const std::string& fontFolder, ArtWriter& out) {
  // Starts after the space, so code 32 gets no line in the metrics.
  const std::vector<std::pair<u32, u32>> ascii = {{33, 126}};
  const std::vector<std::pair<u32, u32>> latin1 = {{33, 126}, {161, 255}};
  const std::vector<std::pair<u32, u32>> wide = {
      {33, 126}, {161, 383}, {0x400, 0x45F}, {0x2013, 0x2014}, {0x2018, 0x201E}, {0x2022, 0x2022},
      {0x2026, 0x2026}, {0x20AC, 0x20AC}, {0x2122, 0x2122}};
  const Colour white = rgb(255, 255, 255), brown = rgb(48, 28, 12);
  const FontRecipe fonts[] = {
      {"fonts/shop_Font.tga", "DejaVuSans.ttf", 12, 0, brown, {white}, ascii, 256},
      {"fonts/flying_Font.tga", "DejaVuSans-Bold.ttf", 20, 1, brown, {rgb(255, 238, 170)}, ascii, 256},
      {"fonts/menu_Font.tga", "DejaVuSans-Bold.ttf", 16, 1, brown,
       {rgb(150, 146, 138), rgb(250, 242, 222), rgb(255, 214, 90), rgb(255, 168, 64)}, latin1, 0},
      {"fonts/text_Font.tga", "DejaVuSans.ttf", 14, 0, brown, {white}, wide, 512},
      {"fonts/title_Font.tga", "DejaVuSerif-Bold.ttf", 28, 2, brown, {rgb(255, 240, 200), rgb(255, 200, 80)}, ascii,
       0},
  };
  bool ok = true;
  // renderFont stands before the &&, so a failed font does not stop the later ones from being
  // rendered.
  for (const FontRecipe& recipe : fonts) ok = renderFont(recipe, fontFolder, out) && ok;
  return ok;
}
