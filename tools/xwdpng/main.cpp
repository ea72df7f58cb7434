// xwdpng: turns an X window dump (xwd -root -out FILE) into a PNG picture.
//   xwdpng IN.xwd OUT.png
#include <png.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/xwdpng/xwd_image.h"

namespace {

bool WritePng(const std::string& path, const xwdpng::cRgbImage& image) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  bool written = false;
  // libpng reports an error by jumping back here with a non-zero value, which skips the block:
  // written stays false and the cleanup below still runs.
  if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, out);
    png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (std::uint32_t y = 0; y < image.height; ++y) {
      // Rows are packed without padding, so at width 10 row 2 starts at byte 60.
      png_write_row(png, const_cast<png_bytep>(&image.rgb[size_t(y) * image.width * 3]));
    }
    png_write_end(png, nullptr);
    written = true;
  }
  png_destroy_write_struct(&png, &info);
  // Buffered bytes may fail to reach the disk until the close, so its result counts too.
  return std::fclose(out) == 0 && written;
}

}  // namespace

// Exit status is 2 for wrong usage, 1 for a failed read, conversion or write, and 0 on success.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: xwdpng IN.xwd OUT.png\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that did not open leaves the stream failed without end-of-file. An empty one passes
  // here and is rejected by ReadXwd as too short.
  if (!in && !in.eof()) {
    std::fprintf(stderr, "xwdpng: cannot read %s\n", argv[1]);
    return 1;
  }
  xwdpng::cRgbImage image;
  std::string error;
  if (!xwdpng::ReadXwd(file, image, error)) {
    std::fprintf(stderr, "xwdpng: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  if (!WritePng(argv[2], image)) {
    std::fprintf(stderr, "xwdpng: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
