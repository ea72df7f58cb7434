#pragma once
// An X window dump (the xwd tool's file: a ZPixmap of 15 to 32 bits per pixel) read as rows of
// RGB pixels.
#include <cstdint>
#include <string>
#include <vector>

namespace xwdpng {

struct cRgbImage {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> rgb;  // 3 bytes a pixel, top row first
};

// False with the reason in error for a file that is no ZPixmap dump this reader knows, or that
// ends before its pixels do.
bool ReadXwd(const std::vector<std::uint8_t>& file, cRgbImage& image, std::string& error);

}  // namespace xwdpng
