/*
 * Checks the PNG decoder on files encoded in memory with libpng's colour types and bit depths. One
 * table states for each kind of file the decoded bit depth and the exact pixels after the colour
 * and alpha copies, which is possible because PNG is lossless. Broken files are made from one good
 * file by cutting it, changing bytes or rewriting its sizes with withSize, and the image must be
 * empty after each refusal.
 */
#include <gtest/gtest.h>

#include <png.h>
#include <zlib.h>

#include "engine/image/png_image.h"
#include "image/image_fixtures.h"

using namespace imgtest;

namespace {

// Sets the IHDR width and height of a PNG and mends the chunk's CRC, so only the sizes lie.
Bytes withSize(Bytes file, u32 width, u32 height) {
  // The pointer skips the 8-byte signature and stands on the chunk's length field, so the width is
  // at 8, the height at 12 and the CRC at 21, high byte first. The file must hold at least 33
  // bytes.
  u8* ihdr = file.data() + 8;  // length (4), "IHDR", 13 data bytes, CRC
  for (int i = 0; i < 4; ++i) {
    ihdr[8 + i] = static_cast<u8>(width >> (24 - 8 * i));
    ihdr[12 + i] = static_cast<u8>(height >> (24 - 8 * i));
  }
  // The CRC covers the chunk type and its 13 data bytes, 17 in all, but not the length. With the
  // old CRC the file could be refused for its checksum and the size limits would go untested.
  u32 crc = static_cast<u32>(crc32(0, ihdr + 4, 17));
  for (int i = 0; i < 4; ++i) ihdr[21 + i] = static_cast<u8>(crc >> (24 - 8 * i));
  return file;
}

const Bytes kRgb2x1 = {10, 20, 30, 200, 100, 50};

PngSpec png(int w, int h, int colourType, int depth, bool interlaced = false, std::vector<u8> palette = {},
            std::vector<u8> transparency = {}) {
  return PngSpec{w, h, colourType, depth, interlaced, std::move(palette), std::move(transparency)};
}

}  // namespace

