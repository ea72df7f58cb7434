/*
 * Decodes a JPEG held in memory into rows of packed 8-bit grey or 24-bit R, G, B pixels through
 * libjpeg. LoadFromMemory drops the previous picture, runs Decode on usable input and passes the
 * file buffer to FinishDecode whether or not the decode worked. Decode reads through a small
 * memory source and installs its own error manager, so a fatal library error jumps back into
 * Decode instead of ending the process. The picture fields point into m_decoded and hold only
 * while that vector is unchanged.
 */
#include "engine/image/jpg_image.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include "engine/sys/log.h"

namespace {

// base must stay the first member, because errorExit casts the jpeg_error_mgr pointer it gets from
// libjpeg back to ErrorManager.
struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
};

void logMessage(j_common_ptr info) {
  char text[JMSG_LENGTH_MAX];
  info->err->format_message(info, text);
  logPrintf("jpeg: %s\n", text);
}

// libjpeg does not allow error_exit to return. The jump lands at the setjmp in Decode, which
// destroys the decompressor and reports failure.
[[noreturn]] void errorExit(j_common_ptr info) {
  logMessage(info);
  std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

// A source over the whole file in memory; asking past its end supplies an end-of-image marker.
const JOCTET kEndOfImage[2] = {0xFF, JPEG_EOI};

void initSource(j_decompress_ptr) {}

// TRUE tells libjpeg that data is ready. FALSE would suspend it, and the row loop in Decode would
// spin without advancing.
boolean fillInput(j_decompress_ptr info) {
  info->src->next_input_byte = kEndOfImage;
  info->src->bytes_in_buffer = sizeof kEndOfImage;
  return TRUE;
}

void skipInput(j_decompress_ptr info, long count) {
  if (count <= 0) return;
  jpeg_source_mgr* src = info->src;
  // A skip past the end empties the buffer instead of moving beyond it: with 10 bytes left, a skip
  // of 50 leaves 0, and the next read goes to fillInput.
  if (static_cast<size_t>(count) > src->bytes_in_buffer) {
    src->next_input_byte += src->bytes_in_buffer;
    src->bytes_in_buffer = 0;
    return;
  }
  src->next_input_byte += count;
  src->bytes_in_buffer -= static_cast<size_t>(count);
}

void termSource(j_decompress_ptr) {}

}  // namespace

cJPGImage::~cJPGImage() { Free(); }

void cJPGImage::Free() {
  m_decoded.clear();
  m_decoded.shrink_to_fit();
  ClearPicture();
}

int cJPGImage::CopyPixels() { return -1; }

int cJPGImage::LoadFromMemory(u8* buffer, int size) {
  Free();
  return FinishDecode(buffer, buffer && size > 0 && Decode(buffer, size));
}

// Fills m_decoded and the picture fields. No object with a destructor is created between
// setjmp and the decoder calls, so the error exit may jump back here.
bool cJPGImage::Decode(const u8* buffer, int size) {
  jpeg_decompress_struct info;
  ErrorManager errors;
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = errorExit;
  errors.base.output_message = logMessage;
  jpeg_source_mgr source;
  source.init_source = initSource;
  source.fill_input_buffer = fillInput;
  source.skip_input_data = skipInput;
  source.resync_to_restart = jpeg_resync_to_restart;
  source.term_source = termSource;
  source.next_input_byte = buffer;
  source.bytes_in_buffer = static_cast<size_t>(size);
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  info.src = &source;
  jpeg_read_header(&info, TRUE);
  // Checked before any pixel memory is allocated. 16384 x 1024 is exactly 2^24 pixels and passes;
  // 16384 x 1025 keeps to the side limit but fails on the pixel count.
  const bool fits = info.image_width <= static_cast<unsigned>(kImageMaxSide) &&
                    info.image_height <= static_cast<unsigned>(kImageMaxSide) &&
                    static_cast<i64>(info.image_width) * info.image_height <= kImageMaxPixels;
  const bool known = info.jpeg_color_space == JCS_GRAYSCALE || info.jpeg_color_space == JCS_YCbCr ||
                     info.jpeg_color_space == JCS_RGB;
  if (!fits || !known) {
    logPrintf("jpeg: unsupported image %ux%u, colour space %d\n", info.image_width, info.image_height,
              static_cast<int>(info.jpeg_color_space));
    jpeg_destroy_decompress(&info);
    return false;
  }
  // YCbCr is converted to RGB by the library, so output_components is 1 or 3 after the start call.
  info.out_color_space = info.jpeg_color_space == JCS_GRAYSCALE ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_start_decompress(&info);
  const int width = static_cast<int>(info.output_width);
  const int height = static_cast<int>(info.output_height);
  const int components = info.output_components;
  const int stride = components * width;
  m_decoded.assign(static_cast<size_t>(stride) * height, 0);
  while (info.output_scanline < info.output_height) {
    // output_scanline grows with each row read, so each row is decoded straight into its place. At
    // 100 colour pixels a row the stride is 300, and row 2 starts at byte 600.
    JSAMPROW row = m_decoded.data() + static_cast<size_t>(info.output_scanline) * stride;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  SetPicture(m_decoded.data(), width, height, components * 8, stride);
  if (components == 1) {
    m_colour = imgColourFormat{{8, 0}, {8, 0}, {8, 0}};
  } else {
    m_colour = imgColourFormat{{8, 0}, {8, 8}, {8, 16}};
  }
  // There is no alpha channel here, so the first byte, grey or red, serves alpha copies.
  m_alpha = imgChannel{8, 0};
  return true;
}
