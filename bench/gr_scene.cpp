/*
 * Builds the renderer workloads' test pictures in memory and draws them through grDrawQuad and
 * grDrawPolygon. GraphicsSession starts the engine on a host with no real window and must exist
 * before any sheet or background is made, and outlive them, since they create and free textures.
 * The sheets and backgrounds fill texture pages from texel functions and point sprite tiles at
 * them. Positions come from a fixed seed, so workloads can be compared.
 */
#include "bench/gr_scene.h"

#include <cmath>
#include <random>

#include "engine/gr/gr.h"
#include "engine/gr/gr_host.h"
#include "engine/gr/grprim.h"

namespace bench {
namespace {

// Only its address is used, as a window handle that is not null.
int g_window = 1;

// Pages store a pointer to their format, so the formats live for the whole program.
grPixelFormat argbFormat{plat::gr::kFmtA8R8G8B8, 8, 8, 8, 8, 16, 8, 0, 24, 4};
grPixelFormat xrgbFormat{plat::gr::kFmtX8R8G8B8, 8, 8, 8, 0, 16, 8, 0, 0, 4};

void fillPage(CTexturePage& page, const grPixelFormat& format, u32 (*texel)(int x, int y, int seed), int seed) {
  page.width = page.height = grTexturePageSize;
  page.format = &format;
  page.texture = grCreateTexture(grTexturePageSize, grTexturePageSize, format);
  plat::gr::LockedRect lr;
  page.texture->lockRect(&lr, nullptr, 0);
  for (int y = 0; y < grTexturePageSize; ++y) {
    // Rows are stepped by the pitch in bytes, which may be larger than the width times four.
    auto* row = reinterpret_cast<u32*>(static_cast<char*>(lr.bits) + y * lr.pitch);
    for (int x = 0; x < grTexturePageSize; ++x) row[x] = texel(x, y, seed);
  }
  page.texture->unlockRect();
}

u32 discTexel(int x, int y, int) {
  // The centre lies between texels 31 and 32, which makes the disc symmetric. Halfway out, r = 0.5
  // leaves an alpha of 191; the cell's corners are fully clear.
  float dx = static_cast<float>(x % kSpriteSize) - 31.5f, dy = static_cast<float>(y % kSpriteSize) - 31.5f;
  float r = std::sqrt(dx * dx + dy * dy) / 32.0f;
  u32 a = r >= 1.0f ? 0u : static_cast<u32>(255.0f * (1.0f - r * r));
  return a << 24 | static_cast<u32>(x * 3) << 16 | static_cast<u32>(y * 5 & 0xFF) << 8 | static_cast<u32>((x ^ y) & 0xFF);
}

u32 groundTexel(int x, int y, int seed) {
  return 0xFF000000u | static_cast<u32>((x + seed * 40) & 0xFF) << 16 | static_cast<u32>((y * 2) & 0xFF) << 8 |
         static_cast<u32>(seed * 20);
}

}  // namespace

GraphicsSession::GraphicsSession() {
  grHost h = grProgramHost();
  h.engineWindow = [] { return static_cast<void*>(&g_window); };
  h.windowHasFocus = [] { return true; };
  h.setFullScreenFlag = [](int) {};
  h.sizeWindow = [](int, int, int) {};
  h.clientWidth = [] { return kScreenW; };
  h.present = [](const std::uint32_t*, int, int, int) { return true; };
  grSetHost(h);
  grInit(kScreenW, kScreenH, 32, 0, nullptr);
}

GraphicsSession::~GraphicsSession() {
  // The engine shuts down while the replaced hooks are still in place; only then is the host
  // reset.
  grDone();
  grResetHost();
}

SpriteSheet::SpriteSheet() : sprites_(16) {
  fillPage(page_, argbFormat, discTexel, 0);
  for (int i = 0; i < 16; ++i) {
    CSpriteExt& s = sprites_[static_cast<std::size_t>(i)];
    s.width = s.frameHeight = kSpriteSize;
    // All sixteen sprites share the one page in a 4 x 4 grid: sprite 6 starts at (128, 64). The
    // tiles point at the page_ member, so a copied or moved sheet would leave them pointing at the
    // old one.
    s.tiles[0] = {0, 0, static_cast<i16>(i % 4 * kSpriteSize), static_cast<i16>(i / 4 * kSpriteSize), kSpriteSize,
                  kSpriteSize, &page_};
  }
}

SpriteSheet::~SpriteSheet() { grFreeDeviceTexture(page_.texture); }

Background::Background() {
  sprite_.width = kScreenW;
  sprite_.frameHeight = kScreenH;
  int n = 0;
  for (int ty = 0; ty < kScreenH / grTexturePageSize; ++ty)
    for (int tx = 0; tx < kScreenW / grTexturePageSize; ++tx, ++n) {
      // Each page is allocated on its own so that its address, kept in the tile, survives the
      // growth of pages_.
      pages_.push_back(std::make_unique<CTexturePage>());
      fillPage(*pages_.back(), xrgbFormat, groundTexel, n);
      sprite_.tiles[n] = {static_cast<i16>(tx * 256), static_cast<i16>(ty * 256), 0, 0, 256, 256, pages_.back().get()};
    }
}

Background::~Background() {
  for (auto& p : pages_) grFreeDeviceTexture(p->texture);
}

void drawSprite(CSprite* s, u32 mode, float x, float y, u32 tint) {
  // Corners sit half a pixel up and left of the given position, while texture coordinates stay
  // whole.
  float l = x - 0.5f, t = y - 0.5f, w = s->width, h = s->frameHeight;
  grDrawQuad(mode, l, t, l + w, t, l + w, t + h, l, t + h, s, 0, 0, w, 0, w, h, 0, h, tint, tint, tint, tint, 0, 0, 0, 0,
             0);
}

void drawRotated(CSprite* s, u32 mode, float cx, float cy, float degrees, float scale, u32 tint) {
  float a = degrees * 3.14159265f / 180.0f, c = std::cos(a) * scale, sn = std::sin(a) * scale;
  float hw = s->width * 0.5f, hh = s->frameHeight * 0.5f;
  float px[4] = {-hw, hw, hw, -hw}, py[4] = {-hh, -hh, hh, hh};
  float x[4], y[4];
  // Scale is already folded into c and sn. At 30 degrees and 1.3, c is about 1.126 and sn is 0.65,
  // so the corner (32, -32) lands at about (56.8, -15.2) from the centre: a clockwise turn, with y
  // pointing down.
  for (int i = 0; i < 4; ++i) {
    x[i] = cx + px[i] * c - py[i] * sn;
    y[i] = cy + px[i] * sn + py[i] * c;
  }
  float w = s->width, h = s->frameHeight;
  grDrawQuad(mode, x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3], s, 0, 0, w, 0, w, h, 0, h, tint, tint, tint, tint, 0,
             0, 0, 0, 0);
}

