/*
 * Checks the TGA reader and writer. The reading tests describe a header in a TgaSpec, let makeTga
 * put the bytes together, decode them and compare the pixels from copyArgb, covering row order,
 * pixel depths, colour maps and grey images. Refused files must leave an empty image whose copy
 * fails without writing. The last test saves pixels to a temporary folder, checks the header bytes
 * and loads the file again.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/image/tga_image.h"
#include "image/image_fixtures.h"
#include "support/temp_dir.h"

using namespace imgtest;

namespace {

// 2x2 24-bit pixels in stored order: blue, green, red per pixel.
const Bytes kBgr2x2 = {0, 0, 255, 0, 255, 0, /* row 2 */ 255, 0, 0, 255, 255, 255};

// All three bytes of an entry are equal, so the ramp of 768 bytes reads the same in any channel
// order.
Bytes greyRamp256() {
  Bytes map;
  for (int i = 0; i < 256; ++i) map.insert(map.end(), {static_cast<u8>(i), static_cast<u8>(i), static_cast<u8>(i)});
  return map;
}

}  // namespace

TEST(TgaImage, RowOrderFollowsDescriptor) {
  const u32 red = argb(255, 255, 0, 0), green = argb(255, 0, 255, 0);
  const u32 blue = argb(255, 0, 0, 255), white = argb(255, 255, 255, 255);
  struct Case {
    int descriptor;
    std::vector<u32> expected;
  } cases[] = {
      {0x20, {red, green, blue, white}},  // top to bottom
      {0x00, {blue, white, red, green}},  // bottom to top: the stored first row is the picture's last
  };
  for (const Case& c : cases) {
    TgaSpec spec;
    spec.descriptor = c.descriptor;
    cTGAImage image;
    ASSERT_EQ(decode(image, makeTga(spec, {}, kBgr2x2)), 0);
    EXPECT_EQ(image.GetWidth(), 2);
    EXPECT_EQ(image.GetHeight(), 2);
    // A 24-bit image's alpha copy reads its first byte (blue).
    std::vector<u32> pixels = copyArgb(image, 2, 2);
    // Without this the red pixel would come back with alpha 0 and the white one with 255. Setting
    // alpha everywhere leaves the row order as the thing compared.
    for (u32& p : pixels) p |= 0xFF000000u;
    EXPECT_EQ(pixels, c.expected) << "descriptor " << c.descriptor;
  }
}

TEST(TgaImage, ThirtyTwoBitCarriesItsAlpha) {
  TgaSpec spec;
  spec.bits = 32;
  spec.width = 2;
  spec.height = 1;
  // 0x20 marks rows stored top to bottom, and the low 8 is the number of alpha bits per pixel.
  spec.descriptor = 0x28;
  cTGAImage image;
  ASSERT_EQ(decode(image, makeTga(spec, {}, {10, 20, 30, 40, 50, 60, 70, 80})), 0);
  EXPECT_EQ(copyArgb(image, 2, 1), (std::vector<u32>{argb(40, 30, 20, 10), argb(80, 70, 60, 50)}));
}

TEST(TgaImage, SixteenBitChannelsWithBlueAsAlpha) {
  TgaSpec spec;
  spec.bits = 16;
  spec.width = 2;
  spec.height = 1;
  cTGAImage image;
  // Pixels are stored low byte first with five bits per channel. A full 31 becomes 31 << 3 = 248
  // and not 255, and the blue pixel shows the same 248 as its alpha.
  ASSERT_EQ(decode(image, makeTga(spec, {}, {0x00, 0x7C, 0x1F, 0x00})), 0);  // 0x7C00 red, 0x001F blue
  EXPECT_EQ(copyArgb(image, 2, 1), (std::vector<u32>{argb(0, 248, 0, 0), argb(248, 0, 0, 248)}));
}

