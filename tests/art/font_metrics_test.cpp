// The generated fonts: their metric files, read by the rules of the font loader, name glyphs
// that lie inside the font image, cover every pixel drawn there, and give the style rows and
// character sets each font is made for.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <set>

#include "art/art_files.h"
#include "engine/sys/ini.h"
#include "support/temp_dir.h"
#include "test_paths.h"

namespace {

// One glyph of a metric file, in pixels. A short line fills only width, so its advance equals the
// width; a long line adds the gaps left and extra on both sides.
struct GlyphLine {
  int x = 0, y = 0, width = 0, left = 0, extra = 0;
  int advance() const { return width + left + extra; }
};

// What one metric file yields. linesRead falls short of count when reading stops early, and
// cleared counts the glyphs emptied for reaching past the image's right edge.
struct Metrics {
  int lineHeight = 0;
  int count = 0;
  int tableSize = 0;
  int linesRead = 0;
  int maxY = 0;
  int cleared = 0;
  std::map<int, GlyphLine> glyphs;

  // Rows follow from the height alone: with a line height of 20, an 80 pixel image gives 80 / 20 =
  // 4 rows when maxY is 0, but 80 / 80 = 1 row when its glyph lines go down to maxY 60. The sum
  // lineHeight + maxY must not be zero, which the caller asserts first.
  int styleRows(int imageHeight) const {
    return static_cast<int>(std::lround(imageHeight / static_cast<float>(lineHeight + maxY)));
  }
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Numbers as the loader reads them: from the next digit or '-', then past digits, '.' and '-'.
class Numbers {
 public:
  // Keeps a reference to the text, so the string must outlive this object.
  explicit Numbers(const std::string& text, size_t pos = 0) : text_(text), pos_(pos) {}
  // Gives 0 at the end of the text, so a missing number can't be told from a written zero except
  // through pos(). Fractions are dropped: "12.5" gives 12. A '-' right after digits belongs to the
  // same number, so "3-4" gives 3 and skips the rest.
  int next() {
    while (pos_ < text_.size() && !isDigit(text_[pos_]) && text_[pos_] != '-') ++pos_;
    if (pos_ >= text_.size()) return 0;
    bool negative = text_[pos_] == '-';
    if (negative) ++pos_;
    long value = 0;
    while (pos_ < text_.size() && isDigit(text_[pos_])) value = value * 10 + (text_[pos_++] - '0');
    while (pos_ < text_.size() && (isDigit(text_[pos_]) || text_[pos_] == '.' || text_[pos_] == '-')) ++pos_;
    return static_cast<int>(negative ? -value : value);
  }
  size_t pos() const { return pos_; }
  void setPos(size_t pos) { pos_ = pos; }

