/*
 * Writes 1- or 3-channel pixels to a JPEG file, turning libjpeg's fatal errors into a false return
 * by jumping back into writeJpeg.
 */
#include <cstdio>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

#include <csetjmp>

#include "tools/artgen/image_files.h"

namespace {

struct ErrorExit {
  // Must stay first, because onError casts the manager's address back to the whole ErrorExit.
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

void onError(j_common_ptr info) {
  (*info->err->output_message)(info);
  // libjpeg requires error_exit never to return, hence the jump.
  std::longjmp(reinterpret_cast<ErrorExit*>(info->err)->jump, 1);
}

}  // namespace

bool writeJpeg(const std::string& path, int width, int height, int channels, const std::vector<u8>& pixels,
               int quality) {
  if (channels != 1 && channels != 3) return false;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  jpeg_compress_struct info;
  ErrorExit error;
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = onError;
  volatile bool ok = false;
  if (setjmp(error.jump) == 0) {
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = channels;
    info.in_color_space = channels == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
      // Rows are packed without padding: at width 100 with 3 channels, row 2 starts at byte 600.
      JSAMPROW row = const_cast<u8*>(&pixels[static_cast<size_t>(info.next_scanline) * width * channels]);
      jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    ok = true;
  }
  jpeg_destroy_compress(&info);
  // Closing comes first so that it also happens after a failed encode.
  return std::fclose(file) == 0 && ok;
}
