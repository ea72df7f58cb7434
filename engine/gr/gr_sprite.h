#pragma once
// The sprite and texture records the drawing operations read: sizes, animation and tiles.
#include "engine/gr/gr.h"
#include "engine/sys/types.h"

// The common part of texture pages and texture records.
struct CTextureBase {
  i16 width = 0, height = 0;
  plat::gr::Texture* texture = nullptr;
  const grPixelFormat* format = nullptr;
};

// A shared 256 x 256 texture with a map of 16 x 16-pixel cells.
struct CTexturePage : CTextureBase {
  u8 cells[16][16] = {};
};

constexpr int grTexturePageSize = 256;
constexpr int grMaxTiles = 96;

// The sprite handle the game holds.
struct CSprite {
  i16 width = 0, frameHeight = 0;
};

struct CPlaneAnim {
  i32 animTime = 1;  // ms for one pass over all frames
  i16 frameCount = 1;
  // The frame shown at an animation time.
  int GetFrame(int time) const;
};

// Where a part of the image lies in a texture page.
struct grTile {
  i16 imageX = 0, imageY = 0, pageX = 0, pageY = 0, width = 0, height = 0;
  CTexturePage* page = nullptr;
};

struct CSpriteExt : CSprite, CPlaneAnim {
  virtual ~CSpriteExt() = default;
  i32 refCount = 1;
  char name[64] = {};
  char colourFile[64] = {};
  char alphaFile[64] = {};
  i16 imageRect[4] = {};  // left, top, right, bottom
  grTile tiles[grMaxTiles];
};

inline CSpriteExt* grSpriteExt(CSprite* sprite) { return static_cast<CSpriteExt*>(sprite); }
