/*
 * Checks which image class CreateImageByExtension picks for a path, by asking the returned object
 * for its dynamic type.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/image/jpg_image.h"
#include "engine/image/png_image.h"
#include "engine/image/tga_image.h"

namespace {

enum Kind { kNone, kTga, kJpg, kPng };

// Null and an object of some other class both give kNone.
Kind kindOf(const cFileImage* image) {
  if (!image) return kNone;
  if (dynamic_cast<const cTGAImage*>(image)) return kTga;
  if (dynamic_cast<const cJPGImage*>(image)) return kJpg;
  if (dynamic_cast<const cPNGImage*>(image)) return kPng;
  return kNone;
}

}  // namespace

TEST(CreateImage, ExtensionDecidesTgaFirst) {
  // The match is anywhere in the path and ignores case: a.tga.png is a TGA because .tga wins over
  // .png, and dir.png/file is a PNG. photo.jpeg gives nothing, as it does not contain .jpg.
  struct Case {
    const char* name;
    Kind kind;
  } cases[] = {
      {"data/menu/button.tga", kTga}, {"DATA/MENU/BUTTON.TGA", kTga}, {"a.png.tga", kTga},
      {"a.tga.png", kTga},            {"photo.jpg", kJpg},             {"Photo.JPG", kJpg},
      {"icon.png", kPng},             {"photo.jpeg", kNone},           {"picture.bmp", kNone},
      {"", kNone},                    {nullptr, kNone},                {"dir.png/file", kPng},
  };
  for (const Case& c : cases) {
    std::unique_ptr<cFileImage> image(CreateImageByExtension(c.name));
    EXPECT_EQ(kindOf(image.get()), c.kind) << (c.name ? c.name : "null");
    if (image) {
      EXPECT_EQ(image->GetWidth(), 0);
    }
  }
  // A path is looked at whole, however long.
  const std::string longName(4000, 'a');
  // The temporary unique_ptr lives to the end of the full expression, so kindOf still sees a live
  // object.
  EXPECT_EQ(kindOf(std::unique_ptr<cFileImage>(CreateImageByExtension((longName + ".tga").c_str())).get()), kTga);
  EXPECT_EQ(kindOf(std::unique_ptr<cFileImage>(CreateImageByExtension((longName + ".bmp").c_str())).get()), kNone);
}
