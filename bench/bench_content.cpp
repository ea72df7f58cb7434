/*
 * Makes the benchmarks' input on disk and turns their pixel counts into report figures. A
 * ContentFolder supplies the paths, writeSheets has writeTga fill each strip through a texel
 * callback, and the bytes go out in one write. The folder must outlive the loading of its files,
 * because its destructor deletes them.
 */
#include "bench/bench_content.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "bench/gr_scene.h"

namespace bench {
namespace {

// Low byte first, as TGA stores its sizes: 256 becomes 0x00, 0x01.
void put16(std::string& s, int v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>((v >> 8) & 0xFF);
}

void writeBytes(const std::string& path, const std::string& bytes) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return;
  std::fwrite(bytes.data(), 1, bytes.size(), out);
  std::fclose(out);
}

u32 sheetTexel(int x, int y, int sheet) {
  // Taking y modulo the frame height repeats the disc in every frame. Alpha falls with the squared
  // distance: r2 = 256 gives 255 - 63 = 192.
  int dx = x - 32, dy = y % kSpriteSize - 32, r2 = dx * dx + dy * dy;
  u32 a = r2 >= 1024 ? 0u : static_cast<u32>(255 - r2 * 255 / 1024);
  return a << 24 | static_cast<u32>(40 * sheet) << 16 | static_cast<u32>(60 * (y / kSpriteSize)) << 8 | 0x80u;
}

}  // namespace

ContentFolder::ContentFolder() {
  char pattern[] = "/tmp/hv_bench_XXXXXX";
  const char* made = mkdtemp(pattern);
  path_ = made ? made : "/tmp";
}

ContentFolder::~ContentFolder() { std::filesystem::remove_all(path_); }

void ContentFolder::writeText(const std::string& name, const std::string& text) const { writeBytes(file(name), text); }

void writeTga(const std::string& path, int w, int h, u32 (*texel)(int x, int y, int sheet), int sheet) {
  // Twelve zero bytes put width and height at offsets 12 and 14. Type 2 is uncompressed true
  // colour; 0x28 means top-down with 8 alpha bits.
  std::string f(12, '\0');
  f[2] = 2;
  put16(f, w);
  put16(f, h);
  f += static_cast<char>(32);
  f += static_cast<char>(0x28);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      u32 c = texel(x, y, sheet);
      for (int b = 0; b < 4; ++b) f += static_cast<char>((c >> (8 * b)) & 0xFF);
    }
  writeBytes(path, f);
}

std::vector<std::string> writeSheets(const ContentFolder& dir) {
  std::vector<std::string> out;
  for (int i = 0; i < kSheets; ++i) {
    out.push_back(dir.file("sheet" + std::to_string(i) + ".tga"));
    writeTga(out.back(), kSpriteSize, kSpriteSize * kSheetFrames, sheetTexel, i);
  }
  return out;
}

void setRate(benchmark::State& state, double pixelsPerFrame) {
  state.counters["Mpix/s"] = benchmark::Counter(pixelsPerFrame * 1e-6, benchmark::Counter::kIsIterationInvariantRate);
  // The inverted rate is time per iteration: 100 iterations in 0.5 s give 0.2, inverted to 5 ms.
  state.counters["ms/frame"] =
      benchmark::Counter(1e-3, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace bench