TEST(PngImage, DecodesEveryColourTypeToEightBitChannels) {
  // Samples below 8 bits are packed from the high bits down and grey ones are stretched to 0..255:
  // 0xF8 holds 15 and 8, giving 15 * 17 = 255 and 8 * 17 = 136. Palette indices are not stretched:
  // 0x60 at 2 bits is 1, then 2. Of 16-bit samples the high byte remains, so 0x1234 gives 18.
  struct Case {
    const char* what;
    PngSpec spec;
    std::vector<Bytes> rows;
    int bits;
    std::vector<u32> expected;  // A8R8G8B8 after the colour and alpha copies
  } cases[] = {
      {"rgba", png(2, 1, PNG_COLOR_TYPE_RGBA, 8), {{10, 20, 30, 40, 50, 60, 70, 80}}, 32,
       {argb(40, 10, 20, 30), argb(80, 50, 60, 70)}},
      {"rgb (alpha from the first byte)", png(2, 1, PNG_COLOR_TYPE_RGB, 8), {kRgb2x1}, 24,
       {argb(10, 10, 20, 30), argb(200, 200, 100, 50)}},
      {"grey", png(2, 1, PNG_COLOR_TYPE_GRAY, 8), {{0, 77}}, 8, {argb(0, 0, 0, 0), argb(77, 77, 77, 77)}},
      {"grey 1 bit", png(2, 1, PNG_COLOR_TYPE_GRAY, 1), {{0x80}}, 8, {argb(255, 255, 255, 255), 0u}},
      {"grey 4 bits", png(2, 1, PNG_COLOR_TYPE_GRAY, 4), {{0xF8}}, 8,
       {argb(255, 255, 255, 255), argb(136, 136, 136, 136)}},
      {"grey with alpha (alpha dropped)", png(2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8), {{90, 10, 180, 255}}, 8,
       {argb(90, 90, 90, 90), argb(180, 180, 180, 180)}},
      {"rgb 16 bits", png(2, 1, PNG_COLOR_TYPE_RGB, 16), {{0xFF, 0xFF, 0x80, 0x80, 0, 0, 0, 0, 0x12, 0x34, 0xFF, 0xFF}}, 24,
       {argb(255, 255, 128, 0), argb(0, 0, 18, 255)}},
      {"palette 2 bits", png(2, 1, PNG_COLOR_TYPE_PALETTE, 2, false, {1, 2, 3, 200, 150, 100, 7, 8, 9}), {{0x60}}, 24,
       {argb(200, 200, 150, 100), argb(7, 7, 8, 9)}},
      {"palette 8 bits", png(2, 1, PNG_COLOR_TYPE_PALETTE, 8, false, {1, 2, 3, 200, 150, 100}), {{1, 0}}, 24,
       {argb(200, 200, 150, 100), argb(1, 1, 2, 3)}},
      // A tRNS chunk adds no alpha: the alpha copy takes the first channel, as for any 24-bit image.
      {"palette with transparency", png(2, 1, PNG_COLOR_TYPE_PALETTE, 8, false, {255, 10, 20, 1, 2, 3}, {0, 128}),
       {{0, 1}}, 24, {argb(255, 255, 10, 20), argb(1, 1, 2, 3)}},
      {"palette 4 bits with transparency", png(2, 1, PNG_COLOR_TYPE_PALETTE, 4, false, {9, 8, 7, 200, 0, 50}, {0}),
       {{0x01}}, 24, {argb(9, 9, 8, 7), argb(200, 200, 0, 50)}},
      {"grey with transparency", png(2, 1, PNG_COLOR_TYPE_GRAY, 8, false, {}, {77}), {{0, 77}}, 8,
       {argb(0, 0, 0, 0), argb(77, 77, 77, 77)}},
      {"grey 2 bits with transparency", png(2, 1, PNG_COLOR_TYPE_GRAY, 2, false, {}, {3}), {{0xD0}}, 8,
       {argb(255, 255, 255, 255), argb(85, 85, 85, 85)}},
      {"rgb with transparency", png(2, 1, PNG_COLOR_TYPE_RGB, 8, false, {}, {10, 20, 30}), {kRgb2x1}, 24,
       {argb(10, 10, 20, 30), argb(200, 200, 100, 50)}},
      {"interlaced", png(2, 2, PNG_COLOR_TYPE_RGB, 8, true), {kRgb2x1, {1, 2, 3, 4, 5, 6}}, 24,
       {argb(10, 10, 20, 30), argb(200, 200, 100, 50), argb(1, 1, 2, 3), argb(4, 4, 5, 6)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes file = makePng(c.spec, c.rows);
    // Stops here when the fixture made no file, so that an encoding problem is not taken for a
    // decoder failure.
    ASSERT_FALSE(file.empty()) << c.what;
    cPNGImage image;
    ASSERT_EQ(decode(image, file), 0) << c.what;
    EXPECT_EQ(image.GetWidth(), c.spec.width) << c.what;
    EXPECT_EQ(image.GetHeight(), c.spec.height) << c.what;
    EXPECT_EQ(image.GetBitsPerPixel(), c.bits) << c.what;
    EXPECT_EQ(copyArgb(image, c.spec.width, c.spec.height), c.expected) << c.what;
    // This holds for the grey cases with a 0 pixel too, whereas a TGA grey image with index 0
    // answers true.
    EXPECT_FALSE(image.PaletteHasBlack()) << c.what;
  }
}

TEST(PngImage, RefusesBrokenFiles) {
  const Bytes good = makePng(png(2, 1, PNG_COLOR_TYPE_RGB, 8), {kRgb2x1});
  Bytes badSignature = good;
  badSignature[1] = 'Q';
  Bytes badCrc = good;
  // Offset 29 is the first byte of the IHDR checksum: 8 of signature, 4 of length, 4 of type and
  // 13 of data come before it.
  badCrc[29] ^= 0xFF;
  struct Case {
    const char* what;
    Bytes file;
  } cases[] = {
      {"empty", {}},
      {"signature only", Bytes(good.begin(), good.begin() + 8)},
      {"bad signature", badSignature},
      {"header chunk cut", Bytes(good.begin(), good.begin() + 20)},
      {"image data cut", Bytes(good.begin(), good.end() - 20)},
      {"header checksum", badCrc},
      {"wider than allowed", withSize(good, 20000, 1)},
      {"too many pixels", withSize(good, 5000, 5000)},
      {"sizes lie", withSize(good, 64, 64)},
  };
  // The closing IEND chunk takes 12 bytes, so cutting 20 also damages the chunk before it. In the
  // last case the header promises 64 x 64 pixels while the data holds 2 x 1.
  for (const Case& c : cases) {
    cPNGImage image;
    EXPECT_NE(decode(image, c.file), 0) << c.what;
    EXPECT_EQ(image.GetWidth(), 0) << c.what;
    EXPECT_EQ(image.View().data, nullptr) << c.what;
  }
}

TEST(PngImage, NullBufferFails) {
  cPNGImage image;
  // Called directly because decode takes a vector; the length of 10 makes the null pointer itself
  // the reason for the failure.
  EXPECT_NE(image.LoadFromMemory(nullptr, 10), 0);
}
