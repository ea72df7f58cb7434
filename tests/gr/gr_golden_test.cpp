// Golden pixels through the graphics layer on the software device: every mode word, the fill
// rule, lines, specular, the alpha-test edge, multi-tile quads and the debug text.
#include "tests/gr/gr_fixture.h"

namespace grtest {
namespace {

using namespace plat::gr;

class GrSoft : public GrTest {
protected:
  void SetUp() override {
    software = true;
    install();
    ASSERT_EQ(init(), 0);
    grBeginFrame();
  }
};

constexpr u32 kGround = 0xFF404040;

TEST_F(GrSoft, EveryModeWordGivesItsPixel) {
  struct Case {
    u32 mode, diffuse, expect;
  } cases[] = {
      {0x1E010202, 0xFF808080, 0xA06020},  // unchanged
      {0x1E010202, 0x80808080, 0xA06020},  // the vertex colour does not matter
      {0x1E010404, 0xFF808080, 0x604020},  // tinted
      {0x1E010404, 0x80808080, 0x504030},  // tinted and faded
      {0x1E010204, 0x80808080, 0x705030},  // colour unchanged, alpha faded
      {0x1F010202, 0xFF808080, 0xC08040},  // additive by texture alpha
      {0x1F010201, 0x80808080, 0xFFC040},  // additive with factor ONE
      {0x1F010404, 0x80808080, 0x605040},  // additive, tinted and weighted
      {0x1E010303, 0x80808080, 0x606060},  // untextured, vertex colour and alpha
      {0x1E010301, 0x80808080, 0x808080},  // untextured opaque: blending off
      {0x1E010702, 0xFF808080, 0xA0A060},  // stage-0 add: the focused-object highlight
  };
  TestSprite s(4, 4, std::vector<u32>(16, 0x80FF8000));
  for (const Case& c : cases) {
    grFillRect(0, 0, 16, 16, kGround);
    s.draw(c.mode, 4, 4, c.diffuse);
    EXPECT_EQ(px(5, 5), c.expect) << std::hex << c.mode << " " << c.diffuse;
    EXPECT_EQ(px(3, 3), 0x404040u);
    EXPECT_EQ(px(8, 8), 0x404040u);
    EXPECT_EQ(px(7, 7), c.expect);
  }
}

TEST_F(GrSoft, CausticModeAddsTheWrappedSecondTexture) {
  TestSprite s(4, 4, std::vector<u32>(16, 0x80FF8000));
  TestSprite caustic(256, 256, std::vector<u32>(256 * 256, 0xFF102030));
  grFillRect(0, 0, 16, 16, kGround);
  grSetRenderMode(grModeCaustic, &grDualStream);
  auto* v = static_cast<DualVertex*>(grLockVertices(&grDualStream, 4, &s.page, &caustic.page));
  ASSERT_TRUE(v);
  const float l = 3.5f, t = 3.5f, r = 7.5f, b = 7.5f, u1 = 4.0f / 256;
  u32 d = 0x80808080;
  v[0] = {l, t, 0.5f, 0.5f, d, 0, 0, 0, 0, 0};
  v[1] = {l, b, 0.5f, 0.5f, d, 0, 0, u1, 0, 7.0f};
  v[2] = {r, t, 0.5f, 0.5f, d, 0, u1, 0, 5.0f, 0};
  v[3] = {r, b, 0.5f, 0.5f, d, 0, u1, u1, 5.0f, 7.0f};
  grDrawVertices(&grDualStream, 2, kTriangleStrip);
  EXPECT_EQ(px(4, 4), 0x64584Cu);
  EXPECT_EQ(px(7, 7), 0x64584Cu);
  EXPECT_EQ(px(8, 8), 0x404040u);
}

TEST_F(GrSoft, FilledRectanglesFollowTheFillRule) {
  grFillRect(10, 10, 20, 20, 0xFFFFFFFF);
  EXPECT_EQ(countPixels(0, 0, 40, 40), 100);
  EXPECT_EQ(px(10, 10), 0xFFFFFFu);
  EXPECT_EQ(px(19, 19), 0xFFFFFFu);
  grFillRect(20, 10, 30, 20, 0x80FFFFFF);  // adjacent, half transparent: no seam, no overlap
  for (int x = 20; x < 30; ++x) EXPECT_EQ(px(x, 15), 0x808080u);
  EXPECT_EQ(px(19, 15), 0xFFFFFFu);
  grFillRect(50, 50, 40, 40, 0xFF00FF00);  // reversed: drawn without culling
  EXPECT_EQ(countPixels(40, 40, 51, 51), 100);
}

TEST_F(GrSoft, LinesAndOutlines) {
  grDrawLine(2, 2, 10, 2, 0xFFFFFFFF);
  EXPECT_EQ(countPixels(0, 0, 40, 40), 9);  // the last pixel too
  EXPECT_EQ(px(10, 2), 0xFFFFFFu);
  grDrawRect(20, 20, 30, 25, 0x80FF0000);
  int outline = 0;
  for (int y = 18; y < 28; ++y)
    for (int x = 18; x < 32; ++x) {
      u32 p = px(x, y);
      EXPECT_TRUE(p == 0 || p == 0x800000u) << x << "," << y;  // blended once each
      outline += p != 0;
    }
  EXPECT_EQ(outline, 2 * 10 + 2 * 5);
  // A line from inside the viewport to far outside is drawn up to the edge.
  grDrawLine(100, 300, 100000, 300, 0xFF00FF00);
  EXPECT_EQ(px(1023, 300), 0x00FF00u);
}

TEST_F(GrSoft, SpecularBrightensASprite) {
  TestSprite s(2, 2, std::vector<u32>(4, 0xFF405060));
  s.draw(grModeSprite, 0, 0, 0xFFFFFFFF, 0x00300000);
  EXPECT_EQ(px(0, 0), 0x705060u);
  s.draw(grModeSprite, 4, 0, 0xFFFFFFFF, 0x00FFFFFF);
  EXPECT_EQ(px(5, 1), 0xFFFFFFu);
}

TEST_F(GrSoft, AlphaTestDropsFullyTransparentPixels) {
  TestSprite s(3, 1, {0x00FFFFFF, 0x01FFFFFF, 0x02FFFFFF});
  s.draw(0x1F010202, 0, 0);
  EXPECT_EQ(px(0, 0), 0u);
  EXPECT_EQ(px(1, 0), 0u);  // alpha 1 would add 1
  EXPECT_EQ(px(2, 0), 0x020202u);
}

TEST_F(GrSoft, UnscaledBlitIsATexelCopyAndMultiTileQuadsMeetOnTheSeam) {
  const int w = 20, h = 5;
  std::vector<u32> image(w * h);
  for (int i = 0; i < w * h; ++i) image[i] = 0xFF000000u | static_cast<u32>(i * 2654435761u >> 8);
  TestSprite s(12, h, image);  // a page holding both tiles: 12 columns at (0, 0), 8 at (0, 16)
  plat::gr::LockedRect lr;
  s.page.texture->lockRect(&lr, nullptr, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int pxl = x < 12 ? x : x - 12, pyl = x < 12 ? y : 16 + y;
      reinterpret_cast<u32*>(static_cast<char*>(lr.bits) + pyl * lr.pitch)[pxl] = image[y * w + x];
    }
  s.page.texture->unlockRect();
  s.sprite.width = w;
  s.sprite.tiles[0] = {0, 0, 0, 0, 12, static_cast<i16>(h), &s.page};
  s.sprite.tiles[1] = {12, 0, 0, 16, 8, static_cast<i16>(h), &s.page};
  s.draw(grModeSprite, 3, 7);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) EXPECT_EQ(px(3 + x, 7 + y), image[y * w + x] & 0xFFFFFF) << x << "," << y;
  EXPECT_EQ(px(2, 7), 0u);
  EXPECT_EQ(px(23, 7), 0u);
}

TEST_F(GrSoft, PolygonsAsStripsAndIndexedLists) {
  float pos[8] = {1.5f, 1.5f, 9.5f, 1.5f, 1.5f, 9.5f, 9.5f, 9.5f};
  u32 col[4] = {0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000};
  u16 idx[6] = {0, 1, 2, 3, 2, 1};  // both windings
  grDrawPolygon(grModeFill, 4, pos, col, 2, idx);
  EXPECT_EQ(countPixels(0, 0, 20, 20), 64);
  EXPECT_EQ(px(2, 2), 0xFF0000u);
  EXPECT_EQ(px(9, 9), 0xFF0000u);
  for (float& p : pos) p += 20;
  grDrawPolygon(grModeFill, 4, pos, col, 0, nullptr);
  EXPECT_EQ(countPixels(20, 20, 40, 40), 64);
}

TEST_F(GrSoft, ClipRectangleLimitsEveryDraw) {
  grSetClip(nullptr, 5, 5, 5, 50);  // empty: unchanged
  EXPECT_EQ(grViewport().width, 1024u);
  grSetClip(nullptr, -10, 4, 5000, 9);
  EXPECT_EQ(grViewport().x, 0u);
  EXPECT_EQ(grViewport().width, 1024u);
  EXPECT_EQ(grViewport().height, 5u);
  grFillRect(0, 0, 20, 20, 0xFFFFFFFF);
  EXPECT_EQ(countPixels(0, 0, 30, 30), 100);
  grSetClip(nullptr, 0, 0, 1024, 768);
}

TEST_F(GrSoft, DebugTextIsDrawnIntoTheFrame) {
  grDrawDebugText(10, 10, "A", 0x80FF0000);
  // 'A': top row .###., then #...# rows.
  EXPECT_EQ(px(10, 10), 0u);
  EXPECT_EQ(px(11, 10), 0xFF0000u);
  EXPECT_EQ(px(13, 10), 0xFF0000u);
  EXPECT_EQ(px(10, 11), 0xFF0000u);
  EXPECT_EQ(px(14, 13), 0xFF0000u);
  EXPECT_EQ(countPixels(0, 0, 40, 40), 3 + 2 * 6 + 3);
  grFlip();
  // Outside a scene the text is kept for the next frame, which shows it.
  grDrawDebugText(0, 0, "I", 0xFF00FF00);
  grBeginFrame();
  grFlip();
  ASSERT_EQ(host->frameW, 1024);
  EXPECT_EQ(host->lastFrame[1] & 0xFFFFFF, 0x00FF00u);
  EXPECT_EQ(host->lastFrame[1024 * 1 + 2] & 0xFFFFFF, 0x00FF00u);
  grBeginFrame();
}

TEST_F(GrSoft, AnEmptyFrameIsBlack) {
  TestSprite s(4, 4, std::vector<u32>(16, 0xFFFFFFFF));
  s.draw(grModeSprite, 0, 0);
  grFlip();
  grBeginFrame();
  grFlip();
  ASSERT_EQ(host->lastFrame.size(), 1024u * 768u);
  for (u32 p : host->lastFrame) ASSERT_EQ(p & 0xFFFFFF, 0u);
  grBeginFrame();
}

TEST(GrColor, MakeColorClampsEveryChannel) {
  EXPECT_EQ(MakeColor(255, 128, 0, 255), 0xFFFF8000u);
  EXPECT_EQ(MakeColor(300, -5, 12, -1), 0x00FF000Cu);
  EXPECT_EQ(MakeColor(1, 2, 3, 1000), 0xFF010203u);
}

}  // namespace
}  // namespace grtest
