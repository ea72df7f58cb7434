// Pixel rules of the software device: fill rule, texel mapping, lines, clipping.
#include <gtest/gtest.h>

#include <limits>

#include "tests/gr/soft_fixture.h"

namespace grtest {
namespace {

// The rect's edges lie at 9.5 and 19.5, between pixel centres, so 10 columns by 10 rows are
// filled: 10 to 19 are in, 9 and 20 are out.
TEST(SoftRaster, FilledRectCoversExactlyItsPixels) {
  SoftFixture f;
  f.stateDefaults();
  f.mode(kTopSelectArg2, kTopSelectArg2, false);
  f.rect(10, 10, 20, 20, 0xFFFFFFFF);
  EXPECT_EQ(f.countNonBlack(), 100);
  EXPECT_EQ(f.px(10, 10), 0xFFFFFFu);
  EXPECT_EQ(f.px(19, 19), 0xFFFFFFu);
  EXPECT_EQ(f.px(20, 19), 0u);
  EXPECT_EQ(f.px(9, 10), 0u);
  EXPECT_EQ(f.px(19, 20), 0u);
}

TEST(SoftRaster, AdjacentQuadsAndTrianglesNeitherGapNorOverlap) {
  SoftFixture f;
  f.stateDefaults();
  f.mode(kTopSelectArg2, kTopSelectArg2, true, kBlendOne, kBlendOne);  // additive: overlap shows as 0x80
  std::uint32_t c = 0xFF404040;
  f.rect(2, 2, 9, 12, c);
  f.rect(9, 2, 15, 12, c);
  // A fan of sheared triangles sharing edges with odd slopes.
  f.draw(kTriangleList,
         std::vector<SpriteVertex>{sv(3.3f, 14.2f, c), sv(27.7f, 15.9f, c), sv(11.1f, 29.6f, c),
                                   sv(27.7f, 15.9f, c), sv(29.9f, 30.4f, c), sv(11.1f, 29.6f, c)},
         2, kFvfSprite);
  // Zero is legal here because the ground is part of the frame. The next loop rules out gaps
  // inside the two rects, including the seam at x = 9.
  for (std::uint32_t p : f.pixels()) EXPECT_TRUE(p == 0 || p == 0x404040u) << std::hex << p;
  for (int y = 2; y < 12; ++y)
    for (int x = 2; x < 15; ++x) EXPECT_EQ(f.px(x, y), 0x404040u) << x << "," << y;
}

TEST(SoftRaster, BothWindingsAreDrawn) {
  SoftFixture f;
  f.stateDefaults();
  f.mode(kTopSelectArg2, kTopSelectArg2, false);
  // With y pointing down, the first triangle runs clockwise and the second anticlockwise.
  f.draw(kTriangleList, std::vector<SpriteVertex>{sv(1, 1), sv(10, 1), sv(1, 10), sv(20, 20), sv(20, 30), sv(30, 20)},
         2, kFvfSprite);
  EXPECT_EQ(f.px(3, 3), 0xFFFFFFu);
  EXPECT_EQ(f.px(22, 22), 0xFFFFFFu);
}

// Neighbouring texels differ, so a blit that is off by one texel shows. Texel (2, 1) has red 74 +
// 11 = 0x55, green 10 + 71 = 0x51 and blue 2 ^ 1 = 3. Alpha is 255, so source-alpha blending
// leaves the colour unchanged.
std::vector<std::uint32_t> gradientTexels(int w, int h) {
  std::vector<std::uint32_t> t;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      t.push_back(0xFF000000u | static_cast<std::uint32_t>((x * 37 + y * 11) & 0xFF) << 16 |
                  static_cast<std::uint32_t>((x * 5 + y * 71) & 0xFF) << 8 | static_cast<std::uint32_t>(x ^ y));
  return t;
}

// Eight pixels span eight texels, so pixel 5 samples u = 2.5 / tw, the centre of texel 2, where
// the linear filter returns that texel alone. With tw = 13 the coordinates are not exact in
// binary, yet the copy must be.
TEST(SoftRaster, UnscaledBlitCopiesTexelsOneToOne) {
  for (int tw : {16, 13}) {  // power of two and not
    SoftFixture f;
    f.stateDefaults();
    f.mode(kTopModulate, kTopModulate, true);
    auto texels = gradientTexels(tw, 12);
    auto tex = f.texture(tw, 12, texels);
    f.dev->setTexture(0, tex.get());
    // Source texels 2..9 x 1..8 at pixel 5, 7.
    float u0 = 2.0f / tw, u1 = 10.0f / tw, v0 = 1.0f / 12, v1 = 9.0f / 12;
    f.strip({sv(4.5f, 6.5f, 0xFFFFFFFF, u0, v0), sv(4.5f, 14.5f, 0xFFFFFFFF, u0, v1),
             sv(12.5f, 6.5f, 0xFFFFFFFF, u1, v0), sv(12.5f, 14.5f, 0xFFFFFFFF, u1, v1)});
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        EXPECT_EQ(f.px(5 + x, 7 + y), texels[(1 + y) * tw + 2 + x] & 0xFFFFFF) << tw << ": " << x << "," << y;
    EXPECT_EQ(f.px(4, 7), 0u);
    EXPECT_EQ(f.px(13, 7), 0u);
  }
}

// In texel units the samples are 0.25, 0.75, 1.25 and 1.75, with texel centres at 0.5 and 1.5.
// Pixel 2 is 0.75 past the first centre, and 0.75 * 255 = 191 = 0xBF. Wrapping instead of clamping
// would mix the other texel into pixels 0 and 3.
TEST(SoftRaster, BilinearBetweenTexelCentresAndClampAtTheEdge) {
  SoftFixture f;
  f.stateDefaults();
  f.mode(kTopSelectArg1, kTopSelectArg1, false);
  auto tex = f.texture(2, 1, {0xFF000000, 0xFFFF00FF});
  f.dev->setTexture(0, tex.get());
  // Four pixels over two texels: centres at u = 1/8, 3/8, 5/8, 7/8.
  f.strip({sv(-0.5f, -0.5f, 0xFFFFFFFF, 0, 0), sv(-0.5f, 0.5f, 0xFFFFFFFF, 0, 1), sv(3.5f, -0.5f, 0xFFFFFFFF, 1, 0),
           sv(3.5f, 0.5f, 0xFFFFFFFF, 1, 1)});
  EXPECT_EQ(f.px(0, 0), 0u);           // clamped: all texel 0
  EXPECT_EQ(f.px(1, 0), 0x400040u);    // a quarter of the way
  EXPECT_EQ(f.px(2, 0), 0xBF00BFu);
  EXPECT_EQ(f.px(3, 0), 0xFF00FFu);
}

TEST(SoftRaster, LineStripDrawsItsLastPixelOnce) {
  SoftFixture f;
  f.stateDefaults();
  f.mode(kTopSelectArg2, kTopSelectArg2, true, kBlendOne, kBlendOne);
  std::uint32_t c = 0xFF202020;
  f.draw(kLineStrip, std::vector<SpriteVertex>{sv(2, 2, c), sv(10, 2, c), sv(10, 8, c)}, 2, kFvfSprite);
  int n = 0;
  for (std::uint32_t p : f.pixels()) {
    EXPECT_TRUE(p == 0 || p == 0x202020u);
    n += p != 0;
  }
  // Row 2 has x 2 to 10, nine pixels, and column 10 has y 2 to 8, seven. The corner (10, 2)
  // belongs to both and is lit once, which leaves 15; added twice it would read 0x40 per channel.
  EXPECT_EQ(n, 8 + 7);
  EXPECT_EQ(f.px(10, 8), 0x202020u);
  EXPECT_EQ(f.px(2, 2), 0x202020u);
}

TEST(SoftRaster, ClosedOutlineDrawsEveryPixelOnce) {
  SoftFixture f;
  f.stateDefaults();
  f.mode(kTopSelectArg2, kTopSelectArg2, true, kBlendOne, kBlendOne);
  std::uint32_t c = 0xFF202020;
  f.draw(kLineStrip, std::vector<SpriteVertex>{sv(2, 2, c), sv(9, 2, c), sv(9, 6, c), sv(2, 6, c), sv(2, 2, c)}, 4,
         kFvfSprite);
  int n = 0;
  for (std::uint32_t p : f.pixels()) {
    EXPECT_TRUE(p == 0 || p == 0x202020u);
    n += p != 0;
  }
  // The last vertex repeats the first, so here the strip's end pixel must not be added again: the
  // 7 by 4 outline has 14 + 8 = 22 pixels.
  EXPECT_EQ(n, 2 * 7 + 2 * 4);
}

TEST(SoftRaster, PrimitivesAreClippedToTheViewport) {
  SoftFixture f;
  f.stateDefaults();
  f.mode(kTopSelectArg2, kTopSelectArg2, false);
  f.dev->setViewport({4, 5, 10, 8, 0.0f, 1.0f});
  f.draw(kTriangleList, std::vector<SpriteVertex>{sv(-1e7f, -1e7f), sv(1e7f, -5.0f), sv(-5.0f, 1e7f)}, 1, kFvfSprite);
  // The viewport takes in x 4 to 13 and y 5 to 12, 10 x 8 pixels, and the triangle covers it
  // entirely.
  EXPECT_EQ(f.countNonBlack(), 80);
  EXPECT_EQ(f.px(4, 5), 0xFFFFFFu);
  EXPECT_EQ(f.px(13, 12), 0xFFFFFFu);
  EXPECT_EQ(f.px(14, 12), 0u);
  // countNonBlack looks at the whole frame, so the triangle has to go first. The line then lights
  // x 6 to 13 on row 8.
  f.dev->clear(0, nullptr, kClearTarget, 0xFF000000, 1.0f, 0);
  // A line from inside to far away stops at the viewport edge.
  f.draw(kLineList, std::vector<SpriteVertex>{sv(6, 8), sv(1e9f, 8)}, 1, kFvfSprite);
  EXPECT_EQ(f.countNonBlack(), 8);
  EXPECT_EQ(f.px(13, 8), 0xFFFFFFu);
}

// Axis-aligned quads with a different colour plane per triangle drawn as strips (one rectangle cut
// by its diagonal) give the pixels of the same two triangles drawn one by one.
TEST(SoftRaster, GouraudRectanglesMatchTheirTwoTriangles) {
  struct Quad {
    float x0, y0, x1, y1;
    bool acrossFirst;  // strip order top-left, top-right, bottom-left, bottom-right
  } quads[] = {{2, 2, 12, 9, false}, {14.3f, 1.6f, 29.7f, 13.2f, true}, {-5, 15, 9, 31, false},
               {20.5f, 20.5f, 40, 40, true}, {9.5f, 16.5f, 19.5f, 30.5f, true}};
  // Alphas below 255 make the result depend on how often a pixel is drawn, so a doubled or missing
  // pixel on the diagonal shows.
  std::uint32_t c[4] = {0x80FF0000, 0x4000FF00, 0xC00000FF, 0x20FFFFFF};
  for (int textured = 0; textured < 2; ++textured) {
    std::vector<std::uint32_t> results[2];
    for (int asList = 0; asList < 2; ++asList) {
      SoftFixture f;
      f.stateDefaults();
      f.dev->setViewport({0, 0, 32, 30, 0.0f, 1.0f});
      auto tex = f.texture(2, 2, {0xFF808080, 0xFF404040, 0xFFC0C0C0, 0xFF202020});
      f.dev->setTexture(0, textured ? tex.get() : nullptr);
      f.mode(textured ? kTopModulate : kTopSelectArg2, textured ? kTopModulate : kTopSelectArg2, true);
      for (const Quad& q : quads) {
        SpriteVertex tl = sv(q.x0, q.y0, c[0], 0, 0), tr = sv(q.x1, q.y0, c[1], 1, 0);
        SpriteVertex bl = sv(q.x0, q.y1, c[2], 0, 1), br = sv(q.x1, q.y1, c[3], 1, 1);
        // Both orders share the edge between the second and third vertex, which joins top right
        // and bottom left. Swapping the two only reverses the winding.
        std::vector<SpriteVertex> strip = q.acrossFirst ? std::vector<SpriteVertex>{tl, tr, bl, br}
                                                        : std::vector<SpriteVertex>{tl, bl, tr, br};
        // A strip of four vertices is the triangles 0 1 2 and 1 2 3, spelled out here as a list.
        if (asList)
          f.draw(kTriangleList, std::vector<SpriteVertex>{strip[0], strip[1], strip[2], strip[1], strip[2], strip[3]},
                 2, kFvfSprite);
        else
          f.strip(strip);
      }
      results[asList] = f.pixels();
    }
    EXPECT_EQ(results[0], results[1]) << "textured " << textured;
  }
}

TEST(SoftRaster, BadInputIsDroppedSafely) {
  SoftFixture f;
  f.stateDefaults();
  f.mode(kTopModulate, kTopModulate, false);
  {
    auto tex = f.texture(2, 2, {0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000});
    f.dev->setTexture(0, tex.get());
  }  // destroyed while bound: the stage reads white again
  // The destroyed texture was black, so modulating by it would give 0; a white pixel shows that
  // the stage no longer reads it.
  f.rect(0, 0, 2, 2, 0xFFFFFFFF);
  EXPECT_EQ(f.px(1, 1), 0xFFFFFFu);
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  // NaN, infinite and huge corners: no pixel is checked afterwards, the calls only have to return.
  f.draw(kTriangleStrip, std::vector<SpriteVertex>{sv(nan, 1), sv(5, inf), sv(10, 10), sv(3e38f, -3e38f)}, 2,
         kFvfSprite);
  f.draw(kLineList, std::vector<SpriteVertex>{sv(nan, 1), sv(5, 5), sv(-inf, 3), sv(3, 3)}, 2, kFvfSprite);
  // Out-of-range draws are refused.
  f.dev->beginScene();
  // Start 5100 plus 30 vertices reaches 5130, while the buffer holds 163840 / 32 = 5120 of the
  // vertices last drawn.
  EXPECT_NE(f.dev->drawPrimitive(kTriangleList, 5100, 10), kOk);
  f.dev->endScene();
  // This range lies within the buffer, so the ended scene is what the refusal is about.
  EXPECT_NE(f.dev->drawPrimitive(kTriangleList, 0, 1), kOk);  // outside a scene
}

}  // namespace
}  // namespace grtest
