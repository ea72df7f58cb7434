// Loading sprites and texture records: sharing by name, alpha pairing, pixel formats, messages.
#include <algorithm>

#include "image/image_fixtures.h"
#include "tests/sprites/sprite_fixture.h"

namespace sprtest {
namespace {

u32 grey(int, int) { return 0x808080; }

// Swaps slashes and upper-cases letters, to show that lookups ignore both. The cast to unsigned
// char is needed because toupper is undefined for negative char values.
std::string variant(std::string path) {  // another spelling of the same name
  for (char& c : path) {
    if (c == '/') c = '\\';
    else c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return path;
}

// A null or empty name gives no sprite. Two spellings of one path give the same object with a
// count of 2, so the first release leaves it listed and the second removes it.
TEST_F(SpriteTest, SpritesAreSharedByNameAndDeletedAtTheLastRelease) {
  EXPECT_EQ(grLoadSprite(nullptr, nullptr, 0), nullptr);
  EXPECT_EQ(grLoadSprite("", nullptr, 0), nullptr);
  std::string file = tga24("s.tga", 8, 8, grey);
  CSprite* a = grLoadSprite(file.c_str(), nullptr, 0);
  CSprite* b = grLoadSprite(variant(file).c_str(), nullptr, 0);
  EXPECT_EQ(a, b);
  EXPECT_EQ(ext(a)->refCount, 2);
  EXPECT_EQ(spriteCount(), 1);
  grReleaseSprite(a);
  EXPECT_EQ(spriteCount(), 1);
  grReleaseSprite(b);
  EXPECT_EQ(spriteCount(), 0);
  grReleaseSprite(nullptr);
}

TEST_F(SpriteTest, LongPathsLoadAndAreFoundAgain) {
  // The folder, slash, name and extension make 70 + 1 + 60 + 4 = 135 characters, and the temporary
  // folder's own path takes the total past 140.
  std::string file = tga24(std::string(70, 'd') + "/" + std::string(60, 'n') + ".tga", 8, 8, grey);
  ASSERT_GT(file.size(), 140u);
  CSprite* s = grLoadSprite(file.c_str(), nullptr, 0);
  EXPECT_EQ(s->width, 8);
  EXPECT_EQ(grLoadSprite(file.c_str(), nullptr, 0), s);
  EXPECT_TRUE(host->messages.empty());
  grReleaseSprite(s);
  grReleaseSprite(s);
}

TEST_F(SpriteTest, ReloadReadsTheFilesAgain) {
  std::string file = tga24("r.tga", 8, 8, grey);
  CSprite* s = grLoadSprite(file.c_str(), nullptr, 0);
  EXPECT_EQ(pageTexel(ext(s)->tiles[0], 1, 1) & 0xFFFFFF, 0x808080u);
  // Overwrites the file under the same name, so that only a load which really reads the disk can
  // see the new colour.
  tga24("r.tga", 8, 8, [](int, int) { return 0x102030u; });
  grLoadSprite(file.c_str(), nullptr, 0);
  EXPECT_EQ(pageTexel(ext(s)->tiles[0], 1, 1) & 0xFFFFFF, 0x808080u);  // found by name, not read
  grLoadSprite(file.c_str(), nullptr, 1);
  EXPECT_EQ(pageTexel(ext(s)->tiles[0], 1, 1) & 0xFFFFFF, 0x102030u);
  // The forced reload refills the same sprite and counts as a load too, so three loads need three
  // releases.
  EXPECT_EQ(ext(s)->refCount, 3);
  EXPECT_EQ(pageCount(), 1);
  for (int i = 0; i < 3; ++i) grReleaseSprite(s);
}

// The result is the folder, the separator, the base name and always ".tga", whatever the colour
// file's extension. A bare name still gets the whole separator, so "button.png" becomes
// "/_button.tga".
TEST_F(SpriteTest, DefaultAlphaFileNames) {
  struct Case {
    const char *colour, *separator, *alpha;
  } cases[] = {
      {"data/menu/button.png", "/_", "data/menu/_button.tga"},
      {"button.png", "/_", "/_button.tga"},
      {"data\\fx\\water.jpg", "\\_", "data\\fx\\_water.tga"},
      {"data/obj/tree.tga", "/_", "data/obj/_tree.tga"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(grDefaultAlphaFile(c.colour, c.separator), c.alpha) << c.colour;
  }
}

// The source of the alpha also decides the page format: alpha for an image with its own alpha
// channel, colour for one without, mask for a palette holding pure black.
TEST_F(SpriteTest, AlphaComesFromTheAlphaFileTheImageOrThePalette) {
  // 32-bit without alpha file: its own alpha.
  CSprite* own = grLoadSprite(tga32("own.tga", 4, 4, [](int x, int) { return x < 2 ? 0x40FF0000u : 0xFF00FF00u; }).c_str(),
                              nullptr, 0);
  EXPECT_EQ(ext(own)->tiles[0].page->format, &grAlphaFormat);
  EXPECT_EQ(pageTexel(ext(own)->tiles[0], 0, 0), 0x40FF0000u);
  EXPECT_EQ(pageTexel(ext(own)->tiles[0], 3, 3), 0xFF00FF00u);
  // 24-bit without alpha file: opaque colour format.
  CSprite* opaque = grLoadSprite(tga24("opaque.tga", 4, 4, grey).c_str(), nullptr, 0);
  EXPECT_EQ(ext(opaque)->tiles[0].page->format, &grColorFormat);
  // 8-bit with pure black in its palette: transparent where black.
  CSprite* masked = grLoadSprite(
      tga8("mask.tga", 4, 4, [](int x, int) { return x < 2 ? 0 : 1; }, {0x000000, 0x3366FF}).c_str(), nullptr, 0);
  EXPECT_EQ(ext(masked)->tiles[0].page->format, &grMaskFormat);
  EXPECT_EQ(pageTexel(ext(masked)->tiles[0], 0, 2) >> 24, 0u);
  EXPECT_EQ(pageTexel(ext(masked)->tiles[0], 3, 2), 0xFF3366FFu);
  // A separate grey alpha image.
  std::string colour = tga24("pair.tga", 4, 4, [](int, int) { return 0x00FF00u; });
  // The alpha file is found by its default name beside the colour file, so it must exist before
  // the load. Its grey value becomes the alpha: 0x909090 over 0x00FF00 gives 0x9000FF00. With
  // alpha 0 the colour is still kept in the texel.
  tga24("_pair.tga", 4, 4, [](int x, int) { return x == 0 ? 0u : 0x909090u; });
  CSprite* paired = grLoadSprite(colour.c_str(), nullptr, 0);
  EXPECT_EQ(pageTexel(ext(paired)->tiles[0], 0, 0), 0x0000FF00u);
  EXPECT_EQ(pageTexel(ext(paired)->tiles[0], 1, 0), 0x9000FF00u);
  // Only the alpha image: it gives colour and alpha.
  tga24("_lone.tga", 4, 4, [](int, int) { return 0x202020u; });
  // lone.tga itself is never written. The alpha image stands in for it, so grey 0x20 ends up in
  // all four channels, and no message is shown.
  CSprite* lone = grLoadSprite(dir.file("lone.tga").c_str(), nullptr, 0);
  EXPECT_EQ(ext(lone)->width, 4);
  EXPECT_EQ(pageTexel(ext(lone)->tiles[0], 2, 2), 0x20202020u);
  EXPECT_TRUE(host->messages.empty());
  for (CSprite* s : {own, opaque, masked, paired, lone}) grReleaseSprite(s);
}

// Colour is 8 x 6 and alpha 4 x 8, so they overlap in 4 x 6 texels and (3, 5) is the last one
// covered. The sprite keeps the colour image's size; the alpha image's two extra rows have no
// effect. Each differing side gets its own message.
TEST_F(SpriteTest, AlphaOfADifferentSizeCoversTheOverlapAndLeavesTheRestOpaque) {
  std::string colour = tga24("big.tga", 8, 6, [](int, int) { return 0x0000FFu; });
  tga24("_big.tga", 4, 8, [](int, int) { return 0x404040u; });
  CSprite* s = grLoadSprite(colour.c_str(), nullptr, 0);
  CSpriteExt* e = ext(s);
  EXPECT_TRUE(hasMessage("x-size of texture != x-size of alpha: " + colour));
  EXPECT_TRUE(hasMessage("y-size of texture != y-size of alpha: " + colour));
  EXPECT_EQ(e->width, 8);
  EXPECT_EQ(e->frameHeight, 6);
  EXPECT_EQ(pageTexel(e->tiles[0], 3, 5), 0x400000FFu);  // inside the alpha image
  EXPECT_EQ(pageTexel(e->tiles[0], 4, 0), 0xFF0000FFu);  // beyond it: opaque
  EXPECT_EQ(pageTexel(e->tiles[0], 7, 5), 0xFF0000FFu);
  grReleaseSprite(s);
}

// A failed load still returns a sprite, with width 0 and no page, so callers can hold, draw and
// release it like any other. The failure shows up as a message box and in the error log.
TEST_F(SpriteTest, MissingAndUnreadableFilesAreReportedNeverFatal) {
  std::string missing = dir.file("none.tga");
  CSprite* s = grLoadSprite(missing.c_str(), nullptr, 0);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->width, 0);
  EXPECT_EQ(ext(s)->tiles[0].page, nullptr);
  ASSERT_EQ(host->messages.size(), 1u);
  EXPECT_EQ(host->messages[0], "file not found: " + missing);
  ASSERT_FALSE(host->errors.empty());
  EXPECT_NE(host->errors.back().find(missing), std::string::npos);

  std::string bmp = text("pic.bmp", "BM....");
  CSprite* b = grLoadSprite(bmp.c_str(), nullptr, 0);
  // An extension the loader doesn't know gives two messages: the format is unknown, and no usable
  // file was found.
  EXPECT_TRUE(hasMessage("unknown file format: " + bmp));
  EXPECT_TRUE(hasMessage("file not found: " + bmp));

  std::string broken = text("broken.tga", std::string(30, '\x07'));
  CSprite* c = grLoadSprite(broken.c_str(), nullptr, 0);
  EXPECT_TRUE(hasMessage("unknown file format: " + broken));
  EXPECT_EQ(c->width, 0);

  grBeginFrame();
  grDrawSprite(0, 0, c, 0);  // a failed sprite draws nothing
  EXPECT_EQ(rec->count("DrawPrimitive"), 0);
  grFlip();
  for (CSprite* x : {s, b, c}) grReleaseSprite(x);
}

// A file that is there but gives no picture is reported once, by its name, and is not also
// called missing; the sprite or texture stays empty.
TEST_F(SpriteTest, FilesThatDoNotDecodeAreReportedOnceAsTheirFormat) {
  // One row of 20000 pixels at 3 bytes each. The data is complete, yet an image this wide is
  // refused in the same way as a damaged one.
  std::vector<imgtest::Bytes> wideRows(1, imgtest::Bytes(3 * 20000, 0x40));
  const imgtest::Bytes widePng = imgtest::makePng(imgtest::PngSpec{20000, 1, 2, 8, false, {}, {}}, wideRows);
  imgtest::TgaSpec wide;
  wide.width = 20000;
  wide.height = 1;
  const imgtest::Bytes wideTga = imgtest::makeTga(wide, {}, imgtest::Bytes(3 * 20000, 0x40));
  struct Case {
    const char* name;
    std::string content;
  } cases[] = {
      {"empty.png", ""},
      {"empty.tga", ""},
      {"garbage.png", std::string(40, 'x')},
      {"cut.tga", std::string(30, '\x07')},
      {"wide.png", std::string(widePng.begin(), widePng.end())},
      {"wide.tga", std::string(wideTga.begin(), wideTga.end())},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = text(c.name, c.content);
    host->messages.clear();
    CSprite* sprite = grLoadSprite(file.c_str(), nullptr, 0);
    EXPECT_EQ(sprite->width, 0);
    EXPECT_EQ(host->messages, std::vector<std::string>{"unknown file format: " + file});
    // The list of messages keeps growing, so it is emptied between the two loads to show that the
    // sprite and the texture each report the file exactly once.
    host->messages.clear();
    CTexture* texture = grLoadTexture(file.c_str(), nullptr, 1, 1);
    EXPECT_EQ(texture->width, 0);
    EXPECT_EQ(host->messages, std::vector<std::string>{"unknown file format: " + file});
    grReleaseTexture(texture);
    grReleaseSprite(sprite);
  }
  // A broken alpha file beside a good colour image: reported, the colour image is used alone.
  const std::string colour = tga24("good.tga", 4, 4, grey);
  const std::string alpha = text("_good.tga", std::string(30, '\x07'));
  host->messages.clear();
  CSprite* sprite = grLoadSprite(colour.c_str(), nullptr, 0);
  EXPECT_EQ(sprite->width, 4);
  // The message names the alpha file, not the colour file the caller asked for.
  EXPECT_EQ(host->messages, std::vector<std::string>{"unknown file format: " + alpha});
  grReleaseSprite(sprite);
}

// The frame height is the image height divided by the frame count: 64 / 4 = 16. A count below 1 is
// logged as an error and taken as 1, which makes the whole image one frame of height 64. Null
// sprites are accepted by the getters and the setter.
TEST_F(SpriteTest, AnimationSettingsAndFrameCountsBelowOne) {
  CSprite* s = grLoadSprite(tga24("anim.tga", 16, 64, grey).c_str(), nullptr, 0);
  grSetSpriteAnim(s, 400, 4);
  EXPECT_EQ(grGetSpriteTime(s), 400);
  EXPECT_EQ(ext(s)->frameCount, 4);
  EXPECT_EQ(s->frameHeight, 16);
  // Compared with the count before the call, so that earlier log entries don't matter.
  size_t errors = host->errors.size();
  grSetSpriteAnim(s, 300, 0);
  EXPECT_EQ(ext(s)->frameCount, 1);
  EXPECT_EQ(s->frameHeight, 64);
  EXPECT_EQ(host->errors.size(), errors + 1);
  grSetSpriteAnim(s, 300, -3);
  EXPECT_EQ(ext(s)->frameCount, 1);
  EXPECT_STREQ(grGetSpriteName(s), dir.file("anim.tga").c_str());
  EXPECT_EQ(grGetSpriteName(nullptr), nullptr);
  EXPECT_EQ(grGetSpriteTime(nullptr), 0);
  grSetSpriteAnim(nullptr, 1, 1);
  grReleaseSprite(s);
}

// Textures follow the same sharing rules as sprites but live in a list of their own. The record
// keeps the image's size of 20 x 10, and the device texture goes away with the last release.
TEST_F(SpriteTest, TextureRecordsAreSharedAndNeedAReleasePerLoad) {
  std::string file = tga32("fx.tga", 20, 10, [](int, int) { return 0x80102030u; });
  CTexture* t = grLoadTexture(file.c_str(), nullptr, 100, 1);
  ASSERT_TRUE(t && t->texture);
  EXPECT_EQ(t->width, 20);
  EXPECT_EQ(t->height, 10);
  EXPECT_EQ(t->format, &grAlphaFormat);
  EXPECT_EQ(grLoadTexture(variant(file).c_str(), nullptr, 100, 1), t);
  EXPECT_EQ(countOf(grTextureList()), 1);
  grReleaseTexture(t);
  EXPECT_EQ(countOf(grTextureList()), 1);
  grReleaseTexture(t);
  EXPECT_EQ(countOf(grTextureList()), 0);
  EXPECT_EQ(rec->texturesAlive, 0);
  EXPECT_EQ(grLoadTexture("", nullptr, 1, 1), nullptr);
  // Even a missing file gives a record that has to be released, and its frame count of 0 is raised
  // to 1.
  CTexture* missing = grLoadTexture(dir.file("gone.tga").c_str(), nullptr, 1, 0);
  EXPECT_EQ(missing->frameCount, 1);
  EXPECT_TRUE(hasMessage("file not found: " + dir.file("gone.tga")));
  grReleaseTexture(missing);
}

// A sprite and a font of one file are separate entries in the same list, each with its own count,
// while the texture is counted in the texture list. Releasing one kind therefore never uses up a
// reference of another.
TEST_F(SpriteTest, NamesAreCountedAcrossSpritesFontsAndTextures) {
  std::string file = tga24("shared.tga", 32, 20, grey);
  CSprite* sprite = grLoadSprite(file.c_str(), nullptr, 0);
  CGraphFont* font = grLoadFont(file.c_str(), nullptr);  // not the plain sprite
  ASSERT_TRUE(font);
  EXPECT_NE(static_cast<CSprite*>(font), sprite);
  EXPECT_EQ(font->kind, kSpriteFont);
  EXPECT_EQ(grLoadFont(variant(file).c_str(), nullptr), font);
  EXPECT_EQ(font->refCount, 2);
  grAddRefFont(font);
  EXPECT_EQ(grLoadSprite(file.c_str(), nullptr, 0), sprite);  // the first of that name
  CTexture* texture = grLoadTexture(file.c_str(), nullptr, 1, 1);
  EXPECT_EQ(ext(sprite)->refCount, 2);
  EXPECT_EQ(texture->refCount, 1);
  EXPECT_EQ(spriteCount(), 2);
  // Two loads and one grAddRefFont make three references; the sprite keeps its two.
  for (int i = 0; i < 3; ++i) grReleaseFont(font);
  EXPECT_EQ(spriteCount(), 1);
  grReleaseSprite(sprite);
  EXPECT_EQ(spriteCount(), 1);
  grReleaseSprite(sprite);
  EXPECT_EQ(spriteCount(), 0);
  EXPECT_EQ(countOf(grTextureList()), 1);
  grReleaseTexture(texture);
}

// Closes the device that SetUp opened. A load still reads the image and knows its size, but the
// tiles get pages only when init runs again; texel (19, 9) is the last of the 20 x 10 image.
TEST_F(SpriteTest, SpritesLoadedWithoutADeviceAreUploadedByTheNextStart) {
  grDone();
  CSprite* s = grLoadSprite(tga24("early.tga", 20, 10, grey).c_str(), nullptr, 0);
  EXPECT_EQ(s->width, 20);
  EXPECT_EQ(ext(s)->tiles[0].page, nullptr);
  EXPECT_TRUE(host->messages.empty());
  ASSERT_EQ(init(), 0);
  ASSERT_TRUE(ext(s)->tiles[0].page);
  EXPECT_EQ(pageTexel(ext(s)->tiles[0], 19, 9) & 0xFFFFFF, 0x808080u);
  grReleaseSprite(s);
}

TEST_F(SpriteTest, FullScreenSwitchReloadsEverySpriteFontAndTexture) {
  // The colour changes at column 256, where the image is cut into tiles of 256 and 44 texels, so a
  // texel's colour tells which tile it came from.
  std::string a = tga24("a.tga", 300, 40, [](int x, int) { return x < 256 ? 0x112233u : 0x445566u; });
  // Each row holds its own number in the blue byte, so row 63 reads 0x3F and shows that the last
  // of the four frames was uploaded again.
  std::string strip = tga32("strip.tga", 16, 64, [](int, int y) { return 0xFF000000u | static_cast<u32>(y); });
  std::string fontImage = tga24("f.tga", 64, 20, grey);
  text("f.fh", "0 20 1\n65 0 0 10\n");
  std::string fx = tga24("fx.tga", 8, 8, grey);
  CSprite* s = grLoadSprite(a.c_str(), nullptr, 0);
  CSprite* anim = grLoadSprite(strip.c_str(), nullptr, 0);
  grSetSpriteAnim(anim, 400, 4);
  // A second reference, to check that the switch neither drops nor adds counts.
  grLoadSprite(strip.c_str(), nullptr, 0);
  CGraphFont* font = grLoadFont(fontImage.c_str(), nullptr);
  CTexture* texture = grLoadTexture(fx.c_str(), nullptr, 1, 1);
  int texturesBefore = rec->texturesAlive;

  // Starting again without grDone creates a second device. The objects keep their addresses, so
  // pointers held by callers stay valid; only what lives on the device is rebuilt, and the number
  // of live textures must come out unchanged.
  ASSERT_EQ(init(1), 0);
  EXPECT_EQ(rec->devicesCreated, 2);
  EXPECT_EQ(rec->texturesAlive, texturesBefore);
  EXPECT_EQ(ext(s)->TileCount(), 2);
  EXPECT_EQ(pageTexel(ext(s)->tiles[0], 0, 0) & 0xFFFFFF, 0x112233u);
  EXPECT_EQ(pageTexel(ext(s)->tiles[1], 0, 39) & 0xFFFFFF, 0x445566u);
  EXPECT_EQ(anim->frameHeight, 16);
  EXPECT_EQ(ext(anim)->frameCount, 4);
  EXPECT_EQ(grGetSpriteTime(anim), 400);
  EXPECT_EQ(ext(anim)->refCount, 2);
  EXPECT_EQ(pageTexel(ext(anim)->tiles[0], 0, 63), 0xFF00003Fu);  // all four frames again
  EXPECT_EQ(grGetFontHeight(font), 20);
  // Two letters of advance 10 each, so the metrics survived along with the image.
  EXPECT_EQ(grTextWidth(font, "AA", -1), 20);
  ASSERT_TRUE(font->tiles[0].page);
  EXPECT_TRUE(texture->texture);

  ASSERT_EQ(init(0), 0);
  EXPECT_EQ(rec->texturesAlive, texturesBefore);
  // Column 43 is the last of the 44 texels in the second tile.
  EXPECT_EQ(pageTexel(ext(s)->tiles[1], 43, 0) & 0xFFFFFF, 0x445566u);
  // Nothing is released by hand here, and the sprite, font and texture pointers must not be used
  // after this call.
  grDone();  // deletes everything still loaded
  EXPECT_EQ(spriteCount(), 0);
  EXPECT_EQ(pageCount(), 0);
  EXPECT_EQ(countOf(grTextureList()), 0);
  EXPECT_EQ(rec->texturesAlive, 0);
}

}  // namespace
}  // namespace sprtest
