// The renderer's workloads: sprite blits, rotated and scaled quads, a full frame.
#include <benchmark/benchmark.h>

#include "bench/gr_scene.h"
#include "engine/gr/gr.h"
#include "engine/gr/grprim.h"

namespace bench {
namespace {

constexpr int kSprites = 400;
constexpr u32 kTint = 0xE0FFD8B0;

// The frame is opened once outside the loop, so only the submission and filling of sprites is
// timed, not the flip.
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
  // 400 sprites of 64 x 64 are 1,638,400 pixels, or 1.6384 Mpix per iteration. Clear texels count
  // too.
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
    // The positions are top-left corners while drawRotated wants a centre, hence the added 32,
    // half a sprite.
    for (int i = 0; i < kSprites; ++i)
      drawRotated(sheet.sprite(i), grModeTinted, static_cast<float>(at[i].first + 32),
                  static_cast<float>(at[i].second + 32), 30.0f, 1.3f, kTint);
  }
  grFlip();
  // Turning keeps the area, so only the 1.3 scale enters: 83.2 x 83.2 pixels each.
  double pixels = static_cast<double>(kSprites) * (kSpriteSize * 1.3) * (kSpriteSize * 1.3);
  state.counters["Mpix/s"] = benchmark::Counter(pixels * 1e-6, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(rotated_quad)->Unit(benchmark::kMillisecond);

void full_frame(benchmark::State& state) {
  GraphicsSession session;
  FullFrameScene scene;
  int frame = 0;
  for (auto _ : state) {
    grBeginFrame();
    // The running number becomes the fog's phase, so the fog's alphas shift from frame to frame.
    // Unlike the two workloads above, every iteration here pays for opening and flipping a frame.
    scene.draw(frame++);
    grFlip();
  }
  state.counters["ms/frame"] = benchmark::Counter(1e-3, benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}
BENCHMARK(full_frame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
