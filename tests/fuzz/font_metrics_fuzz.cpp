// Font metric files (".fh"): read against a font image of 256 x 160 pixels, then every
// character's advance, the style rows and the width of the file's own text as 8-bit and UTF-16.
#include <string>

#include "engine/gr/font.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
  if (size > 0x7FFFFFFF) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  CGraphFont font;
  font.width = 256;
  font.frameHeight = 160;
  font.ReadMetrics(text.data(), static_cast<int>(text.size()));
  fuzzsupport::check(font.tableSize == 256 || font.tableSize == 65536, "a table of 256 or 65536 glyphs");
  fuzzsupport::check(font.LineHeight() >= 0, "a line height not negative");
  for (int code : {-1, 0, 32, 33, 65, 255, 256, 300, 65535, 65536}) {
    font.Advance(code);
    font.Left(code);
  }
  for (int style = -2; style < 6; ++style) {
    const int row = font.StyleRow(style);
    fuzzsupport::check(row >= 0 && (font.StyleRows() <= 0 || row < font.StyleRows()), "a style row within the rows");
  }
  grTextWidth(&font, text.c_str(), -1);
  grTextWidth(&font, text.c_str(), 7);
  std::u16string wide;
  for (size_t i = 0; i + 1 < size; i += 2) wide.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  grTextWidthW(&font, wide.c_str(), -1);
  return 0;
}
