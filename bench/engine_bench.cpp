// End-to-end workloads through the engine's own calls: animated sprites from texture pages
// loaded from image files, and a screen of bitmap-font text; plus the same sprite vertices
// written straight into the stream, for the engine layer's share of the time.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_content.h"
#include "bench/gr_scene.h"
#include "engine/gr/blit.h"
#include "engine/gr/font.h"
#include "engine/gr/gr.h"
#include "engine/gr/grprim.h"
#include "engine/gr/sprite_load.h"

namespace bench {
namespace {

constexpr int kBlits = 400;
// At 25 glyphs a row, 95 glyphs need four rows, so the image is 200 x 64 pixels.
constexpr int kGlyphW = 8, kGlyphH = 16, kGlyphColumns = 25;
constexpr int kTextLines = 40, kLineChars = 50;  // 2,000 glyphs
constexpr u32 kTint = kSheetTint;

// The eight strips as sprites of four frames over 400 ms.
std::vector<CSprite*> loadSheets(const ContentFolder& dir) {
  std::vector<CSprite*> out;
  for (const std::string& name : writeSheets(dir)) {
    // The file is loaded as one tall picture and only then divided into frames. The caller owns
    // the sprites and releases each with grReleaseSprite before its session ends.
    CSprite* s = grLoadSprite(name.c_str(), nullptr, 0);
    grSetSpriteAnim(s, kSheetTime, kSheetFrames);
    out.push_back(s);
  }
  return out;
}

u32 glyphTexel(int x, int y, int) {
  // The first and last columns of a cell stay blank, and every third diagonal is left out of the
  // rest: x = 9, y = 0 is clear because 9 % 3 = 0, while x = 10 is ink. Clear texels keep white as
  // their colour and differ only in alpha.
  bool ink = (x % kGlyphW) > 0 && (x % kGlyphW) < 7 && ((x + y) % 3) != 0;
  return (ink ? 0xFF000000u : 0u) | 0xFFFFFFu;
}

// 95 glyphs (codes 32 to 126) of 8 x 16 in rows of 25, and their metrics file.
CGraphFont* loadFont(const ContentFolder& dir) {
  std::string image = dir.file("text.tga");
  writeTga(image, kGlyphColumns * kGlyphW, 4 * kGlyphH, glyphTexel, 0);
  std::string metrics = "0 16 95\n";
  // Each line gives a character code and its cell's corner in the image, so it must follow the
  // same grid as glyphTexel. For i = 33 the code is 65, the column 8 and the row 1, which writes
  // "65 64 16 0 7 1".
  for (int i = 0; i < 95; ++i)
    metrics += std::to_string(32 + i) + " " + std::to_string(i % kGlyphColumns * kGlyphW) + " " +
               std::to_string(i / kGlyphColumns * kGlyphH) + " 0 7 1\n";
  dir.writeText("text.fh", metrics);
  return grLoadFont(image.c_str(), nullptr);
}

void engine_sprites(benchmark::State& state) {
  GraphicsSession session;
  ContentFolder dir;
  std::vector<CSprite*> sheets = loadSheets(dir);
  auto at = spritePositions(kBlits, 0);
  // Time moves 25 ms per pass and each sprite is offset by a further 37 ms, so with 100 ms frames
  // a sprite changes picture every fourth pass, and not all of them together.
  int time = 0;
  grBeginFrame();
  for (auto _ : state) {
    for (int i = 0; i < kBlits; ++i)
      grDrawSpriteScaledEx(grModeTinted, at[i].first, at[i].second, kSpriteSize, kSpriteSize, sheets[i % kSheets], 0, 0,
                           kSpriteSize, kSpriteSize, kTint, time + i * 37);
    time += 25;
  }
  grFlip();
  setRate(state, static_cast<double>(kBlits) * kSpriteSize * kSpriteSize);
  for (CSprite* s : sheets) grReleaseSprite(s);
}
BENCHMARK(engine_sprites)->Unit(benchmark::kMillisecond);

// The same quads as engine_sprites, written straight into the sprite stream.
void device_sprites(benchmark::State& state) {
  // Setup, positions, times and tint match engine_sprites, so the difference between the two
  // results is the cost of the engine's drawing call. A change to one workload has to be made in
  // the other too.
  GraphicsSession session;
  ContentFolder dir;
  std::vector<CSprite*> sheets = loadSheets(dir);
  auto at = spritePositions(kBlits, 0);
  int time = 0;
  grBeginFrame();
  for (auto _ : state) {
    for (int i = 0; i < kBlits; ++i) {
      CSpriteExt* s = grSpriteExt(sheets[i % kSheets]);
      // Only the first tile is read, which relies on the whole 64 x 256 strip lying in a single
      // tile on one page.
      const grTile& t = s->tiles[0];
      float l = at[i].first - 0.5f, top = at[i].second - 0.5f, r = l + kSpriteSize, b = top + kSpriteSize;
      float u0 = t.pageX / 256.0f, u1 = (t.pageX + kSpriteSize) / 256.0f;
      // The frame number moves the window down the strip: with pageY = 0, frame 2 starts at 128 /
      // 256 = 0.5 and ends at 0.75.
      float v0 = (t.pageY + s->GetFrame(time + i * 37) * kSpriteSize) / 256.0f, v1 = v0 + kSpriteSize / 256.0f;
      grSetRenderMode(grModeTinted, &grSpriteStream);
      // The lock asks for four vertices on the tile's page, and all four are filled before the
      // draw call uses them.
      auto* v = static_cast<plat::gr::SpriteVertex*>(grLockVertices(&grSpriteStream, 4, t.page, nullptr));
      // Strip order is top left, bottom left, top right, bottom right, so the two triangles share
      // the edge between v[1] and v[2].
      v[0] = {l, top, 0.5f, 0.5f, kTint, 0, u0, v0};
      v[1] = {l, b, 0.5f, 0.5f, kTint, 0, u0, v1};
      v[2] = {r, top, 0.5f, 0.5f, kTint, 0, u1, v0};
      v[3] = {r, b, 0.5f, 0.5f, kTint, 0, u1, v1};
      grDrawVertices(&grSpriteStream, 2, plat::gr::kTriangleStrip);
    }
    time += 25;
  }
  grFlip();
  setRate(state, static_cast<double>(kBlits) * kSpriteSize * kSpriteSize);
  for (CSprite* s : sheets) grReleaseSprite(s);
}
BENCHMARK(device_sprites)->Unit(benchmark::kMillisecond);

void engine_text(benchmark::State& state) {
  GraphicsSession session;
  ContentFolder dir;
  CGraphFont* font = loadFont(dir);
  std::vector<std::u16string> lines;
  for (int l = 0; l < kTextLines; ++l) {
    std::u16string line;
    // Codes stay within 33 to 126, so every character is in the font and none is a space: l = 1, c
    // = 9 gives 33 + 106 % 94 = 45.
    for (int c = 0; c < kLineChars; ++c) line += static_cast<char16_t>(33 + (l * 7 + c * 11) % 94);
    lines.push_back(line);
  }
  grBeginFrame();
  for (auto _ : state) {
    for (int l = 0; l < kTextLines; ++l)
      grDrawTextW(grModeTinted, font, 40, 10 + l * 18, lines[static_cast<size_t>(l)].c_str(), 0xFFF0E0C0, 0, -1, -1);
  }
  grFlip();
  // ms/frame first in the summary; the fill rate beside it.
  state.counters["ms/frame"] =
      benchmark::Counter(1e-3, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  // Counters are kept sorted by name, and the summary prints the first. A plain "Mpix/s" would
  // sort ahead of "ms/frame", as capitals come first; "text Mpix/s" sorts after it. The 7 is the
  // glyph width from the metrics file.
  state.counters["text Mpix/s"] = benchmark::Counter(
      static_cast<double>(kTextLines) * kLineChars * 7 * kGlyphH * 1e-6, benchmark::Counter::kIsIterationInvariantRate);
  grReleaseFont(font);
}
BENCHMARK(engine_text)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
