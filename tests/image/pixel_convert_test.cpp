/*
 * Checks the pixel copies on hand-made pictures: scaling by block averages, packing into texture
 * formats, mirroring, clipping at the picture's edge, palettes and refused arguments. A test
 * builds a source view (through Picture or by hand), wraps a vector as the target with targetOf
 * and compares whole target pixels. The colour copy and the alpha copies write separate bits of
 * the same target, so targets often start with a known fill that shows which bits were left alone.
 */
#include <gtest/gtest.h>

#include "engine/image/pixel_convert.h"

namespace {

// An unpaletted 32-bit picture laid out as the PNG decoder gives it: R at 0, G at 8, B at 16, A at 24.
struct Picture {
  std::vector<u32> pixels;
  imgPixels view;

  // The view points into this object's own vector, so pixels must not be resized afterwards, and a
  // copied Picture would still view the first one's memory. Channels are given as {bits, shift}.
  Picture(int w, int h, std::vector<u32> p) : pixels(std::move(p)) {
    view.data = reinterpret_cast<const u8*>(pixels.data());
    view.width = w;
    view.height = h;
    view.bytesPerPixel = 4;
    view.stride = 4 * w;
    view.red = {8, 0};
    view.green = {8, 8};
    view.blue = {8, 16};
    view.alpha = {8, 24};
  }
};

u32 rgba(u32 r, u32 g, u32 b, u32 a) { return r | (g << 8) | (b << 16) | (a << 24); }

const imgColourFormat kArgb{{8, 16}, {8, 8}, {8, 0}};
const imgChannel kArgbAlpha{8, 24};

// The target borrows the vector's memory, which must hold at least w * h elements and outlive the
// copy. The element type sets the pixel size, and rows follow each other without padding.
template <class T>
imgTarget targetOf(std::vector<T>& out, int w, int h) {
  return imgTarget{reinterpret_cast<u8*>(out.data()), 0, 0, w, h, static_cast<int>(sizeof(T)), w * static_cast<int>(sizeof(T))};
}

}  // namespace

TEST(PixelConvert, HalvingAveragesTwoByTwoBlocks) {
  // Coordinates up to 63 times 4 give at most 252, so red and green fit a byte and each target
  // pixel has its own expected value. Blue is a checkerboard, which puts two 255s in each 2x2
  // block.
  std::vector<u32> source(64 * 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) source[y * 64 + x] = rgba(x * 4, y * 4, (x + y) & 1 ? 255 : 0, 255);
  Picture picture(64, 64, source);
  std::vector<u32> out(32 * 32, 0);
  ASSERT_EQ(imgCopyColour(picture.view, {0, 0, 64, 64}, targetOf(out, 32, 32), kArgb), 0);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      // Red: (8x + 8x + 4 + 8x + 8x + 4) / 4 = 8x + 2; blue: two of four pixels 255 -> 127.
      u32 expected = ((8u * x + 2) << 16) | ((8u * y + 2) << 8) | 127u;
      ASSERT_EQ(out[y * 32 + x], expected) << x << "," << y;
    }
}

TEST(PixelConvert, ThreeByThreeBlocksTruncateTheFactor) {
  // 65536 / 9 truncates, so a block of nine 255s averages to 254.
  Picture white(3, 3, std::vector<u32>(9, rgba(255, 255, 255, 255)));
  std::vector<u32> one(1, 0);
  // 65536 / 9 gives 7281, and 9 * 255 * 7281 / 65536 is 254.97, which is cut to 254 (0xFE). Alpha
  // stays 0 because the colour copy does not touch it.
  imgCopyColour(white.view, {0, 0, 3, 3}, targetOf(one, 1, 1), kArgb);
  EXPECT_EQ(one[0], 0x00FEFEFEu);
}

