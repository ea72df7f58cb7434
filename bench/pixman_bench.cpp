// Workload 1 through pixman's OVER composite, for comparison (built when pixman is present).
#ifdef HV_HAVE_PIXMAN
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cmath>
#include <vector>

#include "bench/gr_scene.h"

namespace bench {
namespace {

// Blends 400 sprites of 64 by 64 onto one screen-sized target per iteration, each taken from a
// sheet of 16 soft discs and dimmed by a solid mask. The images work directly on the two vectors'
// memory, so the vectors must outlive them.
void pixman_sprite_blit(benchmark::State& state) {
  std::vector<std::uint32_t> target(static_cast<std::size_t>(kScreenW) * kScreenH, 0xFF000000u);
  std::vector<std::uint32_t> sheet(256 * 256);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      float dx = static_cast<float>(x % 64) - 31.5f, dy = static_cast<float>(y % 64) - 31.5f;
      float r = std::sqrt(dx * dx + dy * dy) / 32.0f;
      std::uint32_t a = r >= 1.0f ? 0u : static_cast<std::uint32_t>(255.0f * (1.0f - r * r));
      // OVER expects premultiplied colour, so it may not exceed the alpha: x = 40 at alpha 128
      // gives 120 * 128 / 255 = 60.
      std::uint32_t c = (x * 3 & 0xFF) * a / 255;  // premultiplied
      sheet[static_cast<std::size_t>(y) * 256 + x] = a << 24 | c << 16 | c << 8 | c;
    }
  pixman_image_t* dst = pixman_image_create_bits(PIXMAN_x8r8g8b8, kScreenW, kScreenH, target.data(), kScreenW * 4);
  pixman_image_t* src = pixman_image_create_bits(PIXMAN_a8r8g8b8, 256, 256, sheet.data(), 256 * 4);
  pixman_color_t tint{0xE000, 0xE000, 0xE000, 0xE000};
  pixman_image_t* mask = pixman_image_create_solid_fill(&tint);
  auto at = spritePositions(400, 0);
  for (auto _ : state) {
    // The sheet's cells are taken in turn: i = 6 reads from (128, 64).
    for (int i = 0; i < 400; ++i)
      pixman_image_composite32(PIXMAN_OP_OVER, src, mask, dst, (i % 4) * 64, (i / 4 % 4) * 64, 0, 0, at[i].first,
                               at[i].second, 64, 64);
  }
  pixman_image_unref(mask);
  pixman_image_unref(src);
  pixman_image_unref(dst);
  // 400 * 4096 pixels make 1.6384 Mpix per iteration.
  state.counters["Mpix/s"] =
      benchmark::Counter(400.0 * 64 * 64 * 1e-6, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(pixman_sprite_blit)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
#endif