 private:
  const std::string& text_;
  size_t pos_;
};

// Leaves pos on the line break that ended the line, and the next call steps over it. From a break
// it takes "\r\n" or a single character, plus one '\n' that follows; from elsewhere it skips
// leading blanks and breaks. A line is cut at 256 characters and its rest comes back as the next
// line.
std::string nextLine(const std::string& text, size_t& pos) {
  if (pos < text.size() && (text[pos] == '\r' || text[pos] == '\n')) {
    ++pos;
    if (pos < text.size() && text[pos] == '\n') ++pos;
  } else {
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\r' || text[pos] == '\n')) ++pos;
  }
  std::string line;
  while (pos < text.size() && text[pos] != '\r' && text[pos] != '\n' && line.size() < 256) line += text[pos++];
  return line;
}

// Reads three header numbers, the first of them unused, then up to count glyph lines. A code that
// occurs twice keeps its last line.
Metrics readMetrics(const std::string& text, int imageWidth) {
  Metrics m;
  Numbers header(text);
  header.next();
  m.lineHeight = header.next();
  m.count = header.next();
  m.tableSize = m.count <= 256 ? 256 : 65536;
  size_t pos = header.pos();
  // The header numbers end right on the line break. Only '\n' is skipped here; a '\r' is left for
  // nextLine, which takes it together with its '\n'.
  if (pos < text.size() && text[pos] == '\n') ++pos;
  for (int i = 0; i < m.count; ++i) {
    const std::string line = nextLine(text, pos);
    Numbers n(line);
    int code = n.next();
    // A code outside the table ends the whole reading, not just this line, so linesRead stays
    // below count.
    if (code < 0 || code >= m.tableSize) break;
    GlyphLine g;
    g.x = n.next();
    g.y = n.next();
    int fourth = n.next(), fifth = n.next();
    // The form of a line is known only after the fifth number. In "67 22 0 2 9 1" text remains, so
    // 2, 9 and 1 are left, width and extra. In "68 40 0 7 3" nothing remains, so 7 is the width
    // and 3 is ignored.
    if (n.pos() < line.size()) {
      g.left = fourth;
      g.width = fifth;
      g.extra = n.next();
    } else {
      g.width = fourth;
    }
    ++m.linesRead;
    // Taken before the clearing below, so even an emptied glyph counts towards maxY.
    m.maxY = std::max(m.maxY, g.y);
    // The casts to u16 turn a negative x into a large one, -1 into 65535, so it fails the same
    // test as a glyph too far right. The glyph stays in the map with all its values zero.
    if (static_cast<unsigned>(static_cast<u16>(g.x)) + static_cast<u16>(g.width) > static_cast<unsigned>(imageWidth)) {
      g = GlyphLine{};
      ++m.cleared;
    }
    m.glyphs[code] = g;
  }
  return m;
}

TEST(FontMetricsReader, ReadsShortAndLongGlyphLines) {
  // Both line ends are tried because they take different paths after the header: '\n' is skipped
  // in readMetrics, "\r\n" in nextLine.
  for (const char* eol : {"\n", "\r\n"}) {
    std::string text = std::string("0 20 4") + eol + "65 0 0 10" + eol + "66 10 0 12" + eol + "67 22 0 2 9 1" + eol +
                       "68 40 0 7 3" + eol;
    Metrics m = readMetrics(text, 256);
    EXPECT_EQ(m.lineHeight, 20);
    ASSERT_EQ(m.linesRead, 4);
    EXPECT_EQ(m.glyphs[65].width, 10);
    EXPECT_EQ(m.glyphs[66].width, 12);
    EXPECT_EQ(m.glyphs[67].left, 2);
    EXPECT_EQ(m.glyphs[67].width, 9);
    EXPECT_EQ(m.glyphs[67].advance(), 12);
    EXPECT_EQ(m.glyphs[68].width, 7);  // ends after its fifth number: the short form
  }
  // 250 + 10 = 260 exceeds the width of 256, so the glyph is cleared.
  Metrics clipped = readMetrics("0 20 1\n65 250 0 10\n", 256);
  EXPECT_EQ(clipped.cleared, 1);
}

// What a font must turn out to be; tableSize is 65536 only for a file that lists more than 256
// glyphs.
struct FontCase {
  const char* name;
  int styles;
  int tableSize;
  std::vector<int> extraCodes;  // beyond the printable ASCII every font has
};

const FontCase kFonts[] = {
    {"shop_Font", 1, 256, {}},
    {"flying_Font", 1, 256, {}},
    {"menu_Font", 4, 256, {0xC4, 0xE9, 0xF6}},
    {"text_Font", 1, 65536, {0xE9, 0x141, 0x416, 0x2014, 0x20AC}},
    {"title_Font", 2, 256, {}},
};

// Runs the tool once for the whole suite, since its output is only read by the tests. The folder
// and exit code are static for that reason, and SetUp stops each test before it looks for files
// that a failed run may not have written.
class GeneratedFonts : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new testsupport::TempDir();
    exitCode_ = arttest::runArtgen(folder_->path());
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }
  void SetUp() override { ASSERT_EQ(exitCode_, 0); }

  static testsupport::TempDir* folder_;
  static int exitCode_;
};

testsupport::TempDir* GeneratedFonts::folder_ = nullptr;
// Not zero, so the tests fail unless a run has really set it.
int GeneratedFonts::exitCode_ = -1;

TEST_F(GeneratedFonts, MetricsNameTheGlyphsDrawnInTheImage) {
  for (const FontCase& font : kFonts) {
    SCOPED_TRACE(font.name);
    const std::string image = folder_->file(std::string("fonts/") + font.name + ".tga");
    auto colour = arttest::decodeImage(image);
    auto alpha = arttest::decodeImage(arttest::alphaPathOf(image));
    ASSERT_TRUE(colour && alpha);
    const int w = colour->GetWidth(), h = colour->GetHeight();
    const Metrics m = readMetrics(testsupport::readFile(folder_->file(std::string("fonts/") + font.name + ".fh")), w);

    // Must stop the test here, as styleRows divides by a sum that includes this value.
    ASSERT_GT(m.lineHeight, 0);
    EXPECT_EQ(m.linesRead, m.count);
    EXPECT_EQ(m.cleared, 0);
    EXPECT_EQ(m.tableSize, font.tableSize);
    EXPECT_EQ(m.styleRows(h), font.styles);
    // A font with several styles repeats a single band of glyphs, one per style: 4 styles of 20
    // pixels make 80. A font with one style may spread its glyphs over several lines, so its
    // height is the last line's y plus one line.
    EXPECT_EQ(h, font.styles > 1 ? font.styles * m.lineHeight : m.maxY + m.lineHeight);

    std::vector<int> codes = font.extraCodes;
    // Starts after the space, code 32, because the checks below demand a width above zero.
    for (int c = 33; c <= 126; ++c) codes.push_back(c);
    for (int c : codes) {
      ASSERT_TRUE(m.glyphs.count(c)) << "code " << c;
      EXPECT_GT(m.glyphs.at(c).width, 0) << "code " << c;
      EXPECT_GT(m.glyphs.at(c).advance(), 0) << "code " << c;
    }
    EXPECT_GT(m.glyphs.at('W').advance(), m.glyphs.at('i').advance());

    // Every glyph rectangle of every style row holds ink, and nothing is drawn outside them.
    const std::vector<unsigned> pixels = arttest::argbPixels(*colour, alpha.get());
    std::vector<bool> inside(pixels.size(), false);
    for (const auto& [code, g] : m.glyphs) {
      for (int row = 0; row < font.styles; ++row) {
        unsigned ink = 0;
        for (int y = g.y + row * m.lineHeight; y < g.y + (row + 1) * m.lineHeight; ++y)
          for (int x = g.x; x < g.x + g.width; ++x) {
            inside[static_cast<size_t>(y) * w + x] = true;
            // The top byte of a pixel is its alpha, so the sum is zero only when the whole
            // rectangle is transparent.
            ink += pixels[static_cast<size_t>(y) * w + x] >> 24;
          }
        // A glyph without width has no pixels to hold ink.
        if (g.width > 0) {
          EXPECT_GT(ink, 0u) << "code " << code << " row " << row;
        }
      }
    }
    int stray = 0;
    for (size_t i = 0; i < pixels.size(); ++i)
      if (!inside[i] && (pixels[i] >> 24) != 0) ++stray;
    EXPECT_EQ(stray, 0);
  }
}

