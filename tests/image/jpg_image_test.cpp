/*
 * Checks the JPEG decoder by encoding small pictures in memory, decoding them and reading the
 * result back through the image's size, bit depth and copyArgb. JPEG is lossy, so near compares
 * colours within a tolerance. Broken files are cut from a good one, filled with garbage or given
 * false sizes by withSize, and a refused file must leave the image empty.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/image/jpg_image.h"
#include "image/image_fixtures.h"

using namespace imgtest;

namespace {

// 8x8 pixels: left half (200, 40, 10), right half (20, 90, 230).
Bytes twoColours() {
  Bytes pixels;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      if (x < 4) pixels.insert(pixels.end(), {200, 40, 10});
      else pixels.insert(pixels.end(), {20, 90, 230});
    }
  return pixels;
}

bool near(u32 pixel, u32 expected, int tolerance) {
  // Shifts 0, 8 and 16 leave the top byte out: the alpha copy of a colour image puts a colour byte
  // there, not the 0 of the expected values.
  for (int shift = 0; shift < 24; shift += 8) {
    int a = static_cast<int>((pixel >> shift) & 0xFF), b = static_cast<int>((expected >> shift) & 0xFF);
    if (std::abs(a - b) > tolerance) return false;
  }
  return true;
}

// The frame header's sizes replaced; the rest of the file unchanged.
Bytes withSize(Bytes file, int width, int height) {
  // FF C0 marks a baseline frame. Two marker bytes, two of length and one of precision come first,
  // so the height is at i + 5 and the width at i + 7, high byte first. The loop bound keeps i + 8
  // inside the file.
  for (size_t i = 0; i + 9 < file.size(); ++i) {
    if (file[i] == 0xFF && file[i + 1] == 0xC0) {
      file[i + 5] = static_cast<u8>(height >> 8);
      file[i + 6] = static_cast<u8>(height);
      file[i + 7] = static_cast<u8>(width >> 8);
      file[i + 8] = static_cast<u8>(width);
      break;
    }
  }
  return file;
}

}  // namespace

TEST(JpgImage, ColourGivesRgbAndGreyGivesOneByte) {
  cJPGImage image;
  ASSERT_EQ(decode(image, makeJpeg(8, 8, 3, twoColours())), 0);
  EXPECT_EQ(image.GetWidth(), 8);
  EXPECT_EQ(image.GetHeight(), 8);
  EXPECT_EQ(image.GetBitsPerPixel(), 24);
  std::vector<u32> pixels = copyArgb(image, 8, 8);
  // Index 8 * 3 + 1 is row 3, column 1; + 6 is column 6. Both stand clear of the colour edge at
  // column 4.
  EXPECT_TRUE(near(pixels[8 * 3 + 1], argb(0, 200, 40, 10), 4)) << std::hex << pixels[8 * 3 + 1];
  EXPECT_TRUE(near(pixels[8 * 3 + 6], argb(0, 20, 90, 230), 4)) << std::hex << pixels[8 * 3 + 6];

  Bytes grey(16);
  for (int i = 0; i < 16; ++i) grey[i] = static_cast<u8>(i < 8 ? 30 : 220);
  ASSERT_EQ(decode(image, makeJpeg(4, 4, 1, grey)), 0);
  EXPECT_EQ(image.GetBitsPerPixel(), 8);
  pixels = copyArgb(image, 4, 4);
  EXPECT_TRUE(near(pixels[0], argb(0, 30, 30, 30), 3));
  EXPECT_NEAR(static_cast<int>(pixels[0] >> 24), 30, 3);  // the grey byte is the alpha
  EXPECT_TRUE(near(pixels[15], argb(0, 220, 220, 220), 3));
}

TEST(JpgImage, TruncatedScanEndsTheDecode) {
  Bytes pixels;
  for (int i = 0; i < 64 * 64; ++i) pixels.insert(pixels.end(), {static_cast<u8>(i), static_cast<u8>(i * 7), 99});
  const Bytes file = makeJpeg(64, 64, 3, pixels, 90);
  cJPGImage image;
  // The first half keeps the headers, so the decode succeeds with the full size; the pixels are
  // not checked.
  ASSERT_EQ(decode(image, Bytes(file.begin(), file.begin() + static_cast<long>(file.size() / 2))), 0);
  EXPECT_EQ(image.GetWidth(), 64);
  EXPECT_EQ(image.GetHeight(), 64);
}

TEST(JpgImage, RefusesBrokenFiles) {
  const Bytes good = makeJpeg(8, 8, 3, twoColours());
  Bytes garbage(200, 0x42);
  struct Case {
    const char* what;
    Bytes file;
  } cases[] = {
      {"empty", {}},
      {"start marker only", Bytes(good.begin(), good.begin() + 2)},
      {"headers cut", Bytes(good.begin(), good.begin() + 40)},
      {"not a jpeg", garbage},
      {"wider than allowed", withSize(good, 20000, 8)},
      {"too many pixels", withSize(good, 5000, 5000)},
  };
  for (const Case& c : cases) {
    cJPGImage image;
    EXPECT_NE(decode(image, c.file), 0) << c.what;
    EXPECT_EQ(image.GetWidth(), 0) << c.what;
    EXPECT_EQ(image.View().data, nullptr) << c.what;
  }
}