TEST(TgaImage, PalettedAndGreyImages) {
  // Palette: 0 black, 1 red, 2 = (3, 2, 1); indices 1, 2 / 0, 1 stored top-down.
  Bytes map(768, 0);
  // Map entries are stored blue, green, red, so 3 + 2 is the red byte of entry 1.
  map[3 + 2] = 255;
  map[6] = 1;
  map[7] = 2;
  map[8] = 3;
  const Bytes indices = {1, 2, 0, 1};
  TgaSpec paletted;
  paletted.imageType = 1;
  paletted.colourMapType = 1;
  paletted.mapLength = 256;
  paletted.mapEntryBits = 24;
  paletted.bits = 8;
  paletted.descriptor = 0x20;
  cTGAImage image;
  ASSERT_EQ(decode(image, makeTga(paletted, map, indices)), 0);
  EXPECT_TRUE(image.PaletteHasBlack());
  std::vector<u32> pixels = copyArgb(image, 2, 2);
  // Alpha is the first stored byte of the map entry, its blue: 0 for the red entry and 1 for (3,
  // 2, 1).
  EXPECT_EQ(pixels, (std::vector<u32>{argb(0, 255, 0, 0), argb(1, 3, 2, 1), argb(0, 0, 0, 0), argb(0, 255, 0, 0)}));

  std::vector<u32> mask(4, 0x00123456);
  image.CopyMaskAlpha(0, 0, 2, 2, mask.data(), 0, 0, 2, 2, 0, 4, 8, 8, 24);
  // The third pixel has index 0, black, and becomes transparent; the dark (3, 2, 1) stays opaque.
  // The colour bits 0x123456 are kept.
  EXPECT_EQ(mask, (std::vector<u32>{0xFF123456, 0xFF123456, 0x00123456, 0xFF123456}));

  // The same indices without a colour map read as grey; index 0 is black.
  TgaSpec grey = paletted;
  // The spec is a copy of the paletted one, so the map fields have to be cleared as well;
  // otherwise the header would announce a map that the file does not hold.
  grey.imageType = 3;
  grey.colourMapType = 0;
  grey.mapLength = 0;
  grey.mapEntryBits = 0;
  ASSERT_EQ(decode(image, makeTga(grey, {}, indices)), 0);
  EXPECT_TRUE(image.PaletteHasBlack());
  EXPECT_EQ(copyArgb(image, 2, 2), (std::vector<u32>{argb(1, 1, 1, 1), argb(2, 2, 2, 2), 0u, argb(1, 1, 1, 1)}));
  ASSERT_EQ(decode(image, makeTga(grey, {}, {1, 2, 3, 4})), 0);
  // The same object answered true just before: each decode works the answer out again, and the
  // values 1 to 4 hold no black.
  EXPECT_FALSE(image.PaletteHasBlack());
}

