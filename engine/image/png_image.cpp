/*
 * Decodes a PNG held in memory into rows of 8-bit grey, RGB or RGBA pixels through libpng.
 * LoadFromMemory checks the signature, runs Decode and leaves the file buffer to FinishDecode.
 * Decode reads the header, requests conversions through normalise, then sizes its storage from the
 * converted layout and reads the rows. Library errors and its own refusals raised with png_error
 * share one exit, the jump back to setjmp. The finished picture points into m_decoded.
 */
#include "engine/image/png_image.h"

#include <csetjmp>
#include <cstring>

#include <png.h>

#include "engine/sys/log.h"

namespace {

struct MemoryReader {
  const u8* data;
  size_t size;
  size_t position;
};

void readMemory(png_structp png, png_bytep out, png_size_t count) {
  auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
  // position never exceeds size, so the subtraction cannot wrap. png_error does not return, so a
  // short file never reaches the copy.
  if (count > reader->size - reader->position) png_error(png, "Read error");
  std::memcpy(out, reader->data + reader->position, count);
  reader->position += count;
}

// libpng requires its error handler not to return; the jump ends at the setjmp in Decode.
[[noreturn]] void onError(png_structp png, png_const_charp message) {
  logPrintf("png: %s\n", message);
  png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

// Every supported colour type and depth becomes 8-bit grey, RGB or RGBA. A tRNS chunk adds no
// alpha: the palette expansion would make one of it, which is stripped again.
void normalise(png_structp png, int colourType, int depth) {
  if (depth == 16) png_set_scale_16(png);
  if (colourType == PNG_COLOR_TYPE_PALETTE) {
    png_set_palette_to_rgb(png);
    png_set_strip_alpha(png);
  }
  if (colourType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (colourType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_strip_alpha(png);
  // Has to be requested before png_read_update_info, so that png_read_image merges the passes of
  // an interlaced picture into full rows.
  png_set_interlace_handling(png);
}

}  // namespace

cPNGImage::~cPNGImage() { Free(); }

void cPNGImage::Free() {
  m_decoded.clear();
  m_decoded.shrink_to_fit();
  ClearPicture();
}

int cPNGImage::LoadFromMemory(u8* buffer, int size) {
  Free();
  // The size test comes first because the signature check reads 8 bytes.
  return FinishDecode(buffer, buffer && size >= 8 && png_sig_cmp(buffer, 0, 8) == 0 && Decode(buffer, size));
}

// Fills m_decoded and the picture fields. Only plain data lives between setjmp and the
// libpng calls, so an error may jump back here.
bool cPNGImage::Decode(const u8* buffer, int size) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  png_infop endInfo = png_create_info_struct(png);
  if (!info || !endInfo) {
    // Either of the two structs may have been created, so only those that exist are passed on for
    // release.
    png_destroy_read_struct(&png, info ? &info : nullptr, endInfo ? &endInfo : nullptr);
    return false;
  }
  MemoryReader reader{buffer, static_cast<size_t>(size), 0};
  // Declared before setjmp so that its destructor runs on both return paths; a jump over the
  // lifetime of a vector created later would be undefined.
  std::vector<png_bytep> rows;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, &endInfo);
    return false;
  }
  png_set_user_limits(png, kImageMaxSide, kImageMaxSide);
  png_set_read_fn(png, &reader, readMemory);
  png_read_info(png, info);
  const int colourType = png_get_color_type(png, info);
  const int depth = png_get_bit_depth(png, info);
  const int width = static_cast<int>(png_get_image_width(png, info));
  const int height = static_cast<int>(png_get_image_height(png, info));
  if (static_cast<i64>(width) * height > kImageMaxPixels) png_error(png, "image too large");
  normalise(png, colourType, depth);
  png_read_update_info(png, info);
  // After the update these calls describe the converted output, not the file: a 4-bit palette
  // picture now reports 3 channels of 8 bits.
  const int channels = png_get_channels(png, info);
  if (png_get_bit_depth(png, info) != 8 || (channels != 1 && channels != 3 && channels != 4))
    png_error(png, "unsupported pixel layout");
  const int stride = channels * width;
  // The rows are laid exactly stride bytes apart, so a longer library row would run into the next
  // one, or past the buffer on the last.
  if (png_get_rowbytes(png, info) != static_cast<png_size_t>(stride)) png_error(png, "unexpected row size");
  m_decoded.assign(static_cast<size_t>(stride) * height, 0);
  rows.resize(static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) rows[static_cast<size_t>(y)] = m_decoded.data() + static_cast<size_t>(y) * stride;
  png_read_image(png, rows.data());
  png_destroy_read_struct(&png, &info, &endInfo);
  SetPicture(m_decoded.data(), width, height, channels * 8, stride);
  if (channels == 1) {
    m_colour = imgColourFormat{{8, 0}, {8, 0}, {8, 0}};
    m_alpha = imgChannel{8, 0};
  } else {
    m_colour = imgColourFormat{{8, 0}, {8, 8}, {8, 16}};
    // RGBA keeps alpha in its fourth byte; for RGB the first byte, red, is read instead.
    m_alpha = channels == 4 ? imgChannel{8, 24} : imgChannel{8, 0};
  }
  return true;
}
