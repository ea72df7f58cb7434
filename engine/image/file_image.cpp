/*
 * Describes a decoded picture and copies rectangles of it into packed pixel memory.
 * CreateImageByExtension chooses the class for a file name, and Load or LoadFromMemory then has
 * the file's bytes decoded. SetPicture records where the pixels lie and how they are laid out; the
 * copy methods wrap that shared state in a View and pass it to the img functions. The base class
 * decodes and saves nothing itself, and its versions of those methods return -1. A picture must be
 * decoded before anything is copied from it.
 */
#include "engine/image/file_image.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/image/jpg_image.h"
#include "engine/image/png_image.h"
#include "engine/image/tga_image.h"
#include "engine/sys/file.h"
#include "engine/sys/log.h"
#include "engine/sys/mem.h"
#include "engine/sys/sys.h"

int cFileImage::Load(const char* fileName) {
  u8* buffer = nullptr;
  int size = fileReadAll(fileName, &buffer);
  if (size <= 0 || !buffer) {
    // An empty file may still have given a buffer, which must be freed here because no decoder
    // will take it.
    if (buffer) memFree(buffer);
    return kImageUnreadable;
  }
  // From here on the buffer belongs to LoadFromMemory, even when decoding fails, so it is not
  // freed again below.
  int result = LoadFromMemory(buffer, size);
  if (result != 0) {
    logPrintf("image: cannot decode %s\n", fileName);
    sysMessageBox(fileName, "unknown file format", 0);
  }
  return result;
}

// The base version cannot decode, but it keeps the rule that the buffer is taken over in every
// case.
int cFileImage::LoadFromMemory(u8* buffer, int) {
  if (buffer) memFree(buffer);
  return -1;
}

int cFileImage::Save(const char*, const void*, int, int, int) { return -1; }

// Only the description is reset; the pixel memory is not released here.
void cFileImage::Free() { ClearPicture(); }

int cFileImage::CopyRows() { return -1; }
int cFileImage::GetPalette() { return -1; }
int cFileImage::Dither() { return -1; }
int cFileImage::HasNoPalette() { return -1; }

int cFileImage::CopyMaskAlpha(int sx, int sy, int sw, int sh, void* destination, int dx, int dy, int dw, int dh,
                              int, int bytesPerPixel, int pitch, int alphaBits, int alphaShift) {
  imgTarget target{static_cast<u8*>(destination), dx, dy, dw, dh, bytesPerPixel, pitch};
  return imgCopyMaskAlpha(View(), imgRect{sx, sy, sw, sh}, target, imgChannel{alphaBits, alphaShift});
}

int cFileImage::CopyAlpha(int sx, int sy, int sw, int sh, void* destination, int dx, int dy, int dw, int dh, int,
                          int bytesPerPixel, int pitch, int alphaBits, int alphaShift) {
  imgTarget target{static_cast<u8*>(destination), dx, dy, dw, dh, bytesPerPixel, pitch};
  return imgCopyAlpha(View(), imgRect{sx, sy, sw, sh}, target, imgChannel{alphaBits, alphaShift});
}

// Writes colour only: the alpha bits and shift are accepted but unused, so alpha needs its own
// pass through CopyAlpha or CopyMaskAlpha.
int cFileImage::CopyRect(int sx, int sy, int sw, int sh, void* destination, int dx, int dy, int dw, int dh, int,
                         int bytesPerPixel, int pitch, int redBits, int greenBits, int blueBits, int,
                         int redShift, int greenShift, int blueShift, int) {
  imgTarget target{static_cast<u8*>(destination), dx, dy, dw, dh, bytesPerPixel, pitch};
  imgColourFormat format{{redBits, redShift}, {greenBits, greenShift}, {blueBits, blueShift}};
  return imgCopyColour(View(), imgRect{sx, sy, sw, sh}, target, format);
}

// Only 8 bit pictures are examined; any other depth answers false at once.
bool cFileImage::PaletteHasBlack() { return m_bitsPerPixel == 8 && imgUsesBlack(View()); }

// The stored sizes may be negative, so callers get the absolute value.
int cFileImage::GetWidth() const { return std::abs(m_width); }
int cFileImage::GetHeight() const { return std::abs(m_height); }

imgPixels cFileImage::View() const {
  imgPixels view;
  view.data = m_pixels;
  view.width = GetWidth();
  view.height = GetHeight();
  // Rounds up to whole bytes: 15 bits give 2, 24 bits give 3.
  view.bytesPerPixel = (m_bitsPerPixel + 7) / 8;
  view.stride = m_stride;
  view.bottomUp = m_bottomUp;
  view.palette = m_palette;
  view.red = m_colour.red;
  view.green = m_colour.green;
  view.blue = m_colour.blue;
  view.alpha = m_alpha;
  return view;
}

// The pixels are not copied, so they must outlive every use of the picture. Row order, palette and
// channel layout are not touched here and have to be set separately.
void cFileImage::SetPicture(const u8* pixels, int width, int height, int bitsPerPixel, int stride) {
  m_pixels = pixels;
  m_width = width;
  m_height = height;
  m_bitsPerPixel = bitsPerPixel;
  m_stride = stride;
}

void cFileImage::ClearPicture() {
  m_pixels = nullptr;
  m_width = m_height = m_bitsPerPixel = m_stride = 0;
  m_bottomUp = false;
  m_palette = nullptr;
  m_colour = imgColourFormat{};
  m_alpha = imgChannel{};
}

// The file buffer is freed on success as well, so the recorded pixels must not point into it. A
// failed decode also clears whatever part of the picture was already recorded.
int cFileImage::FinishDecode(u8* buffer, bool decoded) {
  if (buffer) memFree(buffer);
  if (decoded) return 0;
  Free();
  return kImageUndecodable;
}

cFileImage* CreateImageByExtension(const char* fileName) {
  if (!fileName) return nullptr;
  std::string lower(fileName);
  for (char& c : lower) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  // The extension is searched anywhere in the path and in this order, so "a.tga.png" counts as
  // TGA. The caller owns the new object; an unknown extension gives null.
  if (lower.find(".tga") != std::string::npos) return new cTGAImage();
  if (lower.find(".jpg") != std::string::npos) return new cJPGImage();
  if (lower.find(".png") != std::string::npos) return new cPNGImage();
  return nullptr;
}
