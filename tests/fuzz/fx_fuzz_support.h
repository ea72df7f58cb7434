#pragma once
// The effect fuzz targets' shared set-up: the recording graphics and a small picture in the
// target's folder, held for the process.
#include <memory>
#include <vector>

#include "engine/gr/res_list.h"
#include "fuzz_support.h"
#include "held_pictures.h"
#include "recording_graphics.h"

namespace fxfuzz {

// A 32-bit top-down TGA of w x h pixels.
inline std::vector<u8> Tga(int w, int h) {
  std::vector<u8> out(18, 0);
  out[2] = 2;
  out[12] = static_cast<u8>(w);
  out[14] = static_cast<u8>(h);
  out[16] = 32;
  out[17] = 0x20;
  for (int i = 0; i < w * h * 4; ++i) out.push_back(static_cast<u8>(i * 53));
  return out;
}

// The recording graphics, and a 32 x 32 picture "a.tga" in the target's folder, loaded and held.
inline fuzzsupport::cHeldPictures& StartGraphics() {
  static auto* held = [] {
    fuzzsupport::startRecordingGraphics();
    const std::vector<u8> picture = Tga(32, 32);
    fuzzsupport::writeFile("a.tga", picture.data(), picture.size());
    auto* pictures = new fuzzsupport::cHeldPictures;
    fuzzsupport::inFolder(fuzzsupport::folder(), [&] { pictures->Sprite("a.tga"); });
    return pictures;
  }();
  return *held;
}

}  // namespace fxfuzz
