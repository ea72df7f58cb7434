// Fonts: the metrics reader on good and malformed text, text width, style rows and drawing.
#include "tests/sprites/sprite_fixture.h"

namespace sprtest {
namespace {

using plat::gr::SpriteVertex;

// The header gives the line height second and the glyph count third. A glyph line is code, x, y,
// width, or in its long form code, x, y, left offset, width, right space; so 67 advances 2 + 9 + 1
// = 12.
const char* const kExample = "0 20 3\n65 0 0 10\n66 10 0 12\n67 22 0 2 9 1\n";

// A font whose image is w x h, with metrics read from text.
struct ParsedFont {
  CGraphFont font;
  ParsedFont(const std::string& text, int w = 256, int h = 60) {
    // The image size must be set before ReadMetrics, which checks glyph positions against it and
    // works out the style rows from it. No image or device is needed.
    font.width = static_cast<i16>(w);
    font.frameHeight = static_cast<i16>(h);
    font.ReadMetrics(text.data(), static_cast<int>(text.size()));
  }
  // The code must lie inside the table; nothing is checked here.
  int width(int code) const { return font.metrics[static_cast<size_t>(code)].width; }
};

TEST(FontMetrics, ThePartsExample) {
  ParsedFont f(kExample);
  EXPECT_EQ(f.font.LineHeight(), 20);
  EXPECT_EQ(f.font.SpaceWidth(), 10);
  EXPECT_EQ(f.font.glyphCount, 3);
  EXPECT_EQ(f.font.tableSize, 256);
  EXPECT_EQ(f.width('A'), 10);
  EXPECT_EQ(f.width('B'), 12);
  EXPECT_EQ(f.font.positions['B'].x, 10);
  EXPECT_EQ(f.width('C'), 9);
  EXPECT_EQ(f.font.Left('C'), 2);
  EXPECT_EQ(f.font.Advance('C'), 12);
  // 60 image rows divided by a line height of 20.
  EXPECT_EQ(f.font.StyleRows(), 3);
  // A length of -1 measures up to the terminating zero, a positive one that many characters: both
  // letters give 10 + 12, the first alone 10.
  EXPECT_EQ(grTextWidth(&f.font, "AB", -1), 22);
  EXPECT_EQ(grTextWidth(&f.font, "AB", 1), 10);
  EXPECT_EQ(grTextWidth(&f.font, "A B", -1), 32);
  EXPECT_EQ(grTextWidth(nullptr, "AB", -1), 0);
  const wchar16 wide[] = {u'A', 0x4E2D, u'C', 0};
  EXPECT_EQ(grTextWidthW(&f.font, wide, -1), 22);  // the code past the table adds nothing
}

// Each text holds the same three glyphs. The last one has a blank line yet still reads all three
// with a count of 3, so a doubled \n takes nothing from the count, unlike the empty \r\n line
// tested under MalformedLines.
TEST(FontMetrics, LineEndsOfEveryKindReadAlike) {
  for (const char* text : {"0 20 3\n65 0 0 10\n66 10 0 12\n67 22 0 2 9 1",
                           "0 20 3\r\n65 0 0 10\r\n66 10 0 12\r\n67 22 0 2 9 1\r\n",
                           "0 20 3\r65 0 0 10\r66 10 0 12\r67 22 0 2 9 1\r",
                           "0 20 3\n  \t65 0 0 10\n\n66 10 0 12\n\t67 22 0 2 9 1\n"}) {
    ParsedFont f(text);
    EXPECT_EQ(f.width('A'), 10) << text;
    EXPECT_EQ(f.width('B'), 12) << text;
    EXPECT_EQ(f.font.Advance('C'), 12) << text;
  }
}

TEST(FontMetrics, MalformedLines) {
  // Zeros in all three results mean that the glyph was not read or was cleared. The fifth number
  // counts just when something follows it: then 10 becomes the left offset, 7 the width and the
  // advance 17; otherwise 10 is the width. An advance may shrink: -2 + 8 - 1 = 5. At x 250 a width
  // of 10 ends at 260, past the 256 columns.
  struct Case {
    const char* text;
    int code, width, left, advance;
  } cases[] = {
      {"0 20 3\n65 0 0 10\n-5 0 0 4\n66 10 0 12\n", 'B', 0, 0, 0},   // a negative code ends reading
      {"0 20 3\n65 0 0 10\n300 0 0 4\n66 10 0 12\n", 'B', 0, 0, 0},  // a code past the table too
      {"0 20 1\n65 0 0 10 7\n", 'A', 10, 0, 10},                     // five numbers: the short form
      {"0 20 1\n65 0 0 10 7 \n", 'A', 7, 10, 17},                    // something after the fifth
      {"0 20 1\n65 0 0 -2 8 -1\n", 'A', 8, -2, 5},                   // negative offset and advance
      {"0 20 1\n65 - 0 10.75\n", 'A', 10, 0, 10},                    // "-" reads 0, fractions skipped
      {"0 20 1\n65 250 0 10\n", 'A', 0, 0, 0},                       // past the image's right edge
      {"0 20 1\n65 0 -4 10\n", 'A', 0, 0, 0},                        // above the image
      {"0 20 1\r\n\r\n66 10 0 12\r\n", 'B', 0, 0, 0},                // an empty line counts
      {"0 20 2\r\n\r\n66 10 0 12\r\n", 'B', 12, 0, 12},
      {"0 20", 'A', 0, 0, 0},                                        // no glyph count
      {"0 20 9\n65 0 0 99999999999999\n", 'A', 0, 0, 0},             // huge width: cleared
  };
  for (const Case& c : cases) {
    ParsedFont f(c.text);
    EXPECT_EQ(f.width(c.code), c.width) << c.text;
    EXPECT_EQ(f.font.Left(c.code), c.left) << c.text;
    EXPECT_EQ(f.font.Advance(c.code), c.advance) << c.text;
  }
  ParsedFont empty("");
  EXPECT_EQ(empty.font.LineHeight(), 0);
  EXPECT_EQ(empty.font.StyleRows(), 1);
  // Three glyphs gave a table of 256 entries; 300 give one of 65536, which is what makes code 1000
  // readable.
  ParsedFont large("0 16 300\n1000 0 0 5\n");
  EXPECT_EQ(large.font.tableSize, 65536);
  EXPECT_EQ(large.width(1000), 5);
}

TEST(FontMetrics, StyleRowsAndTheRowsTheyChoose) {
  // A glyph placed 5 rows down leaves room for 4 rows in 100, not 5. With up to three rows style 1
  // means the first row, so style 3 takes row 2; with four rows the style is the row itself.
  // Values outside are held to the range: -1 gives row 0, and 9 gives row 3 of four.
  struct Case {
    int imageHeight, lineHeight, largestY;
    int rows;
    int style, row;
  } cases[] = {{60, 20, 0, 3, 1, 0}, {60, 20, 0, 3, 3, 2}, {60, 20, 0, 3, 0, 0}, {60, 20, 0, 3, -1, 0},
               {40, 20, 0, 2, 2, 1}, {40, 20, 0, 2, 1, 0}, {20, 20, 0, 1, 3, 0}, {100, 20, 5, 4, 2, 2},
               {100, 20, 5, 4, 9, 3}};
  for (const Case& c : cases) {
    std::string text = "0 " + std::to_string(c.lineHeight) + " 1\n65 0 " + std::to_string(c.largestY) + " 4\n";
    ParsedFont f(text, 64, c.imageHeight);
    EXPECT_EQ(f.font.StyleRows(), c.rows) << c.imageHeight;
    EXPECT_EQ(f.font.StyleRow(c.style), c.row) << c.imageHeight << " style " << c.style;
  }
}

class FontDraw : public SpriteTest {
protected:
  CGraphFont* font = nullptr;
  void SetUp() override {
    SpriteTest::SetUp();
    // The metrics file has the image's name with the ending .fh and is looked up next to it, so
    // both files must exist before grLoadFont runs.
    std::string image = tga24("f.tga", 256, 60, [](int x, int y) { return static_cast<u32>(x) << 8 | static_cast<u32>(y); });
    text("f.fh", kExample);
    font = grLoadFont(image.c_str(), nullptr);
    grBeginFrame();
  }
  void TearDown() override {
    // The font goes first, while the engine that the base tears down is still running.
    grReleaseFont(font);
    SpriteTest::TearDown();
  }
  // Copies the last n glyph quads in drawing order, so v[4] is the top left corner of the second
  // glyph. The lock takes bytes, hence the stride, and at least n quads must have been written
  // before s.next.
  std::vector<SpriteVertex> quads(int n) {
    void* p = nullptr;
    grVertexStream& s = grSpriteStream;
    s.vertices->lock(static_cast<u32>(s.next - 4 * n) * s.stride, static_cast<u32>(4 * n) * s.stride, &p, 0);
    std::vector<SpriteVertex> v(static_cast<SpriteVertex*>(p), static_cast<SpriteVertex*>(p) + 4 * n);
    s.vertices->unlock();
    return v;
  }
  // Each visible glyph costs one draw call, so differences of this count tell how many were drawn.
  int draws() const { return rec->count("DrawPrimitive"); }
};

TEST_F(FontDraw, CentredTextStartsHalfItsWidthLeft) {
  ASSERT_EQ(grGetFontHeight(font), 20);
  // The last two arguments place the text about the point: -1 starts there, 0 centres, 1 ends
  // there. Half of 22 is 11, so A starts at 89, B at 99, and the text ends at 111, each less the
  // half-pixel shift.
  grDrawText(font, 100, 50, "AB", 0, 0, -1);
  auto v = quads(2);
  EXPECT_FLOAT_EQ(v[0].x, 88.5f);  // starts at 89
  EXPECT_FLOAT_EQ(v[4].x, 98.5f);
  EXPECT_FLOAT_EQ(v[6].x, 110.5f);
  EXPECT_FLOAT_EQ(v[0].y, 49.5f);
  // Ending at 100, 50 means starting at 100 - 22 = 78 and 50 - 20 = 30.
  grDrawText(font, 100, 50, "AB", 0, 1, 1);  // right edge and bottom
  v = quads(2);
  EXPECT_FLOAT_EQ(v[0].x, 77.5f);
  EXPECT_FLOAT_EQ(v[0].y, 29.5f);
  // Centred vertically, half the line height comes off: 50 - 10 = 40.
  grDrawText(font, 100, 50, "AB", 0, 0, 0);
  EXPECT_FLOAT_EQ(quads(2)[0].y, 39.5f);
}

TEST_F(FontDraw, StyleThreeDrawsTheThirdRowOnePixelLower) {
  const grTile& t = font->tiles[0];
  // Style 1 takes the first row and keeps y. The pen is at 10 and the left offset of 2 moves the
  // quad to 12, less the half pixel.
  grDrawText(font, 10, 10, "C", 1, -1, -1);
  auto v = quads(1);
  EXPECT_FLOAT_EQ(v[0].v * 256, t.pageY + 0.0f);
  EXPECT_FLOAT_EQ(v[0].x, 11.5f);  // left offset 2
  // Row 2 starts at 2 x 20 = 40 in the image. The quad's top is at 11 - 0.5, one pixel below that
  // of style 1, where 9.5 would be expected.
  grDrawText(font, 10, 10, "C", 3, -1, -1);
  v = quads(1);
  EXPECT_FLOAT_EQ(v[0].v * 256, t.pageY + 40.0f);
  EXPECT_FLOAT_EQ(v[1].v * 256, t.pageY + 60.0f);
  EXPECT_FLOAT_EQ(v[0].y, 10.5f);
  // The source covers just the 9 columns of the glyph, 22 to 31; left offset and right space move
  // the pen and are not sampled.
  EXPECT_FLOAT_EQ(v[0].u * 256, t.pageX + 22.0f);
  EXPECT_FLOAT_EQ(v[2].u * 256, t.pageX + 31.0f);
}

TEST_F(FontDraw, WideTextSkipsCodesPastTheTableAndSpacesDrawNothing) {
  // 0x0416 lies past the 256-entry table, so it neither draws nor moves the pen.
  const wchar16 text[] = {u'A', 0x0416, u' ', u'B', 0};
  int before = draws();
  grDrawTextW(grModeTinted, font, 0, 0, text, 0xFF00FF00, 0, -1, -1);
  EXPECT_EQ(draws(), before + 2);
  auto v = quads(2);
  EXPECT_FLOAT_EQ(v[4].x, 19.5f);  // A (10), nothing, a space (10)
  EXPECT_EQ(v[4].diffuse, 0xFF00FF00u);
}

TEST_F(FontDraw, ScaledTextIsWiderAndAdvancesFurther) {
  const wchar16 text[] = {u'A', u'C', u'B', 0};
  // The scale applies to offsets and advances as well as to the quads. C starts at 20 + 2 x 2 = 24
  // and is 18 wide, ending at 42; its advance of 12 becomes 24, which puts B at 44.
  grDrawTextScaledW(grModeSprite, font, 0, 0, 2.0f, 1.5f, text, ~0u, 0, -1, -1);
  auto v = quads(3);
  EXPECT_FLOAT_EQ(v[0].x, -0.5f);
  EXPECT_FLOAT_EQ(v[2].x, 19.5f);   // A twice as wide
  EXPECT_FLOAT_EQ(v[1].y, 29.5f);   // 20 x 1.5 high
  EXPECT_FLOAT_EQ(v[4].x, 23.5f);   // pen 20 plus twice the left offset
  EXPECT_FLOAT_EQ(v[6].x, 41.5f);
  EXPECT_FLOAT_EQ(v[8].x, 43.5f);   // pen 20 + 24
  int before = draws();
  // A zero scale in one direction is enough to draw nothing, and a null font is ignored.
  grDrawTextScaledW(grModeSprite, font, 0, 0, 2.0f, 0.0f, text, ~0u, 0, -1, -1);
  grDrawTextScaledW(grModeSprite, nullptr, 0, 0, 1.0f, 1.0f, text, ~0u, 0, -1, -1);
  EXPECT_EQ(draws(), before);
  // The unscaled width is 10 + 12 + 12 = 34, doubled 68. Half of that left of 100 is 66, so
  // alignment must use the scaled width.
  grDrawTextScaledW(grModeSprite, font, 100, 0, 2.0f, 1.0f, text, ~0u, 0, 0, -1);  // centred: 2 x 34 wide
  EXPECT_FLOAT_EQ(quads(3)[0].x, 65.5f);
}

TEST_F(FontDraw, AMissingMetricsFileLeavesAFontWithoutGlyphs) {
  std::string image = tga24("nofh.tga", 32, 16, [](int, int) { return 0xFFFFFFu; });
  CGraphFont* bare = grLoadFont(image.c_str(), nullptr);
  // The image alone is enough for a font object. It comes back usable but empty, and the failure
  // shows as an error that names the expected .fh file.
  ASSERT_TRUE(bare);
  EXPECT_EQ(grGetFontHeight(bare), 0);
  EXPECT_EQ(grTextWidth(bare, "AB", -1), 0);
  ASSERT_FALSE(host->errors.empty());
  EXPECT_NE(host->errors.back().find("nofh.fh"), std::string::npos);
  int before = draws();
  grDrawText(bare, 0, 0, "AB", 0, -1, -1);
  EXPECT_EQ(draws(), before);
  // The metrics stay as read when the device is made again: no line height, no space width.
  ASSERT_EQ(init(1), 0);
  // The page is back after init, so the image was restored while the absent metrics were left
  // alone.
  ASSERT_TRUE(bare->tiles[0].page);
  EXPECT_EQ(grGetFontHeight(bare), 0);
  EXPECT_EQ(grTextWidth(bare, " ", -1), 0);
  grReleaseFont(bare);
  EXPECT_EQ(grLoadFont("", nullptr), nullptr);
  EXPECT_EQ(grGetFontHeight(nullptr), 0);
}

}  // namespace
}  // namespace sprtest
