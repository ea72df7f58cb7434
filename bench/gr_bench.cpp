// The renderer's workloads: sprite blits, rotated and scaled quads, a full frame.
#include <benchmark/benchmark.h>

#include "bench/gr_scene.h"
#include "engine/gr/gr.h"
#include "engine/gr/grprim.h"

namespace bench {
namespace {

constexpr int kSprites = 400;
constexpr u32 kTint = 0xE0FFD8B0;

void sprite_blit(benchmark::State& state) {
  GraphicsSession session;
  SpriteSheet sheet;
  auto at = spritePositions(kSprites, 0);
  grBeginFrame();
  for (auto _ : state) {
    for (int i = 0; i < kSprites; ++i)
      drawSprite(sheet.sprite(i), grModeTinted, static_cast<float>(at[i].first), static_cast<float>(at[i].second), kTint);
  }
  grFlip();
  double pixels = static_cast<double>(kSprites) * kSpriteSize * kSpriteSize;
  state.counters["Mpix/s"] = benchmark::Counter(pixels * 1e-6, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(sprite_blit)->Unit(benchmark::kMillisecond);

void rotated_quad(benchmark::State& state) {
  GraphicsSession session;
  SpriteSheet sheet;
  auto at = spritePositions(kSprites, 16);
  grBeginFrame();
  for (auto _ : state) {
    for (int i = 0; i < kSprites; ++i)
      drawRotated(sheet.sprite(i), grModeTinted, static_cast<float>(at[i].first + 32),
                  static_cast<float>(at[i].second + 32), 30.0f, 1.3f, kTint);
  }
  grFlip();
  double pixels = static_cast<double>(kSprites) * (kSpriteSize * 1.3) * (kSpriteSize * 1.3);
  state.counters["Mpix/s"] = benchmark::Counter(pixels * 1e-6, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(rotated_quad)->Unit(benchmark::kMillisecond);

void full_frame(benchmark::State& state) {
  GraphicsSession session;
  SpriteSheet sheet;
  Background ground;
  auto at = spritePositions(300, 0);
  int frame = 0;
  for (auto _ : state) {
    grBeginFrame();
    drawSprite(ground.sprite(), grModeSprite, 0, 0, 0xFFFFFFFF);
    for (int i = 0; i < 300; ++i)
      drawSprite(sheet.sprite(i), grModeTinted, static_cast<float>(at[i].first), static_cast<float>(at[i].second), kTint);
    drawFog(frame++);
    for (int i = 0; i < 40; ++i) {  // interface text: 48 x 16 pieces in rows
      CSprite* s = sheet.sprite(i);
      float x = static_cast<float>(20 + (i % 10) * 90), y = static_cast<float>(700 + (i / 10) * 16);
      float l = x - 0.5f, t = y - 0.5f;
      grDrawQuad(grModeSprite, l, t, l + 48, t, l + 48, t + 16, l, t + 16, s, 8, 24, 56, 24, 56, 40, 8, 40, ~0u, ~0u,
                 ~0u, ~0u, 0, 0, 0, 0, 0);
    }
    grFlip();
  }
  state.counters["ms/frame"] = benchmark::Counter(1e-3, benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}
BENCHMARK(full_frame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