TEST(TgaImage, ColourMapSpecificationIsUsed) {
  // A 16-bit colour map of two entries starting at index 4, behind a three-byte image ID: the
  // header's map fields place the pixels right after its four bytes (no fixed-size map).
  TgaSpec spec;
  spec.idLength = 3;
  spec.imageType = 1;
  spec.colourMapType = 1;
  spec.mapFirst = 4;
  spec.mapLength = 2;
  spec.mapEntryBits = 16;
  spec.bits = 8;
  spec.width = 3;
  spec.height = 1;
  spec.descriptor = 0x20;
  cTGAImage image;
  // Index 4 is the map's first entry, 0x7C00 (red), and index 5 its second, 0x001F (blue). Index 0
  // lies below mapFirst.
  ASSERT_EQ(decode(image, makeTga(spec, {0x00, 0x7C, 0x1F, 0x00}, {4, 5, 0})), 0);
  std::vector<u32> pixels = copyArgb(image, 3, 1);
  // A five-bit 31 from the map comes out as 255 here, where 16-bit pixels give 248.
  EXPECT_EQ(pixels[0] & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(pixels[1] & 0xFFFFFF, 0x0000FFu);
  EXPECT_EQ(pixels[2] & 0xFFFFFF, 0u);  // outside the map: black
  // The pixel outside the map counts as black for this answer too.
  EXPECT_TRUE(image.PaletteHasBlack());
}

TEST(TgaImage, RefusesWhatItCannotRead) {
  TgaSpec good;
  const Bytes file = makeTga(good, {}, kBgr2x2);
  struct Case {
    const char* what;
    Bytes file;
  } cases[] = {
      {"empty", {}},
      {"header cut", Bytes(file.begin(), file.begin() + 17)},
      {"pixels cut", Bytes(file.begin(), file.end() - 1)},
      {"run-length type", makeTga([&] { auto s = good; s.imageType = 10; return s; }(), {}, kBgr2x2)},
      {"type 0", makeTga([&] { auto s = good; s.imageType = 0; return s; }(), {}, kBgr2x2)},
      {"15 bits", makeTga([&] { auto s = good; s.bits = 15; return s; }(), {}, kBgr2x2)},
      {"zero width", makeTga([&] { auto s = good; s.width = 0; return s; }(), {}, kBgr2x2)},
      {"zero height", makeTga([&] { auto s = good; s.height = 0; return s; }(), {}, kBgr2x2)},
      {"lying width", makeTga([&] { auto s = good; s.width = 60000; return s; }(), {}, kBgr2x2)},
      {"image ID past the end", file},
      {"colour map type 2", makeTga([&] { auto s = good; s.colourMapType = 2; return s; }(), {}, kBgr2x2)},
      {"mapped without map", makeTga([&] { auto s = good; s.imageType = 1; s.bits = 8; return s; }(), {}, {0, 0, 0, 0})},
      {"mapped 24-bit indices", makeTga([&] { auto s = good; s.imageType = 1; s.colourMapType = 1; s.mapLength = 1; s.mapEntryBits = 24; return s; }(), {0, 0, 0}, kBgr2x2)},
      {"colour map cut", makeTga([&] { auto s = good; s.colourMapType = 1; s.mapLength = 256; s.mapEntryBits = 24; return s; }(), Bytes(100, 0), kBgr2x2)},
  };
  // Byte 0 is the length of the image ID. 200 is far more than the 12 bytes after the header. The
  // index is the case's position in the table, so a case inserted before it means changing this
  // number.
  cases[9].file[0] = 200;  // claims an image ID the file does not hold
  for (const Case& c : cases) {
    cTGAImage image;
    EXPECT_NE(decode(image, c.file), 0) << c.what;
    EXPECT_EQ(image.GetWidth(), 0) << c.what;
    // The fill of 7 shows whether a copy from a refused image wrote anything before returning -1.
    std::vector<u32> pixels(4, 7);
    EXPECT_EQ(image.CopyRect(0, 0, 2, 2, pixels.data(), 0, 0, 2, 2, 0, 4, 8, 8, 8, 8, 8, 16, 8, 0, 24), -1) << c.what;
    EXPECT_EQ(pixels, std::vector<u32>(4, 7)) << c.what;
  }
}

TEST(TgaImage, ReloadReplacesTheEarlierPicture) {
  cTGAImage image;
  TgaSpec spec;
  ASSERT_EQ(decode(image, makeTga(spec, {}, kBgr2x2)), 0);
  // Five bytes are less than the 18-byte header. The failed load must also drop the earlier 2 x 2
  // picture, so the width is 0 and not 2.
  EXPECT_NE(decode(image, Bytes(5, 0)), 0);
  EXPECT_EQ(image.GetWidth(), 0);
  spec.width = 1;
  spec.height = 1;
  ASSERT_EQ(decode(image, makeTga(spec, greyRamp256(), {1, 2, 3})), 0);  // a map on a true-colour image is skipped
  EXPECT_EQ(image.GetWidth(), 1);
}

TEST(TgaImage, SaveWritesHeaderAndPixels) {
  testsupport::TempDir dir;
  const std::string name = dir.file("saved.tga");
  const Bytes pixels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  struct Case {
    int height;
    u8 heightByte, descriptor;
  } cases[] = {{-2, 2, 0x20}, {2, 2, 8}};
  // A negative height means rows given top to bottom: the header stores the size 2 and sets 0x20.
  // With a positive height that bit is clear. The second round overwrites the file of the first.
  for (const Case& c : cases) {
    cTGAImage writer;
    ASSERT_EQ(writer.Save(name.c_str(), pixels.data(), 24, 2, c.height), 0);
    std::ifstream in(name, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // 18 header bytes and the pixels, so no image ID, colour map or footer is written.
    ASSERT_EQ(file.size(), 18u + pixels.size());
    EXPECT_EQ(file[2], 2);
    EXPECT_EQ(file[12], 2);
    // Bytes 14 and 15 hold the height, low byte first; 12 is the low byte of the width, 16 the
    // bits per pixel and 17 the descriptor.
    EXPECT_EQ(file[14], c.heightByte);
    EXPECT_EQ(file[15], 0);
    EXPECT_EQ(file[16], 24);
    EXPECT_EQ(file[17], c.descriptor);
    EXPECT_EQ(Bytes(file.begin() + 18, file.end()), pixels);
    cTGAImage reader;
    ASSERT_EQ(reader.Load(name.c_str()), 0);
    // Loading gives a positive height in both cases, whatever the sign passed to Save.
    EXPECT_EQ(reader.GetHeight(), 2);
  }
  cTGAImage writer;
  // Each call has one fault: no pixels, a depth of 12 bits, a folder that does not exist.
  EXPECT_NE(writer.Save(name.c_str(), nullptr, 24, 2, 2), 0);
  EXPECT_NE(writer.Save(name.c_str(), pixels.data(), 12, 2, 2), 0);
  EXPECT_NE(writer.Save(dir.file("missing/x.tga").c_str(), pixels.data(), 24, 2, 2), 0);
}
