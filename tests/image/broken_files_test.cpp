/*
 * Feeds damaged image data to the TGA, PNG and JPEG decoders. samples builds one small valid file
 * per format in memory, and the first test decodes shortened and altered copies of it, passing
 * each result to copyIfDecoded. The second test goes through Load with paths on disk and looks at
 * the result codes. In both, 0 means decoded, and an image whose decoding failed must report width
 * 0.
 */
#include <gtest/gtest.h>

#include <memory>
#include <png.h>

#include "engine/image/jpg_image.h"
#include "engine/image/png_image.h"
#include "engine/image/tga_image.h"
#include "image/image_fixtures.h"
#include "support/temp_dir.h"

using namespace imgtest;

namespace {

// make returns a new image that the caller owns; the test puts it into a unique_ptr at once.
struct Sample {
  const char* what;
  Bytes file;
  cFileImage* (*make)();
};

std::vector<Sample> samples() {
  // Four map entries of 24 bits take 12 bytes, so header, id, map and pixels come to 18 + 2 + 12 +
  // 4 = 36 bytes.
  TgaSpec mapped;
  mapped.imageType = 1;
  mapped.colourMapType = 1;
  mapped.mapLength = 4;
  mapped.mapEntryBits = 24;
  mapped.bits = 8;
  mapped.idLength = 2;
  Bytes rgb(4 * 4 * 3);
  for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<u8>(i * 37);
  std::vector<Bytes> rows(4, Bytes(rgb.begin(), rgb.begin() + 12));
  return {
      {"tga", makeTga(mapped, Bytes(12, 9), {0, 1, 2, 3}), [] { return static_cast<cFileImage*>(new cTGAImage); }},
      {"png", makePng(PngSpec{4, 4, PNG_COLOR_TYPE_RGB, 8, true, {}, {}}, rows),
       [] { return static_cast<cFileImage*>(new cPNGImage); }},
      {"jpeg", makeJpeg(4, 4, 3, rgb), [] { return static_cast<cFileImage*>(new cJPGImage); }},
  };
}

// A decoded image copies into a destination of its own size; an undecoded one writes nothing.
void copyIfDecoded(cFileImage& image, int result) {
  std::vector<u32> out(64, 0);
  // A changed header byte may decode to a far larger image, so copying is limited to 8 x 8.
  if (result == 0 && image.GetWidth() <= 8 && image.GetHeight() <= 8) {
    copyArgb(image, image.GetWidth(), image.GetHeight());
  } else if (result != 0) {
    EXPECT_EQ(image.GetWidth(), 0);
  }
}

}  // namespace

// Every prefix and every single-byte change of a small valid file decodes or fails cleanly.
TEST(BrokenImageFiles, TruncationsAndFlippedBytesNeverHurt) {
  for (const Sample& s : samples()) {
    ASSERT_FALSE(s.file.empty()) << s.what;
    std::unique_ptr<cFileImage> image(s.make());
    ASSERT_EQ(decode(*image, s.file), 0) << s.what;
    // n = 0 is the empty file, and n stops one short of the whole file, which was decoded above.
    for (size_t n = 0; n < s.file.size(); ++n) {
      std::unique_ptr<cFileImage> cut(s.make());
      copyIfDecoded(*cut, decode(*cut, Bytes(s.file.begin(), s.file.begin() + static_cast<long>(n))));
    }
    for (size_t i = 0; i < s.file.size(); ++i) {
      // All bits cleared, all set, and one bit flipped: a byte 0x00 is tried as 0x00, 0xFF and
      // 0x10.
      for (u8 value : {u8{0x00}, u8{0xFF}, static_cast<u8>(s.file[i] ^ 0x10)}) {
        Bytes changed = s.file;
        changed[i] = value;
        std::unique_ptr<cFileImage> bad(s.make());
        copyIfDecoded(*bad, decode(*bad, changed));
      }
    }
  }
}

// Load gives 1 only for a file it cannot read; a file that does not decode gives another code.
TEST(BrokenImageFiles, LoadTellsUnreadableFromUndecodable) {
  testsupport::TempDir dir;
  struct Case {
    const char* extension;
    cFileImage* (*make)();
  } cases[] = {
      {".tga", [] { return static_cast<cFileImage*>(new cTGAImage); }},
      {".png", [] { return static_cast<cFileImage*>(new cPNGImage); }},
      {".jpg", [] { return static_cast<cFileImage*>(new cJPGImage); }},
  };
  for (const Case& c : cases) {
    std::unique_ptr<cFileImage> image(c.make());
    EXPECT_EQ(image->Load(("no/such/file" + std::string(c.extension)).c_str()), 1) << c.extension;
    EXPECT_EQ(image->Load(nullptr), 1) << c.extension;
    // A file that exists but is empty counts as unreadable, like a missing path or null.
    EXPECT_EQ(image->Load(dir.write("empty" + std::string(c.extension), "").c_str()), 1) << c.extension;
    const int result = image->Load(dir.write("garbage" + std::string(c.extension), std::string(40, 'x')).c_str());
    EXPECT_NE(result, 0) << c.extension;  // reported as "unknown file format"
    EXPECT_NE(result, 1) << c.extension;
    EXPECT_EQ(image->GetWidth(), 0) << c.extension;
  }
}