void drawFog(int phase) {
  constexpr int kCols = 104, kRows = 78;
  // Both buffers hold a single strip and are refilled for every row, so the function must not run
  // on two threads at once.
  static float pos[2 * 2 * kCols];
  static u32 col[2 * kCols];
  for (int r = 0; r < kRows; ++r) {
    for (int i = 0; i < kCols; ++i) {
      // Dividing by kCols - 1 puts the last column exactly on the right edge.
      float x = static_cast<float>(i) * kScreenW / (kCols - 1);
      for (int k = 0; k < 2; ++k) {
        int v = 2 * i + k;
        pos[2 * v] = x;
        pos[2 * v + 1] = static_cast<float>(r + k) * kScreenH / kRows;
        // Position and alpha both depend on r + k, so a strip's lower edge matches the next one's
        // upper edge and no seam shows. For i = 10, r + k = 3 and phase 5, alpha is 70 + 39 + 5 =
        // 114.
        u32 alpha = static_cast<u32>((i * 7 + (r + k) * 13 + phase) % 200);
        col[v] = alpha << 24 | 0x202830;
      }
    }
    grDrawPolygon(grModeTinted, 2 * kCols, pos, col, 0, nullptr);
  }
}

std::vector<std::pair<int, int>> spritePositions(int count, int margin) {
  // The constant seed gives the same places on every call with the same margin, and a shorter list
  // is the start of a longer one. The ranges keep an unscaled sprite at least margin pixels inside
  // the screen.
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> x(margin, kScreenW - kSpriteSize - margin), y(margin, kScreenH - kSpriteSize - margin);
  std::vector<std::pair<int, int>> out;
  for (int i = 0; i < count; ++i) out.emplace_back(x(rng), y(rng));
  return out;
}

FullFrameScene::FullFrameScene() : at_(spritePositions(300, 0)) {}

void FullFrameScene::draw(int frame) {
  constexpr u32 kTint = 0xE0FFD8B0;
  // Order matters: the opaque ground covers the last picture, the fog tints ground and sprites,
  // and the text comes last to stay clear of it.
  drawSprite(ground_.sprite(), grModeSprite, 0, 0, 0xFFFFFFFF);
  for (int i = 0; i < 300; ++i)
    drawSprite(sheet_.sprite(i), grModeTinted, static_cast<float>(at_[i].first), static_cast<float>(at_[i].second), kTint);
  drawFog(frame);
  // Piece 23 is in column 3 of row 2, at (290, 732).
  for (int i = 0; i < 40; ++i) {  // interface text: 48 x 16 pieces in rows
    CSprite* s = sheet_.sprite(i);
    float x = static_cast<float>(20 + (i % 10) * 90), y = static_cast<float>(700 + (i / 10) * 16);
    float l = x - 0.5f, t = y - 0.5f;
    grDrawQuad(grModeSprite, l, t, l + 48, t, l + 48, t + 16, l, t + 16, s, 8, 24, 56, 24, 56, 40, 8, 40, ~0u, ~0u,
               ~0u, ~0u, 0, 0, 0, 0, 0);
  }
}

}  // namespace bench