// The texture formats the device chooses from: bytes, bits and shifts of red, green, blue, alpha.
TEST(PixelConvert, EveryTextureFormatRecordIsFilledBitExactly) {
  struct Record {
    const char* name;
    int bytes;
    int bits[4];
    int shifts[4];
  } records[] = {
      {"A8R8G8B8", 4, {8, 8, 8, 8}, {16, 8, 0, 24}}, {"X8R8G8B8", 4, {8, 8, 8, 0}, {16, 8, 0, 0}},
      {"R8G8B8", 3, {8, 8, 8, 0}, {16, 8, 0, 0}},    {"A4R4G4B4", 2, {4, 4, 4, 4}, {8, 4, 0, 12}},
      {"A1R5G5B5", 2, {5, 5, 5, 1}, {10, 5, 0, 15}}, {"X1R5G5B5", 2, {5, 5, 5, 0}, {10, 5, 0, 0}},
      {"R5G6B5", 2, {5, 6, 5, 0}, {11, 5, 0, 0}},
  };
  const u32 source[4] = {200, 100, 255, 128};  // red, green, blue, alpha
  Picture pixel(1, 1, {rgba(source[0], source[1], source[2], source[3])});
  for (const Record& r : records) {
    // Bits no channel owns start as ones and must stay so.
    u32 owned = 0, expected = 0;
    for (int c = 0; c < 4; ++c) {
      // A channel keeps its top bits: for R5G6B5, 200 >> 3 = 25, 100 >> 2 = 25 and 255 >> 3 = 31
      // pack to 0xCB3F. A channel of 0 bits has an empty mask and adds nothing.
      owned |= ((1u << r.bits[c]) - 1) << r.shifts[c];
      expected |= (source[c] >> (8 - r.bits[c])) << r.shifts[c];
    }
    // Shifting a 32-bit value by 32 is undefined, so four bytes get their own case. For X1R5G5B5
    // the channels own 0x7FFF of 0xFFFF, which leaves bit 15 expected as one.
    const u32 full = r.bytes == 4 ? 0xFFFFFFFFu : (1u << (8 * r.bytes)) - 1;
    expected |= full & ~owned;
    std::vector<u8> out(static_cast<size_t>(r.bytes) + 1, 0xFF);  // one guard byte
    imgTarget target{out.data(), 0, 0, 1, 1, r.bytes, r.bytes};
    imgColourFormat format{{r.bits[0], r.shifts[0]}, {r.bits[1], r.shifts[1]}, {r.bits[2], r.shifts[2]}};
    ASSERT_EQ(imgCopyColour(pixel.view, {0, 0, 1, 1}, target, format), 0) << r.name;
    // Formats without alpha pass a channel of 0 bits here; the copy must still report success and
    // change nothing.
    ASSERT_EQ(imgCopyAlpha(pixel.view, {0, 0, 1, 1}, target, imgChannel{r.bits[3], r.shifts[3]}), 0) << r.name;
    u32 got = 0;
    // Pixels are stored lowest byte first. Putting them together byte by byte also works for the
    // three-byte format, which no integer type matches.
    for (int b = 0; b < r.bytes; ++b) got |= static_cast<u32>(out[static_cast<size_t>(b)]) << (8 * b);
    EXPECT_EQ(got, expected) << r.name << std::hex << " got " << got;
    EXPECT_EQ(out.back(), 0xFF) << r.name;
  }
}

TEST(PixelConvert, ColourCopyKeepsAlphaAndOtherBits) {
  Picture pixel(1, 1, {rgba(1, 2, 3, 4)});
  std::vector<u32> out(1, 0xAB000000u);
  imgCopyColour(pixel.view, {0, 0, 1, 1}, targetOf(out, 1, 1), kArgb);
  EXPECT_EQ(out[0], 0xAB010203u);
  // The colour copy has just left 0xAB in place; now the alpha copy must replace that byte with 4
  // and keep the colour.
  imgCopyAlpha(pixel.view, {0, 0, 1, 1}, targetOf(out, 1, 1), kArgbAlpha);
  EXPECT_EQ(out[0], 0x04010203u);
}