TEST_F(GeneratedFonts, StyleRowsDifferInColour) {
  for (const FontCase& font : kFonts) {
    if (font.styles < 2) continue;
    SCOPED_TRACE(font.name);
    const std::string image = folder_->file(std::string("fonts/") + font.name + ".tga");
    auto colour = arttest::decodeImage(image);
    auto alpha = arttest::decodeImage(arttest::alphaPathOf(image));
    ASSERT_TRUE(colour && alpha);
    const int w = colour->GetWidth();
    const Metrics m = readMetrics(testsupport::readFile(folder_->file(std::string("fonts/") + font.name + ".fh")), w);
    const std::vector<unsigned> pixels = arttest::argbPixels(*colour, alpha.get());
    // The rectangle of "H" in each style row.
    const GlyphLine& g = m.glyphs.at('H');
    // Equal rectangles fall together in the set, so its size reaches the number of styles only if
    // every row differs from every other.
    std::set<std::vector<unsigned>> colours;
    for (int row = 0; row < font.styles; ++row) {
      std::vector<unsigned> rect;
      for (int y = g.y + row * m.lineHeight; y < g.y + (row + 1) * m.lineHeight; ++y)
        for (int x = g.x; x < g.x + g.width; ++x) rect.push_back(pixels[static_cast<size_t>(y) * w + x]);
      colours.insert(rect);
    }
    EXPECT_EQ(colours.size(), static_cast<size_t>(font.styles));
  }
}

}  // namespace

namespace {

// fonts.ini, read as the start-up reads it, names fonts that the tool generates.
TEST_F(GeneratedFonts, FontListNamesGeneratedFonts) {
  const std::string list = std::string(HV_CONTENT_DIR) + "/fonts/fonts.ini";
  char names[4096] = {};
  iniGetSections(list.c_str(), names, sizeof names);
  std::set<std::string> sections;
  // The names lie one after another, each ended by a zero byte, and an empty name ends the list.
  for (const char* s = names; *s; s += std::strlen(s) + 1) sections.insert(s);
  EXPECT_TRUE(sections.count("FlyingFont"));
  EXPECT_EQ(sections.size(), std::size(kFonts));
  std::set<std::string> images;
  for (const std::string& section : sections) {
    SCOPED_TRACE(section);
    // The empty default makes a section without a name fail the "data/" test below.
    const std::string image = iniGetString(list.c_str(), section.c_str(), "name", "");
    EXPECT_EQ(iniGetInt(list.c_str(), section.c_str(), "font", 0), 1);
    ASSERT_TRUE(image.starts_with("data/"));
    if (section != "FlyingFont") {
      EXPECT_EQ(section, image);  // a window loading the file finds the font by that name
    }
    // Drops the five characters of "data/", so "data/fonts/shop_Font.tga" is sought as
    // "fonts/shop_Font.tga" in the output folder; the metric file replaces the last three letters
    // with "fh".
    const std::string generated = folder_->file(image.substr(5));
    EXPECT_TRUE(testsupport::fileExistsOnDisk(generated));
    EXPECT_TRUE(testsupport::fileExistsOnDisk(generated.substr(0, generated.size() - 3) + "fh"));
    images.insert(image);
  }
  // Fails if two sections name the same image.
  EXPECT_EQ(images.size(), sections.size());
  EXPECT_TRUE(images.count("data/fonts/shop_Font.tga"));
  iniFreeAll();
}

}  // namespace
