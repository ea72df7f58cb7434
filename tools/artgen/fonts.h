#pragma once
// Bitmap fonts rendered through FreeType: a font image (one or more style rows), its alpha
// image and its metrics file (".fh": "size lineHeight count", then one line per glyph
// "code x y left width extra", x and y the glyph's top-left in the first style row).
#include <string>
#include <utility>
#include <vector>

#include "engine/sys/types.h"
#include "tools/artgen/art_writer.h"

struct FontRecipe {
  std::string file;  // the font image below the data folder: "fonts/shop_Font.tga"
  std::string face;  // the TrueType file in the font folder
  int pixels = 12;
  int outline = 0;  // pixels of outline around every glyph
  Colour outlineColour;
  std::vector<Colour> styles;                // one colour per style row, the first on top
  std::vector<std::pair<u32, u32>> ranges;   // character codes, both ends included
  int rowWidth = 256;                        // single-style fonts wrap their glyphs at this width
};

// Renders one font; false when the face cannot be read or a file cannot be written.
bool renderFont(const FontRecipe& recipe, const std::string& fontFolder, ArtWriter& out);
// The sample content's fonts.
bool renderSampleFonts(const std::string& fontFolder, ArtWriter& out);
