/*
 * Writes 8-bit PNG files through libpng, as grey, RGB, RGBA or palette images. Both public
 * functions choose a colour type and pass the pixels to one shared row writer, which reports
 * success as a bool. The pixel vector must hold width * height * channels bytes, top row first and
 * without padding.
 */
#include <png.h>

#include <cstdio>

#include "tools/artgen/image_files.h"

namespace {

// One PNG file: IHDR of the colour type, PLTE when given, then the rows as they are.
bool writeRows(const std::string& path, int width, int height, int colourType, int bytesPerPixel,
               const std::vector<u8>& data, const Palette* palette) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // Set after setjmp and read after a possible longjmp, so it has to be volatile to keep a defined
  // value.
  volatile bool ok = false;
  // A libpng error jumps back here with a nonzero value, which skips the body and leaves ok false.
  if (png && info && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_color entries[256];
    if (palette) {
      for (int i = 0; i < 256; ++i) entries[i] = png_color{(*palette)[i][0], (*palette)[i][1], (*palette)[i][2]};
      png_set_PLTE(png, info, entries, 256);
    }
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
      png_write_row(png, const_cast<u8*>(&data[static_cast<size_t>(y) * width * bytesPerPixel]));
    png_write_end(png, info);
    ok = true;
  }
  // Reached on success and on failure alike; a struct that was not created is passed as null.
  png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
  // Closing comes first in the condition so that it happens even when writing failed.
  return std::fclose(file) == 0 && ok;
}

}  // namespace

bool writePng(const std::string& path, int width, int height, int channels, const std::vector<u8>& pixels) {
  int type = channels == 1 ? PNG_COLOR_TYPE_GRAY : channels == 3 ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA;
  if (channels != 1 && channels != 3 && channels != 4) return false;
  return writeRows(path, width, height, type, channels, pixels, nullptr);
}

bool writePngPalette(const std::string& path, int width, int height, const std::vector<u8>& indices,
                     const Palette& palette) {
  return writeRows(path, width, height, PNG_COLOR_TYPE_PALETTE, 1, indices, &palette);
}
