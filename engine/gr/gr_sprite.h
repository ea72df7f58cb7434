#pragma once
// The sprite and texture records the drawing operations read: sizes, animation and tiles.
#include <string>

#include "engine/gr/gr.h"
#include "engine/sys/types.h"

class cFileImage;

// A rectangle in page or image pixels.
struct grRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
};

// The common part of texture pages and texture records.
struct CTextureBase {
  i16 width = 0, height = 0;
  plat::gr::Texture* texture = nullptr;
  const grPixelFormat* format = nullptr;
};

// A shared 256 x 256 texture with a map of 16 x 16-pixel cells.
struct CTexturePage : CTextureBase {
  u8 cells[16][16] = {};  // [row][column], 0 free, 1 used

  // First fit of a w x h block of free cells, rows before columns; empty when none.
  grRect FindSpace(int w, int h) const;
  void SetCells(const grRect& rect, u8 value);
  // Frees the cells; a page of the page list with no used cell left is deleted.
  void FreeTile(const grRect& rect);
  // The page's pixels as a 24-bit image file; 0 ok.
  int SaveTga(const char* fileName);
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

// What a sprite list entry is; a font is never handed out for a plain sprite's name.
enum grSpriteKind : u8 { kSpritePlain = 0, kSpriteFont = 1 };

struct CSpriteExt : CSprite, CPlaneAnim {
  virtual ~CSpriteExt();  // frees the tiles
  i32 refCount = 1;
  std::string name;  // the names are kept whole, whatever their length
  std::string colourFile;
  std::string alphaFile;
  i16 imageRect[4] = {};  // left, top, right, bottom
  grTile tiles[grMaxTiles];
  grSpriteKind kind = kSpritePlain;
  bool listed = false;  // made by a sprite list, whose release lets go of it

  // (Re)loads the colour and alpha files into texture pages; reports what is missing.
  void Load();
  // Places and uploads the image; alpha from `alpha` (may be `colour` itself) or none.
  void CopyImage(cFileImage* colour, cFileImage* alpha);
  void FreeTiles();
  int TileCount() const;
};

inline CSpriteExt* grSpriteExt(CSprite* sprite) { return static_cast<CSpriteExt*>(sprite); }
