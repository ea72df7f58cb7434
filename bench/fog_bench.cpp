// The fog of war and the night over the level: full_frame's picture with the real fog of test
// level 130, the fog's animation step alone, and the picture with the full night over it.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "bench/gr_scene.h"
#include "engine/gr/gr.h"
#include "engine/gr/grprim.h"
#include "game/core/util/binary_stream.h"
#include "game/map/fog/dark.h"
#include "game/map/fog/fog.h"

namespace bench {
namespace {

constexpr u32 kTint = 0xE0FFD8B0;
const char kFogLevel[] = "/dataTest/maps/130/map.bin";

// The program's fog with the fog block of level 130's map.bin (the run folder's), else a fog
// over the right half.
std::unique_ptr<Map::cFog> LevelFog() {
  auto fog = std::make_unique<Map::cFog>();
  fog->Resize(kScreenW, kScreenH);
  std::string bytes;
#ifdef HV_RUN_FOLDER
  std::ifstream in(std::string(HV_RUN_FOLDER) + kFogLevel, std::ios::binary);
  bytes.assign(std::istreambuf_iterator<char>(in), {});
#endif
  if (bytes.size() >= Map::cFog::kBlockBytes) {
    cBinaryStream stream;
    stream.SetData(bytes.data() + bytes.size() - Map::cFog::kBlockBytes, Map::cFog::kBlockBytes);
    fog->LoadFromStream(stream);
  } else {
    for (i32 r = 0; r < fog->Rows(); ++r) {
      for (i32 i = fog->Columns(); i < 2 * fog->Columns(); ++i) fog->SetVertexAlpha(r, i, 1.0f, false);
    }
  }
  return fog;
}

// The level picture under the fog: the ground, 300 sprites, then the interface text on top.
class LevelPicture {
public:
  void ground() {
    drawSprite(ground_.sprite(), grModeSprite, 0, 0, 0xFFFFFFFF);
    for (int i = 0; i < 300; ++i)
      drawSprite(sheet_.sprite(i), grModeTinted, static_cast<float>(at_[i].first), static_cast<float>(at_[i].second),
                 kTint);
  }
  void text() {
    for (int i = 0; i < 40; ++i) {
      CSprite* s = sheet_.sprite(i);
      float x = static_cast<float>(20 + (i % 10) * 90), y = static_cast<float>(700 + (i / 10) * 16);
      float l = x - 0.5f, t = y - 0.5f;
      grDrawQuad(grModeSprite, l, t, l + 48, t, l + 48, t + 16, l, t + 16, s, 8, 24, 56, 24, 56, 40, 8, 40, ~0u, ~0u,
                 ~0u, ~0u, 0, 0, 0, 0, 0);
    }
  }

private:
  SpriteSheet sheet_;
  Background ground_;
  std::vector<std::pair<int, int>> at_ = spritePositions(300, 0);
};

void frameCounter(benchmark::State& state) {
  state.counters["ms/frame"] =
      benchmark::Counter(1e-3, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

const int kTarget = 1;
const cMapDrawContext kContext{&kTarget};

void fog_frame(benchmark::State& state) {
  GraphicsSession session;
  LevelPicture picture;
  auto fog = LevelFog();
  for (auto _ : state) {
    grBeginFrame();
    picture.ground();
    fog->UpdateAnimation(25);
    fog->Draw(&kContext);
    picture.text();
    grFlip();
  }
  frameCounter(state);
}
BENCHMARK(fog_frame)->Unit(benchmark::kMillisecond);

void fog_update(benchmark::State& state) {
  auto fog = LevelFog();
  for (auto _ : state) {
    fog->wasDrawn = 1;  // as after a drawn frame: the noise and colours are recomputed
    fog->UpdateAnimation(25);
    benchmark::DoNotOptimize(fog->colourGrid[40][100]);
  }
}
BENCHMARK(fog_update)->Unit(benchmark::kMillisecond);

void night_frame(benchmark::State& state) {
  GraphicsSession session;
  LevelPicture picture;
  auto fog = LevelFog();
  auto dark = std::make_unique<Map::cDark>();
  dark->Resize(kScreenW, kScreenH);
  dark->AddLight({300, 300}, 120);
  dark->StartNightfall(1000);
  dark->Update(1000);  // full night, still running: every step redraws the grid
  dark->AddLight({700, 500}, 150);
  int frame = 0;
  for (auto _ : state) {
    grBeginFrame();
    picture.ground();
    fog->UpdateAnimation(25);
    fog->Draw(&kContext);
    dark->SetCursorLight({200 + (frame * 7) % 600, 150 + (frame * 3) % 450});
    dark->UpdateAnimation(25);
    dark->Draw(&kContext);
    picture.text();
    grFlip();
    ++frame;
  }
  frameCounter(state);
}
BENCHMARK(night_frame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
