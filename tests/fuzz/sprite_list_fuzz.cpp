// Sprite list files: the fuzzer's bytes are the list (an ini file whose sections name sprites and
// fonts), loaded on the recording graphics device inside the target's folder, where a few images,
// alpha images and a font metric file lie; then released, which must leave no sprite behind.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/gr/gr.h"
#include "engine/gr/res_list.h"
#include "engine/gr/sprite_list.h"
#include "engine/sys/ini.h"
#include "fuzz_support.h"
#include "recording_graphics.h"

namespace {

std::vector<u8> tga(int imageType, int bits, int w, int h) {
  std::vector<u8> out(18, 0);
  out[2] = static_cast<u8>(imageType);
  out[12] = static_cast<u8>(w);
  out[14] = static_cast<u8>(h);
  out[16] = static_cast<u8>(bits);
  out[17] = 0x20;
  for (int i = 0; i < w * h * bits / 8; ++i) out.push_back(static_cast<u8>(i * 37));
  return out;
}

void writeContent() {
  struct File { const char* name; std::vector<u8> bytes; };
  const std::string metrics = "0 8 3\n65 0 0 0 6 1\n66 7 0 -1 6 0\n67 14 0 5\n";
  const File files[] = {
      {"a.tga", tga(2, 32, 8, 4)},  {"_a.tga", tga(3, 8, 8, 4)},  {"b.tga", tga(2, 24, 16, 16)},
      {"c.tga", tga(2, 16, 300, 2)}, {"f.tga", tga(2, 24, 32, 16)}, {"_f.tga", tga(3, 8, 32, 16)},
      {"f.fh", std::vector<u8>(metrics.begin(), metrics.end())},
  };
  for (const File& f : files) fuzzsupport::writeFile(f.name, f.bytes.data(), f.bytes.size());
}

std::shared_ptr<plat::gr::FakeRecorder> startGraphics() {
  auto recorder = fuzzsupport::startRecordingGraphics();
  writeContent();
  return recorder;
}

int spriteCount() {
  int n = 0;
  grSpriteList().ForEach<void>([&](void*) { ++n; });
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
  static const auto recorder = startGraphics();
  fuzzsupport::writeFile("list.ini", data, size);
  iniFreeAll();
  fuzzsupport::inFolder(fuzzsupport::folder(), [] {
    grLoadSpriteList("list.ini");
    grReleaseSpriteList("list.ini");
  });
  iniFreeAll();
  recorder->clear();
  fuzzsupport::check(spriteCount() == 0, "releasing a sprite list leaves no sprite of it");
  return 0;
}
