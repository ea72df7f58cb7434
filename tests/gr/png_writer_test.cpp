// The test helper that saves a back buffer as PNG writes a file libpng reads back unchanged.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <unistd.h>
#include <vector>

#include "tests/gr/png_writer.h"

namespace grtest {
namespace {

TEST(PngWriter, SavedFrameReadsBackPixelForPixel) {
  auto dir = std::filesystem::temp_directory_path() / ("gr_png_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::string path = (dir / "frame.png").string();
  std::vector<std::uint32_t> px = {0xFF102030, 0xFFFFFFFF, 0x00000000, 0xFF00FF00, 0xFFABCDEF, 0xFF010203};
  ASSERT_TRUE(writePng(path, px.data(), 2, 2, 3));  // pitch wider than the picture
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&img, path.c_str()));
  img.format = PNG_FORMAT_BGRA;
  std::vector<std::uint32_t> back(4);
  ASSERT_TRUE(png_image_finish_read(&img, nullptr, back.data(), 0, nullptr));
  EXPECT_EQ(back, (std::vector<std::uint32_t>{0xFF102030, 0xFFFFFFFF, 0xFF00FF00, 0xFFABCDEF}));
  std::filesystem::remove_all(dir);
  EXPECT_FALSE(writePng((dir / "missing" / "x.png").string(), px.data(), 2, 2, 3));
}

}  // namespace
}  // namespace grtest
