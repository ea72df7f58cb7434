// Blits: the frame index, clipping for normal and mirrored draws with adjusted corner colours,
// the sampling inset and multi-tile pieces without gaps or double coverage.
#include <cstdlib>

#include "engine/sys/trig.h"
#include "tests/sprites/sprite_fixture.h"

namespace sprtest {
namespace {

using plat::gr::SpriteVertex;
using plat::gr::DualVertex;

// Position-coded texels: red = 8 x column, green = 8 x row.
u32 coded(int x, int y) { return static_cast<u32>((x * 8) & 0xFF) << 16 | static_cast<u32>((y * 8) & 0xFF) << 8; }
// Columns 0 to 7 are red and the rest blue, so one pixel tells which half of the source landed
// there and whether the draw was mirrored.
u32 halves(int x, int) { return x < 8 ? 0xFF0000u : 0x0000FFu; }

// Every channel within 3 of the expected one (blending rounds); a gap or a second cover is far off.
bool near(u32 a, u32 b) {
  // The shift takes 0, 8, 16 and 24, so alpha is compared as well; the casts to int let the
  // difference go negative before abs.
  for (int k = 0; k < 32; k += 8)
    if (std::abs(static_cast<int>((a >> k) & 0xFF) - static_cast<int>((b >> k) & 0xFF)) > 3) return false;
  return true;
}

// The last batch of four vertices written to a stream (fake device memory).
template <class V>
std::vector<V> lastQuads(grVertexStream& s, int quads) {
  // V must have the stream's vertex layout: the lock offset is counted with s.stride, the copy
  // with sizeof(V). At least 4 x quads vertices must lie before s.next, or the unsigned start
  // index wraps. The vertices are copied out before unlock, so the result stays valid after later
  // draws.
  void* p = nullptr;
  u32 first = static_cast<u32>(s.next - 4 * quads);
  s.vertices->lock(first * s.stride, static_cast<u32>(4 * quads) * s.stride, &p, 0);
  std::vector<V> out(static_cast<V*>(p), static_cast<V*>(p) + 4 * quads);
  s.vertices->unlock();
  return out;
}

TEST(FrameIndex, FollowsTheAnimationTime) {
  // Twenty frames over 1000 units give 50 units a frame: 49 is still frame 0, 50 is frame 1 and
  // 999 is frame 19. Time 1000 starts over at 0, and 1500 wraps to 500, frame 10.
  CPlaneAnim a;
  a.animTime = 1000;
  a.frameCount = 20;
  struct Case {
    int time, frame;
  } cases[] = {{0, 0}, {500, 10}, {-500, 10}, {1500, 10}, {999, 19}, {1000, 0}, {49, 0}, {50, 1}};
  for (const Case& c : cases) EXPECT_EQ(a.GetFrame(c.time), c.frame) << c.time;
  // With no animation time there is no length to divide by, and the index stays 0 whatever the
  // time.
  a.animTime = 0;
  EXPECT_EQ(a.GetFrame(700), 0);
}

class BlitSoft : public SpriteSoftTest {
protected:
  // Opaque black reads back as 0 through at(), so a pixel that no draw touched compares equal to
  // 0u.
  void clearScreen() { grFillRect(0, 0, 1024, 768, 0xFF000000); }
};

TEST_F(BlitSoft, AnimationTimeSelectsTheFrameRows) {
  // Each frame is one band of 8 rows in its own colour; y / 8 picks the band, and the 32-row image
  // split in four gives a frame height of 8.
  const u32 colours[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00};
  CSprite* s = grLoadSprite(tga24("frames.tga", 8, 32, [&](int, int y) { return colours[y / 8]; }).c_str(), nullptr, 0);
  grSetSpriteAnim(s, 400, 4);
  // At 100 units a frame, 250 falls in frame 2 and 700 wraps to 300, frame 3. A negative time
  // counts by its size: -350 gives frame 3, where wrapping it upwards to 50 would give frame 0.
  struct Case {
    int time;
    u32 colour;
  } cases[] = {{0, 0xFF0000}, {100, 0x00FF00}, {250, 0x0000FF}, {-350, 0xFFFF00}, {700, 0xFFFF00}};
  for (const Case& c : cases) {
    clearScreen();
    grDrawSprite(10, 10, s, c.time);
    // The first and the last pixel of the 8 x 8 frame, 10 to 17 on both axes, show that no row of
    // a neighbouring frame slips in.
    EXPECT_EQ(at(10, 10), c.colour) << c.time;
    EXPECT_EQ(at(17, 17), c.colour) << c.time;
    EXPECT_EQ(at(10, 18), 0u) << c.time;  // one frame high
  }
  grReleaseSprite(s);
}

TEST_F(BlitSoft, MirroringKeepsTheScreenRectangle) {
  CSprite* s = grLoadSprite(tga24("h.tga", 16, 8, halves).c_str(), nullptr, 0);
  clearScreen();
  grDrawSpriteScaledEx(grModeSprite, 100, 100, 16, 8, s, 0, 0, 16, 8, ~0u, 0);
  EXPECT_EQ(at(100, 100), 0xFF0000u);
  EXPECT_EQ(at(115, 107), 0x0000FFu);
  // 16 x 8 = 128 pixels. The counted area is wider than the sprite on all sides, so a draw that
  // moved or spilled over would change either the count or the corner colours.
  EXPECT_EQ(countPixels(90, 90, 130, 120), 128);
  clearScreen();
  // A negative width swaps the source columns but keeps x as the left edge: the image still covers
  // 100 to 115 and does not extend leftwards from 100.
  grDrawSpriteScaledEx(grModeSprite, 100, 100, -16, 8, s, 0, 0, 16, 8, ~0u, 0);
  EXPECT_EQ(at(100, 100), 0x0000FFu);
  EXPECT_EQ(at(115, 107), 0xFF0000u);
  EXPECT_EQ(countPixels(90, 90, 130, 120), 128);
  grReleaseSprite(s);
}

TEST_F(BlitSoft, ClippingAtEachViewportSideKeepsTheVisiblePixels) {
  CSprite* s = grLoadSprite(tga24("c.tga", 16, 16, coded).c_str(), nullptr, 0);
  // The last two numbers are the right and bottom edges, not a size, and are themselves outside:
  // column 199 is drawn, column 200 is not.
  grSetClip(nullptr, 100, 100, 200, 200);
  // Each side of the clip rectangle is crossed once plainly and once mirrored, and the last case
  // crosses the top left corner mirrored both ways. At x 92 the first 8 columns are cut, at y 94
  // the first 6 rows; at x 190 ten columns remain, at y 189 eleven rows.
  struct Case {
    int x, y, w, h;
  } cases[] = {{92, 120, 16, 16}, {150, 94, 16, 16}, {190, 150, 16, 16}, {120, 189, 16, 16},
               {92, 120, -16, 16}, {150, 94, 16, -16}, {190, 150, -16, 16}, {120, 189, 16, -16},
               {95, 95, -16, -16}};
  for (const Case& c : cases) {
    clearScreen();
    grDrawSpriteRectEx(grModeSprite, c.x, c.y, c.w, c.h, s, 0, 0, ~0u, 0);
    int drawn = 0;
    for (int y = c.y; y < c.y + 16; ++y)
      for (int x = c.x; x < c.x + 16; ++x) {
        bool inside = x >= 100 && x < 200 && y >= 100 && y < 200;
        // The texel that belongs on this pixel, mirrored about the whole image and not about the
        // visible part. For x 92 the pixel at 100 shows column 8 in the plain draw and column 15 -
        // 8 = 7 in the mirrored one.
        int tx = c.w > 0 ? x - c.x : 15 - (x - c.x), ty = c.h > 0 ? y - c.y : 15 - (y - c.y);
        if (!inside) {
          EXPECT_EQ(at(x, y), 0u) << x << "," << y;
          continue;
        }
        // Counted so that a case whose rectangle missed the clip area altogether could not pass
        // without comparing a texel.
        ++drawn;
        ASSERT_EQ(at(x, y), coded(tx, ty)) << c.x << "," << c.y << " " << c.w << "x" << c.h << " at " << x << "," << y;
      }
    EXPECT_GT(drawn, 0);
  }
  grReleaseSprite(s);
}

TEST_F(BlitSoft, HalfOutsideTheLeftEdge) {
  CSprite* s = grLoadSprite(tga24("h.tga", 16, 8, halves).c_str(), nullptr, 0);
  clearScreen();
  // Columns -8 to -1 are cut, so screen column 0 shows source column 8, the first blue one, and
  // the image ends after column 7.
  grDrawSpriteScaledEx(grModeSprite, -8, 0, 16, 8, s, 0, 0, 16, 8, ~0u, 0);
  EXPECT_EQ(at(0, 0), 0x0000FFu);  // its right half, unchanged
  EXPECT_EQ(at(7, 7), 0x0000FFu);
  EXPECT_EQ(at(8, 0), 0u);
  clearScreen();
  // Screen column 0 is image column 8, which mirroring maps to source column 15 - 8 = 7, still
  // red. Clipping the source on the wrong side would show blue here.
  grDrawSpriteScaledEx(grModeSprite, -8, 0, -16, 8, s, 0, 0, 16, 8, ~0u, 0);
  EXPECT_EQ(at(0, 0), 0xFF0000u);  // the mirrored image's right half: the source's left half
  EXPECT_EQ(at(7, 7), 0xFF0000u);
  grReleaseSprite(s);
}

TEST_F(BlitSoft, ClippedCornerColoursMatchTheUnclippedBlend) {
  CSprite* s = grLoadSprite(tga24("w.tga", 64, 64, [](int, int) { return 0xFFFFFFu; }).c_str(), nullptr, 0);
  // The corners run clockwise from the top left: top left, top right, bottom right, bottom left.
  // The white texture leaves the tint as the visible colour.
  const u32 c[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
  clearScreen();
  grDrawSpriteScaledF(grModeTinted, 300, 300, 64, 64, s, 0, 0, 64, 64, c[0], c[1], c[2], c[3], 0, 0, 0, 0, 0);
  // Along an edge the colour is a blend of two corners, so it does not depend on how the quad is
  // divided into triangles, as a point in the middle would.
  u32 whole[3] = {at(332, 300), at(332, 363), at(363, 330)};  // points on edges of both draws
  clearScreen();
  // Moved left by 332, the sprite loses its left 32 columns. Screen columns 0 and 31 are image
  // columns 32 and 63, the same ones read at 332 and 363 from the whole draw.
  grDrawSpriteScaledF(grModeTinted, -32, 300, 64, 64, s, 0, 0, 64, 64, c[0], c[1], c[2], c[3], 0, 0, 0, 0, 0);
  u32 clipped[3] = {at(0, 300), at(0, 363), at(31, 330)};
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 24; k += 8)
      EXPECT_NEAR(static_cast<int>((whole[i] >> k) & 0xFF), static_cast<int>((clipped[i] >> k) & 0xFF), 2) << i;
  grReleaseSprite(s);
}

TEST_F(BlitSoft, MultiTilePiecesMeetWithoutGapOrOverlap) {
  // The colour changes at column 256, exactly where the second tile starts. Half alpha exposes
  // errors: one cover over black gives 0x80 in the channel, a gap gives 0 and a double cover about
  // 0xC0.
  CSprite* s = grLoadSprite(tga32("wide.tga", 300, 20, [](int x, int) { return x < 256 ? 0x80FF0000u : 0x800000FFu; })
                                .c_str(),
                            nullptr, 0);
  ASSERT_EQ(ext(s)->TileCount(), 2);
  // The seam follows from the tile widths 256 and 44. At natural size it is 100 + 256 = 356, at
  // double size 100 + 512 = 612. Mirrored, the narrow tile comes first, 44 x 2 = 88 columns wide,
  // so it is 188 and the colours change sides.
  struct Case {
    int w, h;
    int seam;  // first screen column of the image's second tile (or, mirrored, of its first)
    u32 left, right;
  } cases[] = {{300, 20, 356, 0x800000, 0x000080}, {600, 40, 612, 0x800000, 0x000080},
               {-600, 40, 188, 0x000080, 0x800000}, {300, -20, 356, 0x800000, 0x000080}};
  for (const Case& c : cases) {
    clearScreen();
    grDrawSpriteScaledEx(grModeSprite, 100, 100, c.w, c.h, s, 0, 0, 300, 20, ~0u, 0);
    const int W = std::abs(c.w), H = std::abs(c.h);
    // The margin of 10 around the rectangle makes the count fail for stray pixels outside as well
    // as for holes inside.
    EXPECT_EQ(countPixels(90, 90, 110 + W, 110 + H), W * H) << c.w;
    for (int y = 100; y < 100 + H; y += 7) {
      for (int x = 100; x < 100 + W; ++x)
        ASSERT_TRUE(near(at(x, y), x < c.seam ? c.left : c.right)) << c.w << " at " << x << "," << y << " "
                                                                   << std::hex << at(x, y);
    }
  }
  grReleaseSprite(s);
}

TEST_F(BlitSoft, FramesAcrossTileRowsDrawWhole) {
  // Frames are 200 rows high but tiles end at rows 256 and 512. Frame 0 lies in one tile, frame 1
  // (rows 200 to 399) crosses at screen row 56, and frame 2 (rows 400 to 599) crosses at screen
  // row 112.
  const u32 colours[3] = {0xFF0000, 0x00FF00, 0x0000FF};
  CSprite* s = grLoadSprite(tga24("tall.tga", 16, 600, [&](int, int y) { return colours[y / 200]; }).c_str(), nullptr, 0);
  grSetSpriteAnim(s, 300, 3);
  ASSERT_EQ(ext(s)->TileCount(), 3);
  for (int frame = 0; frame < 3; ++frame) {
    clearScreen();
    grDrawSprite(0, 0, s, frame * 100);
    // The full 16 x 200 pixels must be covered although two of the frames are put together from
    // two pieces.
    EXPECT_EQ(countPixels(0, 0, 20, 220), 16 * 200) << frame;
    EXPECT_EQ(at(0, 0), colours[frame]);
    EXPECT_EQ(at(15, 56), colours[frame]);  // the tile seam of frame 1 lies here
    EXPECT_EQ(at(15, 199), colours[frame]);
  }
  grReleaseSprite(s);
}

TEST_F(BlitSoft, AFullScreenSwitchDrawsTheSamePixelsAgain) {
  CSprite* s = grLoadSprite(tga32("both.tga", 300, 24, [](int x, int y) { return 0xFF000000u | coded(x % 32, y); }).c_str(),
                            nullptr, 0);
  clearScreen();
  grDrawSpriteScaledEx(grModeSprite, 10, 10, 300, 24, s, 0, 0, 300, 24, ~0u, 0);
  // The pixels are copied because the device is made again below; the second pass walks rows and
  // columns in the same order, so before[i] belongs to the same point.
  std::vector<u32> before;
  for (int y = 10; y < 34; ++y)
    for (int x = 10; x < 310; ++x) before.push_back(at(x, y));
  // grFlip closes the scene before the device is remade, and a new grBeginFrame is needed before
  // anything draws. The sprite is not loaded again, so its two tiles must get their texels back
  // during init.
  grFlip();
  ASSERT_EQ(init(1), 0);
  grBeginFrame();
  clearScreen();
  grDrawSpriteScaledEx(grModeSprite, 10, 10, 300, 24, s, 0, 0, 300, 24, ~0u, 0);
  size_t i = 0;
  for (int y = 10; y < 34; ++y)
    for (int x = 10; x < 310; ++x) ASSERT_EQ(at(x, y), before[i++]) << x << "," << y;
  grReleaseSprite(s);
}

class BlitFake : public SpriteTest {
protected:
  void SetUp() override {
    // The base sets up the device first, then a scene is opened, since draws outside one are
    // dropped.
    SpriteTest::SetUp();
    grBeginFrame();
  }
};

TEST_F(BlitFake, EnlargedSourcesSampleInsideTheirEdges) {
  CSprite* s = grLoadSprite(tga24("e.tga", 64, 64, coded).c_str(), nullptr, 0);
  const grTile& t = ext(s)->tiles[0];
  // In both directions the screen positions stay the same and the left and right u values change
  // places.
  for (int w : {128, -128}) {
    grDrawSpriteScaledEx(grModeSprite, 10, 10, w, 128, s, 0, 0, 64, 64, ~0u, 0);
    auto v = lastQuads<SpriteVertex>(grSpriteStream, 1);
    // At double size a pixel step is half a texel, so without the inset the first pixel centre
    // would sample at 0.25, where bilinear filtering mixes in the texel before the edge. The
    // quarter-texel inset brings it close to 0.5, the middle of the first texel.
    float left = w > 0 ? t.pageX + 0.25f : t.pageX + 63.75f, right = w > 0 ? t.pageX + 63.75f : t.pageX + 0.25f;
    // Texture coordinates span a page of 256 texels, so the factor 256 turns them into texels. A
    // quad's vertices are stored top left, bottom left, top right, bottom right.
    EXPECT_FLOAT_EQ(v[0].u * 256, left) << w;
    EXPECT_FLOAT_EQ(v[2].u * 256, right) << w;
    EXPECT_FLOAT_EQ(v[0].v * 256, t.pageY + 0.25f);
    EXPECT_FLOAT_EQ(v[1].v * 256, t.pageY + 63.75f);
    // Positions carry a half-pixel shift, 10 to 9.5 and 138 to 137.5, which lines texel centres up
    // with pixel centres.
    EXPECT_FLOAT_EQ(v[0].x, 9.5f);
    EXPECT_FLOAT_EQ(v[3].x, 137.5f);
  }
  // At natural size texels and pixels match one to one, and u starts at the tile's edge with no
  // inset.
  grDrawSpriteScaledEx(grModeSprite, 10, 10, 64, 64, s, 0, 0, 64, 64, ~0u, 0);
  EXPECT_FLOAT_EQ(lastQuads<SpriteVertex>(grSpriteStream, 1)[0].u * 256, t.pageX);
  grReleaseSprite(s);
}

TEST_F(BlitFake, ClippedCornersTakeTheBilinearBlend) {
  CSprite* s = grLoadSprite(tga24("q.tga", 64, 64, coded).c_str(), nullptr, 0);
  // The alphas differ too (FF, FF, 00, 80), so the blend is checked in all four channels.
  const u32 c0 = 0xFF000000, c1 = 0xFFFF0000, c2 = 0x00FFFF00, c3 = 0x800000FF;
  grDrawSpriteScaledF(grModeTinted, -16, -32, 64, 64, s, 0, 0, 64, 64, c0, c1, c2, c3, c1, c1, c1, c1, 0);
  auto v = lastQuads<SpriteVertex>(grSpriteStream, 1);
  // Left side by a quarter, then the top by a half, each corner along its edge.
  u32 l0, l3, tl, tr;
  // 16 of 64 columns are cut, a quarter, and 32 of 64 rows, a half. The order matters for exact
  // equality: the top step starts from the already clipped left corners, and each lerp rounds.
  colorLerp(&l0, c0, c1, 0.25f);
  colorLerp(&l3, c3, c2, 0.25f);
  colorLerp(&tl, l0, l3, 0.5f);
  colorLerp(&tr, c1, c2, 0.5f);
  EXPECT_EQ(v[0].diffuse, tl);  // top-left
  EXPECT_EQ(v[1].diffuse, l3);  // bottom-left
  EXPECT_EQ(v[2].diffuse, tr);  // top-right
  EXPECT_EQ(v[3].diffuse, c2);  // bottom-right, not clipped
  const u32 corners[4] = {c0, c1, c2, c3};
  // The field is laid over the unclipped rectangle and read at the corners of the visible one, 0,0
  // to 48,32. It rounds once where the clipping rounds twice, hence near; the untouched corner
  // must match exactly.
  grColorField f = grColorBilinear(-16, -32, 64, 64, corners);
  EXPECT_TRUE(near(v[0].diffuse, grColorBilinearEval(f, 0, 0)));
  EXPECT_TRUE(near(v[1].diffuse, grColorBilinearEval(f, 0, 32)));
  EXPECT_TRUE(near(v[2].diffuse, grColorBilinearEval(f, 48, 0)));
  EXPECT_EQ(grColorBilinearEval(f, 48, 32), c2);
  EXPECT_EQ(v[0].specular, c1);                              // a uniform set stays as it is
  EXPECT_FLOAT_EQ(v[0].u * 256, ext(s)->tiles[0].pageX + 16);
  EXPECT_FLOAT_EQ(v[0].v * 256, ext(s)->tiles[0].pageY + 32);
  grReleaseSprite(s);
}

TEST_F(BlitFake, DoubleSizeWideSpriteIsTwoPiecesSeamedAtPlus512) {
  CSprite* s = grLoadSprite(tga24("w.tga", 300, 20, coded).c_str(), nullptr, 0);
  int draws = rec->count("DrawPrimitive");
  // One draw call goes out per tile, and both quads lie next to each other in the stream, so
  // lastQuads reads them together.
  grDrawSpriteScaledEx(grModeSprite, 100, 50, 600, 40, s, 0, 0, 300, 20, ~0u, 0);
  EXPECT_EQ(rec->count("DrawPrimitive"), draws + 2);
  auto v = lastQuads<SpriteVertex>(grSpriteStream, 2);
  EXPECT_FLOAT_EQ(v[0].x, 99.5f);
  // The first piece's right edge and the second's left edge must be the same number, 100 + 512 -
  // 0.5; any difference would open a gap or cover a column twice.
  EXPECT_FLOAT_EQ(v[2].x, 611.5f);
  EXPECT_FLOAT_EQ(v[4].x, 611.5f);
  EXPECT_FLOAT_EQ(v[6].x, 699.5f);
  const grTile& t1 = ext(s)->tiles[1];
  // The second tile holds 300 - 256 = 44 columns, and the inset applies at its own two edges, the
  // seam included.
  EXPECT_FLOAT_EQ(v[4].u * 256, t1.pageX + 0.25f);
  EXPECT_FLOAT_EQ(v[6].u * 256, t1.pageX + 43.75f);
  grReleaseSprite(s);
}

TEST_F(BlitFake, SecondTextureSpansTheDrawnRectangle) {
  CSprite* s = grLoadSprite(tga24("u.tga", 64, 64, coded).c_str(), nullptr, 0);
  CTexture* caustic = grLoadTexture(tga24("k.tga", 32, 32, coded).c_str(), nullptr, 1, 1);
  // The second texture starts at 1, 2 and spans 3 by 4, so it ends at 4, 6. It is spread over the
  // part left after clipping: the cut left edge still gets 1, not the 2.5 that half the width
  // would give.
  grDrawSpriteUV(grModeCaustic, -32, 0, 64, 64, s, 0, 0, 64, 64, caustic, 1, 2, 3, 4, ~0u, ~0u, ~0u, ~0u, 0, 0, 0, 0,
                 0);
  auto v = lastQuads<DualVertex>(grDualStream, 1);
  EXPECT_FLOAT_EQ(v[0].u2, 1);
  EXPECT_FLOAT_EQ(v[0].v2, 2);
  EXPECT_FLOAT_EQ(v[3].u2, 4);
  EXPECT_FLOAT_EQ(v[3].v2, 6);
  EXPECT_FLOAT_EQ(v[0].x, -0.5f);
  EXPECT_EQ(fake()->texture[1], caustic->texture);
  grReleaseTexture(caustic);
  grReleaseSprite(s);
}

TEST_F(BlitFake, RejectedDrawsReachNoDevice) {
  CSprite* s = grLoadSprite(tga24("n.tga", 16, 16, coded).c_str(), nullptr, 0);
  // Counted from here, so that device draws made while loading do not matter.
  int draws = rec->count("DrawPrimitive");
  grDrawSprite(0, 0, nullptr, 0);
  grDrawSpriteScaled(0, 0, 0, 16, s, 0, 0, 16, 16, 0);
  grDrawSpriteScaled(0, 0, 16, 16, s, 1, 0, 16, 16, 0);  // source past the frame
  grDrawSpriteScaled(0, 0, 16, 16, s, 0, -1, 16, 16, 0);
  grDrawSpriteScaled(0, 0, 16, 16, s, 0, 0, 0, 16, 0);
  // Half a pixel of width is too little to draw, though it is above zero.
  grDrawSpriteScaledF(grModeSprite, 0, 0, 0.5f, 16, s, 0, 0, 16, 16, ~0u, ~0u, ~0u, ~0u, 0, 0, 0, 0, 0);
  // Right and bottom edges are exclusive: a 16-wide sprite at -16 ends at column 0 and shows
  // nothing. 1024 and 768 are likewise the first column and row past the screen.
  grDrawSprite(-16, 0, s, 0);  // touching the viewport's left edge
  grDrawSprite(1024, 0, s, 0);
  grDrawSpriteEx(grModeSprite, 0, 768, s, ~0u, 0);
  EXPECT_EQ(rec->count("DrawPrimitive"), draws);
  // After grFlip no scene is open, so even a fully visible sprite is dropped.
  grFlip();
  grDrawSprite(0, 0, s, 0);  // no scene
  EXPECT_EQ(rec->count("DrawPrimitive"), draws);
  grReleaseSprite(s);
}

}  // namespace
}  // namespace sprtest
