// The font metrics file: numbers and lines of 8-bit text.
#include <cmath>
#include <cstdio>

#include "engine/gr/font.h"
#include "engine/gr/gr_host.h"
#include "engine/sys/file.h"
#include "engine/sys/mem.h"
#include "engine/sys/path.h"

namespace {

// Turns a font's metrics text into its glyph tables, line height, space width and number of style
// rows. The file is looked for beside the colour image with the extension fh. Three header numbers
// come first, then a line per glyph, each read through a cursor that is bounded by an end pointer
// and needs no terminator. A missing file goes through the same parser as empty text, so the
// tables have a valid size either way.
constexpr int kMaxLine = 256;
constexpr long kNumberLimit = 1000000000L;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads decimal numbers from a range of text; past its end a number reads 0.
struct NumberReader {
  const char* p;
  const char* end;

  bool atNumber() const { return p < end && (isDigit(*p) || *p == '-'); }
  // Moves to the next number's start; false when there is none.
  bool seekNumber() {
    while (p < end && !(isDigit(*p) || *p == '-')) ++p;
    return p < end;
  }
  // Any text before a digit or minus is skipped, and a fraction is dropped: 12.75 gives 12.
  // Numbers need a separator, as 10-3 reads as 10 and the rest is passed over.
  int number() {
    if (!seekNumber()) return 0;
    bool negative = *p == '-';
    if (negative) ++p;
    long value = 0;
    for (; p < end && isDigit(*p); ++p)
      if (value < kNumberLimit) value = value * 10 + (*p - '0');
    if (value > kNumberLimit) value = kNumberLimit;
    while (p < end && (isDigit(*p) || *p == '.' || *p == '-')) ++p;
    return static_cast<int>(negative ? -value : value);
  }
  // The next line: after a line end passes it (and one LF), else passes blanks and line ends.
  NumberReader line() {
    if (p < end && (*p == '\r' || *p == '\n')) {
      ++p;
      if (p < end && *p == '\n') ++p;
    } else {
      while (p < end && (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')) ++p;
    }
    // A line longer than kMaxLine is cut, and its remainder is returned by the next call as a line
    // of its own.
    const char* start = p;
    while (p < end && *p != '\r' && *p != '\n' && p - start < kMaxLine) ++p;
    // The result ends with the line, so numbers missing there read 0 instead of being taken from
    // the next line.
    return {start, p};
  }
};

struct GlyphLine {
  int code, x, y, left, width, extra;
};

// The short form 65 10 0 12 gives width 12. The long form 65 10 0 -1 12 2 gives left -1, width 12
// and extra 2.
GlyphLine parseGlyph(NumberReader r) {
  GlyphLine g{};
  g.code = r.number();
  g.x = r.number();
  g.y = r.number();
  int fourth = r.number();
  g.width = fourth;
  if (!r.seekNumber()) return g;
  int fifth = r.number();
  if (r.p >= r.end) return g;  // ends right after the fifth number: the short form
  g.left = fourth;
  g.width = fifth;
  g.extra = r.number();
  return g;
}

// Splits -3 into flag 1 and magnitude 3; Left and Advance join them again.
void signedField(int value, u16* negative, u16* magnitude) {
  *negative = value < 0 ? 1 : 0;
  *magnitude = static_cast<u16>(value < 0 ? -value : value);
}

}  // namespace

void CGraphFont::ReadMetrics(const char* text, int size) {
  NumberReader r{text, text + (text && size > 0 ? size : 0)};
  r.number();  // not used
  int lineHeight = r.number();
  if (lineHeight < 0) lineHeight = 0;
  glyphCount = r.number();
  if (r.p < r.end && *r.p == '\n') ++r.p;
  // More than 256 glyphs make a table for all 16-bit codes; otherwise a code above 255 ends the
  // reading below.
  tableSize = glyphCount <= 256 ? 256 : 65536;
  positions.assign(static_cast<size_t>(tableSize), grGlyphPos{});
  metrics.assign(static_cast<size_t>(tableSize), grGlyphMetrics{});
  int largestY = 0;
  // The end of the text also stops the loop, so a count larger than the file is harmless.
  for (int i = 0; i < glyphCount && r.p < r.end; ++i) {
    GlyphLine g = parseGlyph(r.line());
    if (g.code < 0 || g.code >= tableSize) break;
    if (g.y > largestY) largestY = g.y;
    auto x = static_cast<u16>(g.x), w = static_cast<u16>(g.width);
    // The sum is made in int and cannot wrap. A glyph reaching past the image's right edge gets an
    // empty entry, with no width or advance.
    if (x + w > width || g.y < 0) {
      positions[g.code] = {};
      metrics[g.code] = {};
      continue;
    }
    positions[g.code] = {x, static_cast<u16>(g.y)};
    grGlyphMetrics& m = metrics[g.code];
    m.width = w;
    signedField(g.left, &m.leftNegative, &m.left);
    signedField(g.extra, &m.extraNegative, &m.extra);
  }
  int rowHeight = lineHeight + largestY;
  // Line height 20, largest y 0 and frame height 80 give 4 rows. An image under half a row high
  // gives 0, which StyleRow tolerates.
  animTime = rowHeight > 0 ? static_cast<i32>(std::lround(static_cast<float>(frameHeight) / rowHeight)) : 1;
  imageRect[2] = static_cast<i16>(lineHeight / 2);
  imageRect[3] = static_cast<i16>(lineHeight > 32767 ? 32767 : lineHeight);
}

bool CGraphFont::LoadMetrics() {
  const std::string file = pathWithExt(colourFile.c_str(), "fh");
  u8* buffer = nullptr;
  int size = fileReadAll(file.c_str(), &buffer);
  if (size <= 0 || !buffer) {
    if (buffer) memFree(buffer);
    char line[320];
    std::snprintf(line, sizeof line, "ERROR: font metrics file %s not found\n", file.c_str());
    grGetHost().errorLog(line);
    // Resets the tables to 256 empty entries, so measuring and drawing still have something to
    // index.
    ReadMetrics(nullptr, 0);
    return false;
  }
  ReadMetrics(reinterpret_cast<const char*>(buffer), size);
  // The tables hold copied numbers and no pointer into the buffer.
  memFree(buffer);
  return true;
}