TEST(PixelConvert, NegativeSizesMirror) {
  // A negative size flips the direction while x and y still name the low edge of the rectangle.
  // {1, 0, -1, 2} therefore takes column 1 alone and stretches it over both target columns, giving
  // 2, 2, 4, 4.
  Picture picture(2, 2, {rgba(1, 0, 0, 0), rgba(2, 0, 0, 0), rgba(3, 0, 0, 0), rgba(4, 0, 0, 0)});
  struct Case {
    imgRect rect;
    std::vector<u32> reds;
  } cases[] = {
      {{0, 0, 2, 2}, {1, 2, 3, 4}},
      {{0, 0, -2, 2}, {2, 1, 4, 3}},
      {{0, 0, 2, -2}, {3, 4, 1, 2}},
      {{0, 0, -2, -2}, {4, 3, 2, 1}},
      {{1, 0, -1, 2}, {2, 2, 4, 4}},
  };
  for (const Case& c : cases) {
    std::vector<u32> out(4, 0);
    imgCopyColour(picture.view, c.rect, targetOf(out, 2, 2), kArgb);
    // The target's alpha starts at 0 and the colour copy leaves it so, which means the shift
    // leaves red alone.
    for (u32& p : out) p >>= 16;
    EXPECT_EQ(out, c.reds) << c.rect.x << " " << c.rect.w << " " << c.rect.h;
  }
}

TEST(PixelConvert, BottomUpRowsAreDeliveredUpright) {
  Picture picture(1, 2, {rgba(9, 0, 0, 0), rgba(5, 0, 0, 0)});  // stored last row first
  // The flag makes the last stored row the top one, so 5 must arrive before 9.
  picture.view.bottomUp = true;
  std::vector<u32> out(2, 0);
  imgCopyColour(picture.view, {0, 0, 1, 2}, targetOf(out, 1, 2), kArgb);
  EXPECT_EQ(out, (std::vector<u32>{5u << 16, 9u << 16}));
}

TEST(PixelConvert, OnlyTheOverlapIsReadAndTheRestIsOpaque) {
  // A 2x2 alpha picture copied over a 3x3 tile: the outer row and column get alpha all ones.
  Picture alpha(2, 2, {rgba(0, 0, 0, 10), rgba(0, 0, 0, 20), rgba(0, 0, 0, 30), rgba(0, 0, 0, 40)});
  std::vector<u32> out(9, 0x00C0FFEEu);
  ASSERT_EQ(imgCopyAlpha(alpha.view, {0, 0, 3, 3}, targetOf(out, 3, 3), kArgbAlpha), 0);
  std::vector<u32> alphas;
  for (u32 p : out) {
    EXPECT_EQ(p & 0xFFFFFF, 0xC0FFEEu);
    alphas.push_back(p >> 24);
  }
  EXPECT_EQ(alphas, (std::vector<u32>{10, 20, 255, 30, 40, 255, 255, 255, 255}));
  // Colour outside the picture is black; its alpha bits stay.
  Picture reds(2, 2, {rgba(1, 0, 0, 0), rgba(2, 0, 0, 0), rgba(3, 0, 0, 0), rgba(4, 0, 0, 0)});
  std::vector<u32> colour(4, 0x7F123456u);
  // The rectangle starts at the picture's last pixel, so one target pixel gets red 4 and the other
  // three lie outside.
  imgCopyColour(reds.view, {1, 1, 2, 2}, targetOf(colour, 2, 2), kArgb);
  EXPECT_EQ(colour, (std::vector<u32>{0x7F040000u, 0x7F000000u, 0x7F000000u, 0x7F000000u}));
  // Blocks partly outside average only their pixels inside: 2 to 1 across the edge.
  Picture row(3, 1, {rgba(90, 0, 0, 0), rgba(30, 0, 0, 0), rgba(60, 0, 0, 0)});
  std::vector<u32> two(2, 0);
  // Four source columns go into two. The first block is (90 + 30) / 2 = 60; the second has 60
  // inside and one column outside, which must not count: dividing by two would give 30.
  imgCopyColour(row.view, {0, 0, 4, 1}, targetOf(two, 2, 1), kArgb);
  EXPECT_EQ(two[0] >> 16, 60u);
  EXPECT_EQ(two[1] >> 16, 60u);
}

