#pragma once
// The graphics layer on the software device with a window-less host, and the sprites and
// frames the benchmarks draw.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/gr/gr_sprite.h"

namespace bench {

// grInit on the software device at 1024 x 768, presenting nowhere; grDone on destruction.
class GraphicsSession {
public:
  GraphicsSession();
  ~GraphicsSession();
};

// Sixteen 64 x 64 sprites with per-pixel alpha (soft discs) in one page.
class SpriteSheet {
public:
  SpriteSheet();
  ~SpriteSheet();
  CSprite* sprite(int i) { return &sprites_[static_cast<std::size_t>(i) % sprites_.size()]; }

private:
  CTexturePage page_;
  std::vector<CSpriteExt> sprites_;
};

// An opaque 1024 x 768 picture in twelve pages.
class Background {
public:
  Background();
  ~Background();
  CSprite* sprite() { return &sprite_; }

private:
  std::vector<std::unique_ptr<CTexturePage>> pages_;
  CSpriteExt sprite_;
};

constexpr int kScreenW = 1024, kScreenH = 768;
constexpr int kSpriteSize = 64;

// Draws a sprite unscaled at (x, y), or rotated about its centre and scaled.
void drawSprite(CSprite* s, u32 mode, float x, float y, u32 tint);
void drawRotated(CSprite* s, u32 mode, float cx, float cy, float degrees, float scale, u32 tint);
// The fog of war: 78 strips of 104 columns (208 vertices each) over the screen.
void drawFog(int phase);
// Deterministic positions.
std::vector<std::pair<int, int>> spritePositions(int count, int margin);

// The full frame's scene between grBeginFrame and grFlip: the background, 300 tinted sprites,
// the fog and 40 pieces of interface text.
class FullFrameScene {
public:
  FullFrameScene();
  void draw(int frame);

private:
  SpriteSheet sheet_;
  Background ground_;
  std::vector<std::pair<int, int>> at_;
};

}  // namespace bench
