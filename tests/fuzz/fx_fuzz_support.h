#pragma once
// The effect fuzz targets' shared set-up: the graphics layer on the recording fake device, and a
// small picture in the target's folder.
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/gr/gr.h"
#include "engine/gr/gr_host.h"
#include "engine/gr/res_list.h"
#include "fuzz_support.h"
#include "platform/gr/fake_device.h"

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

inline std::shared_ptr<plat::gr::FakeRecorder> StartGraphics() {
  static int window = 0;
  auto recorder = std::make_shared<plat::gr::FakeRecorder>();
  grHost host;
  host.engineWindow = []() -> void* { return &window; };
  host.windowHasFocus = [] { return true; };
  host.setFullScreenFlag = [](int) {};
  host.setWindowStyle = [](int) {};
  host.sizeWindow = [](int, int, int) {};
  host.clientWidth = [] { return 1024; };
  host.present = [](const std::uint32_t*, int, int, int) { return true; };
  host.trace = [](const char*) {};
  host.errorLog = [](const char*) {};
  host.messageBox = [](const char*, const char*) {};
  host.exitProcess = [](int code) { std::_Exit(code); };
  host.library = [recorder] { return plat::gr::createFakeApi(recorder, {}); };
  grSetHost(std::move(host));
  if (grInit(1024, 768, 32, 0, nullptr) != 0) std::abort();
  const std::vector<u8> picture = Tga(32, 32);
  fuzzsupport::writeFile("a.tga", picture.data(), picture.size());
  return recorder;
}

inline int SpriteCount() {
  int n = 0;
  grSpriteList().ForEach<void>([&](void*) { ++n; });
  return n;
}

}  // namespace fxfuzz
