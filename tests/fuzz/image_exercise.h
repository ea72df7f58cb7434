#pragma once
// One fuzzed image file: decoded from memory as fileReadAll hands it over, then copied into
// small textures of two formats (whole and reduced, mirrored, partly outside the picture).
#include <algorithm>
#include <vector>

#include "engine/image/file_image.h"
#include "fuzz_support.h"

namespace fuzzimage {

constexpr i64 kWholeCopyPixels = i64{1} << 18;

struct Copy {
  int sx, sy, sw, sh;
};

// Copies colour, alpha and mask into a w x h texture of bytesPerPixel bytes, exactly sized.
inline void copyInto(cFileImage& image, Copy c, int w, int h, int bytesPerPixel) {
  std::vector<u8> texture(static_cast<size_t>(w) * h * bytesPerPixel, 0xA5);
  const int pitch = w * bytesPerPixel;
  if (bytesPerPixel == 4) {
    image.CopyRect(c.sx, c.sy, c.sw, c.sh, texture.data(), 0, 0, w, h, 0, 4, pitch, 8, 8, 8, 8, 16, 8, 0, 24);
    image.CopyAlpha(c.sx, c.sy, c.sw, c.sh, texture.data(), 0, 0, w, h, 0, 4, pitch, 8, 24);
    image.CopyMaskAlpha(c.sx, c.sy, c.sw, c.sh, texture.data(), 0, 0, w, h, 0, 4, pitch, 8, 24);
  } else {
    image.CopyRect(c.sx, c.sy, c.sw, c.sh, texture.data(), 0, 0, w, h, 0, 2, pitch, 4, 4, 4, 4, 8, 4, 0, 12);
    image.CopyAlpha(c.sx, c.sy, c.sw, c.sh, texture.data(), 0, 0, w, h, 0, 2, pitch, 4, 12);
    image.CopyMaskAlpha(c.sx, c.sy, c.sw, c.sh, texture.data(), 0, 0, w, h, 0, 2, pitch, 1, 15);
  }
}

inline void exercise(cFileImage& image, const u8* data, size_t size) {
  if (size > 0x7FFFFFFF) return;
  if (image.LoadFromMemory(fuzzsupport::heapCopy(data, size), static_cast<int>(size)) != 0) {
    fuzzsupport::check(image.GetWidth() == 0 && image.GetHeight() == 0, "a refused file leaves the image empty");
    return;
  }
  const int w = image.GetWidth();
  const int h = image.GetHeight();
  fuzzsupport::check(w > 0 && h > 0 && w <= kImageMaxSide && h <= kImageMaxSide, "a decoded size within the limits");
  image.PaletteHasBlack();
  const i64 pixels = static_cast<i64>(w) * h;
  if (pixels <= 64 * 64) copyInto(image, Copy{0, 0, w, h}, w, h, 4);
  // Reductions of the whole picture read every pixel: large pictures get corners only.
  const int cw = pixels <= kWholeCopyPixels ? w : std::min(w, 64);
  const int ch = pixels <= kWholeCopyPixels ? h : std::min(h, 64);
  copyInto(image, Copy{0, 0, cw, ch}, 7, 5, 2);
  copyInto(image, Copy{w - cw, h - ch, -cw, -ch}, 9, 3, 4);
  copyInto(image, Copy{-2, -3, cw + 4, ch + 5}, 6, 6, 4);
  image.Free();
  fuzzsupport::check(image.GetWidth() == 0, "a freed image is empty");
}

}  // namespace fuzzimage