TEST(PixelConvert, PaletteExpansionAndMask) {
  u8 palette[768] = {};
  // Entry i starts at byte 3 * i with its blue byte; entry 0 stays black.
  palette[3] = 255;                     // 1: blue
  palette[6] = 1;                       // 2: nearly black (blue 1)
  palette[9] = palette[10] = palette[11] = 90;  // 3: grey
  const u8 indices[4] = {0, 1, 2, 3};
  imgPixels view;
  view.data = indices;
  view.width = 4;
  view.height = 1;
  view.bytesPerPixel = 1;
  view.stride = 4;
  view.palette = palette;
  std::vector<u32> out(4, 0);
  imgCopyColour(view, {0, 0, 4, 1}, targetOf(out, 4, 1), kArgb);
  EXPECT_EQ(out, (std::vector<u32>{0u, 0x0000FFu, 0x000001u, 0x5A5A5Au}));
  imgCopyMaskAlpha(view, {0, 0, 4, 1}, targetOf(out, 4, 1), kArgbAlpha);
  EXPECT_EQ(out, (std::vector<u32>{0u, 0xFF0000FFu, 0xFF000001u, 0xFF5A5A5Au}));
  // Averaged over a block, black and (0, 0, 1) stay black enough to be transparent.
  std::vector<u32> half(2, 0);
  // Indices 0 and 1 average to blue 127, which is not black, so the first block is opaque.
  imgCopyMaskAlpha(view, {0, 0, 4, 1}, targetOf(half, 2, 1), kArgbAlpha);
  EXPECT_EQ(half[0] >> 24, 255u);
  const u8 blacks[2] = {0, 2};
  view.data = blacks;
  // The view now shows another index array, so the stride has to change along with the width.
  view.width = view.stride = 2;
  // Blue 0 and 1 average to 0 by truncation, so the block becomes transparent, although entry 2
  // alone was opaque in the one-to-one copy above.
  imgCopyMaskAlpha(view, {0, 0, 2, 1}, targetOf(half, 1, 1), kArgbAlpha);
  EXPECT_EQ(half[0] >> 24, 0u);
  EXPECT_TRUE(imgUsesBlack(view));
  view.data = indices + 1;
  view.width = view.stride = 3;
  // Entry 0 of the palette is still black, but indices 1, 2 and 3 do not use it: the answer
  // depends on the pixels, and the blue 1 of entry 2 does not count as black.
  EXPECT_FALSE(imgUsesBlack(view));
}

TEST(PixelConvert, BadArgumentsWriteNothing) {
  Picture pixel(1, 1, {rgba(1, 2, 3, 4)});
  std::vector<u32> out(1, 0x11111111u);
  imgTarget target = targetOf(out, 1, 1);
  EXPECT_EQ(imgCopyColour(imgPixels{}, {0, 0, 1, 1}, target, kArgb), -1);
  imgTarget null = target;
  null.data = nullptr;
  EXPECT_EQ(imgCopyColour(pixel.view, {0, 0, 1, 1}, null, kArgb), -1);
  imgTarget wide = target;
  wide.bytesPerPixel = 5;
  EXPECT_EQ(imgCopyAlpha(pixel.view, {0, 0, 1, 1}, wide, kArgbAlpha), -1);
  // An empty target or source rectangle is no error: it returns 0 and copies nothing, unlike the
  // -1 for arguments that cannot be used.
  imgTarget empty = target;
  empty.w = 0;
  EXPECT_EQ(imgCopyColour(pixel.view, {0, 0, 1, 1}, empty, kArgb), 0);
  EXPECT_EQ(imgCopyColour(pixel.view, {0, 0, 0, 1}, target, kArgb), 0);
  EXPECT_EQ(imgCopyMaskAlpha(pixel.view, {0, 0, 1, 1}, target, kArgbAlpha), -1);  // no palette
  imgColourFormat outside{{8, 30}, {8, 8}, {8, 0}};  // red does not fit 32 bits: not written
  EXPECT_EQ(imgCopyColour(pixel.view, {0, 0, 1, 1}, target, outside), 0);
  // Green 2 and blue 3 come from the last call, which skips just the channel that does not fit.
  // The upper 0x1111 shows that none of the calls wrote red or alpha.
  EXPECT_EQ(out[0], 0x11110203u);
}
