// A sprite frame mapped onto a free quadrilateral, cut along the sprite's texture tiles.
#include "engine/gr/gr_internal.h"
#include "engine/gr/gr_sprite.h"
#include "engine/gr/grprim.h"

using namespace plat::gr;

namespace {

struct Corner {
  float x, y, u, v;  // screen point; texture point in page pixels
  u32 diffuse, specular;
};

// Draws corners 0..3 (top-left, top-right, bottom-right, bottom-left) as a strip 0, 1, 3, 2.
void drawPiece(const Corner* c, const CTexturePage* page) {
  auto* out = static_cast<SpriteVertex*>(grLockVertices(&grSpriteStream, 4, page, nullptr));
  if (!out) return;
  const int order[4] = {0, 1, 3, 2};
  const float scale = 1.0f / grTexturePageSize;
  for (int i = 0; i < 4; ++i) {
    const Corner& k = c[order[i]];
    out[i] = {k.x, k.y, 0.5f, 0.5f, k.diffuse, k.specular, k.u * scale, k.v * scale};
  }
  grDrawVertices(&grSpriteStream, 2, kTriangleStrip);
}

// Moves corner `near` along the edge toward `far` of the uncut quad by t times their difference.
void moveAlong(Corner* out, const Corner* uncut, int near, int far, float t) {
  out[near].x += t * (uncut[far].x - uncut[near].x);
  out[near].y += t * (uncut[far].y - uncut[near].y);
}

// A side of a tile: the two corners that can lie beyond it and the far ends of their edges.
struct Side {
  float Corner::*coord;  // u or v
  bool low;              // beyond means below the side's value (left, top)
  int a, aFar, b, bFar;
};

// When both corners lie beyond the side, moves them along their edges onto it.
void cutSide(Corner* c, const Corner* uncut, const Side& s, float edge) {
  float ua = uncut[s.a].*s.coord, ub = uncut[s.b].*s.coord;
  if (s.low ? !(ua < edge && ub < edge) : !(ua > edge && ub > edge)) return;
  moveAlong(c, uncut, s.a, s.aFar, (edge - ua) / (uncut[s.aFar].*s.coord - ua));
  moveAlong(c, uncut, s.b, s.bFar, (edge - ub) / (uncut[s.bFar].*s.coord - ub));
  c[s.a].*s.coord = c[s.b].*s.coord = edge;
}

// One tile's piece of a multi-tile sprite: the quad cut to the tile in tile-local coordinates.
void drawTilePiece(const Corner* quad, const grTile& tile) {
  Corner uncut[4], c[4];
  for (int i = 0; i < 4; ++i) {
    uncut[i] = quad[i];
    uncut[i].u -= tile.imageX;
    uncut[i].v -= tile.imageY;
    c[i] = uncut[i];
  }
  // Left, right, top, bottom; each cut measured on the uncut quad, so cuts at one corner add up.
  static const Side sides[4] = {{&Corner::u, true, 0, 1, 3, 2},
                                {&Corner::u, false, 1, 0, 2, 3},
                                {&Corner::v, true, 0, 3, 1, 2},
                                {&Corner::v, false, 3, 0, 2, 1}};
  const float edges[4] = {0.0f, static_cast<float>(tile.width), 0.0f, static_cast<float>(tile.height)};
  for (int i = 0; i < 4; ++i) cutSide(c, uncut, sides[i], edges[i]);
  for (Corner& k : c) {
    k.u += tile.pageX;
    k.v += tile.pageY;
  }
  drawPiece(c, tile.page);
}

}  // namespace

void grDrawQuad(u32 mode, float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3,
                CSprite* sprite, float tu0, float tv0, float tu1, float tv1, float tu2, float tv2, float tu3,
                float tv3, u32 c0, u32 c1, u32 c2, u32 c3, u32 s0, u32 s1, u32 s2, u32 s3, int time) {
  if (!grSceneOpen() || !sprite) return;
  CSpriteExt* s = grSpriteExt(sprite);
  grSetRenderMode(mode, &grSpriteStream);
  float offset = static_cast<float>(s->GetFrame(time) * s->frameHeight);
  Corner q[4] = {{x0, y0, tu0, tv0 + offset, c0, s0}, {x1, y1, tu1, tv1 + offset, c1, s1},
                 {x2, y2, tu2, tv2 + offset, c2, s2}, {x3, y3, tu3, tv3 + offset, c3, s3}};
  if (!s->tiles[0].page) return;
  if (!s->tiles[1].page) {
    for (Corner& k : q) {
      k.u += s->tiles[0].pageX;
      k.v += s->tiles[0].pageY;
    }
    drawPiece(q, s->tiles[0].page);
    return;
  }
  // Several tiles: the texture rectangle is axis-aligned.
  q[3].u = q[0].u;
  q[2].u = q[1].u;
  q[1].v = q[0].v;
  q[2].v = q[3].v;
  float left = q[0].u, right = q[1].u, top = q[0].v, bottom = q[3].v;
  for (const grTile& tile : s->tiles) {
    if (!tile.page) break;
    if (tile.imageX >= right || tile.imageX + tile.width <= left || tile.imageY >= bottom ||
        tile.imageY + tile.height <= top)
      continue;
    drawTilePiece(q, tile);
  }
}
