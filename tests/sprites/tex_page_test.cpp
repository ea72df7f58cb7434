// Tile placement on texture pages, page sharing by format and page reuse after release.
#include "tests/sprites/sprite_fixture.h"

namespace sprtest {
namespace {

u32 grey(int, int) { return 0x808080; }

// Space is handed out in cells of 16 texels, so 100 takes 7 cells, or 112. The third square
// doesn't fit in the 32 columns left at the top and moves down to y = 112. The 10 x 10 piece takes
// the cell at (224, 0), which pushes the last 32 x 32 piece down to y = 16.
TEST_F(SpriteTest, FindSpaceIsFirstFitRowsBeforeColumns) {
  CTexturePage page;
  page.width = page.height = 256;
  struct Case {
    int w, h, x, y;
  } cases[] = {{100, 100, 0, 0}, {100, 100, 112, 0}, {100, 100, 0, 112}, {10, 10, 224, 0}, {256, 32, 0, 224}, {32, 32, 224, 16}};
  for (const Case& c : cases) {
    grRect r = page.FindSpace(c.w, c.h);
    EXPECT_EQ(r.x, c.x) << c.w << "x" << c.h;
    EXPECT_EQ(r.y, c.y) << c.w << "x" << c.h;
    ASSERT_FALSE(r.empty());
    // Without marking the cells as taken, the next search would return the same place.
    page.SetCells(r, 1);
  }
  // The widest free stretch left is 256 - 112 = 144 texels, beside the third square. The second
  // request is wider than the page itself.
  EXPECT_TRUE(page.FindSpace(160, 16).empty());
  EXPECT_TRUE(page.FindSpace(257, 1).empty());
}

TEST_F(SpriteTest, TwoSmallImagesShareOnePage) {
  CSprite* a = grLoadSprite(tga24("a.tga", 100, 100, grey).c_str(), nullptr, 0);
  CSprite* b = grLoadSprite(tga24("b.tga", 100, 100, grey).c_str(), nullptr, 0);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(pageCount(), 1);
  EXPECT_EQ(ext(a)->tiles[0].page, ext(b)->tiles[0].page);
  EXPECT_EQ(ext(a)->tiles[0].pageX, 0);
  // 100 texels are rounded up to 7 cells of 16, so the neighbour starts at 112.
  EXPECT_EQ(ext(b)->tiles[0].pageX, 112);
  EXPECT_EQ(ext(b)->tiles[0].pageY, 0);
  grReleaseSprite(a);
  grReleaseSprite(b);
  EXPECT_EQ(pageCount(), 0);
}

// 300 is cut into 256 + 44. The first tile takes the full page width and 13 cells, or 208 rows,
// which leaves 48 rows and so forces a second page.
TEST_F(SpriteTest, WideImageIsCutIntoTiles) {
  CSprite* s = grLoadSprite(tga24("wide.tga", 300, 200, grey).c_str(), nullptr, 0);
  CSpriteExt* e = ext(s);
  ASSERT_EQ(e->TileCount(), 2);
  const grTile& t0 = e->tiles[0];
  const grTile& t1 = e->tiles[1];
  EXPECT_EQ(t0.imageX, 0);
  EXPECT_EQ(t0.width, 256);
  EXPECT_EQ(t0.height, 200);
  EXPECT_EQ(t1.imageX, 256);
  EXPECT_EQ(t1.width, 44);
  EXPECT_EQ(t1.height, 200);
  EXPECT_NE(t0.page, t1.page);  // no room for 44 x 200 beside 256 x 200
  grReleaseSprite(s);
}

TEST_F(SpriteTest, ImagesWithAndWithoutAlphaUseDifferentPages) {
  std::string colour = tga24("c.tga", 32, 32, grey);
  tga24("_c.tga", 32, 32, grey);  // the default alpha file
  CSprite* withAlpha = grLoadSprite(colour.c_str(), nullptr, 0);
  CSprite* plain = grLoadSprite(tga24("p.tga", 32, 32, grey).c_str(), nullptr, 0);
  EXPECT_EQ(ext(withAlpha)->tiles[0].page->format, &grAlphaFormat);
  EXPECT_EQ(ext(plain)->tiles[0].page->format, &grColorFormat);
  // Both images would fit on one page by size; the differing formats alone keep them apart.
  EXPECT_EQ(pageCount(), 2);
  grReleaseSprite(withAlpha);
  grReleaseSprite(plain);
}

TEST_F(SpriteTest, ReleasingTheLastSpriteOfAPageDeletesItAndFreedCellsAreReused) {
  std::string a = tga24("a.tga", 64, 64, grey), b = tga24("b.tga", 64, 64, grey);
  CSprite* first = grLoadSprite(a.c_str(), nullptr, 0);
  // The second sprite keeps the page alive while the first is gone, so the reload can land in the
  // cells freed at x = 0.
  CSprite* second = grLoadSprite(b.c_str(), nullptr, 0);
  CTexturePage* page = ext(first)->tiles[0].page;
  grReleaseSprite(first);
  EXPECT_EQ(pageCount(), 1);
  CSprite* again = grLoadSprite(a.c_str(), nullptr, 0);
  EXPECT_EQ(ext(again)->tiles[0].page, page);
  EXPECT_EQ(ext(again)->tiles[0].pageX, 0);  // the freed cells
  grReleaseSprite(again);
  grReleaseSprite(second);
  EXPECT_EQ(pageCount(), 0);
  EXPECT_EQ(rec->texturesAlive, 0);
  CSprite* fresh = grLoadSprite(a.c_str(), nullptr, 0);
  EXPECT_EQ(pageCount(), 1);
  EXPECT_EQ(rec->texturesAlive, 1);
  grReleaseSprite(fresh);
}

// The limit is 96 tiles: 97 pieces fail and 96 succeed. A failed placement keeps the tiles placed
// so far, so the caller has to call FreeTiles to give their pages back.
TEST_F(SpriteTest, ASpriteNeedingMoreThanTheTileBoundFailsWithALoggedError) {
  CSpriteExt s;
  s.name = "tall";
  // 16 x 256 pieces: 97 of them.
  EXPECT_FALSE(grPlaceImageTiles(&s, &grColorFormat, 0, 0, 16, 97 * 256));
  EXPECT_EQ(s.TileCount(), grMaxTiles);
  ASSERT_FALSE(host->errors.empty());
  EXPECT_NE(host->errors.back().find("tall"), std::string::npos);
  s.FreeTiles();
  EXPECT_EQ(pageCount(), 0);
  EXPECT_TRUE(grPlaceImageTiles(&s, &grColorFormat, 0, 0, 16, 96 * 256));
  EXPECT_EQ(s.TileCount(), grMaxTiles);
}

TEST_F(SpriteTest, PageDumpHoldsTheUploadedColours) {
  CSprite* s = grLoadSprite(tga24("d.tga", 16, 16, [](int x, int) { return x < 8 ? 0xFF0000u : 0x0000FFu; }).c_str(),
                            nullptr, 0);
  std::string out = dir.file("page.tga");
  ASSERT_EQ(ext(s)->tiles[0].page->SaveTga(out.c_str()), 0);
  std::string file = testsupport::readFile(out);
  // An 18-byte header, then the whole 256 x 256 page at 3 bytes per texel, not just the sprite's
  // 16 x 16.
  ASSERT_EQ(file.size(), 18u + 256 * 256 * 3);
  EXPECT_EQ(static_cast<u8>(file[17]), 0x20);
  // The rows run from top to bottom, so the first texel after the header is the sprite's corner.
  // The explicit length is needed because the literal contains zero bytes.
  EXPECT_EQ(file.substr(18, 3), std::string("\x00\x00\xFF", 3));  // blue, green, red: red
  EXPECT_EQ(file.substr(18 + 8 * 3, 3), std::string("\xFF\x00\x00", 3));
  grReleaseSprite(s);
}

}  // namespace
}  // namespace sprtest
