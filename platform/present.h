#pragma once
// Presenting a finished 32-bit frame in the program's window (the window facility implements it).
#include <cstdint>

namespace plat {

// Shows pixels (X8R8G8B8, pitch in pixels) in the window, scaled to fit in full screen.
// Headless: counts the frame and shows nothing. Returns false when there is no window.
bool presentFrame(const std::uint32_t* pixels, int width, int height, int pitch);
// Frames presented so far.
std::uint64_t presentedFrames();

}  // namespace plat
