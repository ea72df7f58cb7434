#pragma once
// Saves 32-bit X8R8G8B8 pixels (a back buffer) as an RGB PNG file, for looking at test frames.
#include <cstdint>
#include <string>

namespace grtest {

bool writePng(const std::string& path, const std::uint32_t* pixels, int width, int height, int pitch);

}  // namespace grtest
