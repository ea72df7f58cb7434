/*
 * Converts the pixels to RGB one row at a time and hands them to libpng, reporting failure through
 * the return value.
 */
#include "tests/gr/png_writer.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace grtest {

bool writePng(const std::string& path, const std::uint32_t* pixels, int width, int height, int pitch) {
  // Checked before the file is opened, so bad arguments do not truncate an existing file.
  if (!pixels || width <= 0 || height <= 0) return false;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool ok = false;
  if (info && !setjmp(png_jmpbuf(png))) {
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<std::size_t>(width) * 3);
    for (int y = 0; y < height; ++y) {
      // The pitch is in pixels: with width 2 and pitch 3, row 1 starts at pixels + 3 and the third
      // pixel is skipped.
      const std::uint32_t* src = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
      for (int x = 0; x < width; ++x) {
        // 0xFF102030 becomes the bytes 10 20 30; the top byte is dropped.
        row[3 * x] = static_cast<png_byte>(src[x] >> 16);
        row[3 * x + 1] = static_cast<png_byte>(src[x] >> 8);
        row[3 * x + 2] = static_cast<png_byte>(src[x]);
      }
      png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    ok = true;
  }
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
  return ok;
}

}  // namespace grtest
