/*
 * Builds small TGA, PNG and JPEG files in memory and decodes them for the image tests. makeTga
 * writes its bytes by hand, while makePng and makeJpeg go through libpng and libjpeg. A test
 * passes the bytes to decode, which hands them to a cFileImage, and can then read the picture
 * through copyArgb, in the pixel layout that argb builds.
 */
#include "image/image_fixtures.h"

#include <cstring>

#include <jpeglib.h>
#include <png.h>

#include "engine/sys/mem.h"

namespace imgtest {

// Two-byte fields go low byte first: width 300 becomes 0x2C, 0x01. The lengths in the spec are not
// compared with the data given, so a file can contradict its own header. Bytes 8 to 11, the image
// origin, stay 0.
Bytes makeTga(const TgaSpec& s, const Bytes& colourMap, const Bytes& pixels) {
  Bytes out(18, 0);
  out[0] = static_cast<u8>(s.idLength);
  out[1] = static_cast<u8>(s.colourMapType);
  out[2] = static_cast<u8>(s.imageType);
  out[3] = static_cast<u8>(s.mapFirst);
  out[4] = static_cast<u8>(s.mapFirst >> 8);
  out[5] = static_cast<u8>(s.mapLength);
  out[6] = static_cast<u8>(s.mapLength >> 8);
  out[7] = static_cast<u8>(s.mapEntryBits);
  out[12] = static_cast<u8>(s.width);
  out[13] = static_cast<u8>(s.width >> 8);
  out[14] = static_cast<u8>(s.height);
  out[15] = static_cast<u8>(s.height >> 8);
  out[16] = static_cast<u8>(s.bits);
  out[17] = static_cast<u8>(s.descriptor);
  out.insert(out.end(), static_cast<size_t>(s.idLength), 0x55);
  out.insert(out.end(), colourMap.begin(), colourMap.end());
  out.insert(out.end(), pixels.begin(), pixels.end());
  return out;
}

namespace {

// libpng delivers the file in pieces, so each one is appended to the Bytes set as the io pointer.
void writeBytes(png_structp png, png_bytep data, png_size_t n) {
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + n);
}

void flushNothing(png_structp) {}

}  // namespace

Bytes makePng(const PngSpec& s, const std::vector<Bytes>& rows) {
  Bytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back here, and the caller gets an empty result.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, writeBytes, flushNothing);
  png_set_IHDR(png, info, s.width, s.height, s.depth, s.colourType,
               s.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> palette;
  // A trailing incomplete triple is ignored: 7 bytes give 2 entries.
  for (size_t i = 0; i + 2 < s.palette.size(); i += 3)
    palette.push_back(png_color{s.palette[i], s.palette[i + 1], s.palette[i + 2]});
  if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  // A palette image takes one alpha per entry; the other types take a single colour that counts as
  // transparent.
  if (!s.transparency.empty() && s.colourType == PNG_COLOR_TYPE_PALETTE) {
    png_set_tRNS(png, info, s.transparency.data(), static_cast<int>(s.transparency.size()), nullptr);
  } else if (!s.transparency.empty()) {
    png_color_16 colour{};
    colour.gray = colour.red = s.transparency[0];
    if (s.transparency.size() >= 3) {
      colour.green = s.transparency[1];
      colour.blue = s.transparency[2];
    }
    png_set_tRNS(png, info, nullptr, 0, &colour);
  }
  png_write_info(png, info);
  std::vector<png_bytep> pointers;
  for (const Bytes& row : rows) pointers.push_back(const_cast<png_bytep>(row.data()));
  // Needs one pointer per image row, s.height in all, and runs the Adam7 passes itself when the
  // image is interlaced.
  png_write_image(png, pointers.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

Bytes makeJpeg(int width, int height, int components, const Bytes& pixels, int quality) {
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* memory = nullptr;
  unsigned long size = 0;
  // A null buffer of size 0 makes libjpeg allocate with malloc, so the result is copied out and
  // released with free at the end.
  jpeg_mem_dest(&info, &memory, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = components;
  info.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
  // The defaults depend on in_color_space and fill comp_info, so this call comes after the one and
  // before the sampling loop that changes the other.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  // No chroma subsampling, so small colour blocks survive nearly unchanged.
  for (int c = 0; c < info.num_components; ++c) info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(pixels.data() + static_cast<size_t>(info.next_scanline) * width * components);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  Bytes out(memory, memory + size);
  std::free(memory);
  return out;
}

int decode(cFileImage& image, const Bytes& file) {
  // LoadFromMemory gets a memAlloc block that is not freed here. An empty file still gets a
  // one-byte block, with size 0 passed on.
  u8* buffer = static_cast<u8*>(memAlloc(file.size() ? file.size() : 1));
  if (!file.empty()) std::memcpy(buffer, file.data(), file.size());
  return image.LoadFromMemory(buffer, static_cast<int>(file.size()));
}

std::vector<u32> copyArgb(cFileImage& image, int width, int height, u32 fill) {
  std::vector<u32> out(static_cast<size_t>(width) * height, fill);
  // The image's own size sets what is copied; width and height describe only the target, so pixels
  // beyond the image keep fill.
  const int w = image.GetWidth(), h = image.GetHeight();
  image.CopyRect(0, 0, w, h, out.data(), 0, 0, width, height, 0, 4, width * 4, 8, 8, 8, 8, 16, 8, 0, 24);
  image.CopyAlpha(0, 0, w, h, out.data(), 0, 0, width, height, 0, 4, width * 4, 8, 24);
  return out;
}

// The parts are not masked, so r, g and b must each stay within 0 to 255 or they spill into the
// next part. argb(0xFF, 0x12, 0x34, 0x56) is 0xFF123456.
u32 argb(u32 a, u32 r, u32 g, u32 b) { return (a << 24) | (r << 16) | (g << 8) | b; }

}  // namespace imgtest
