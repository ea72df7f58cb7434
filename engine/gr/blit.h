#pragma once
// Sprite blits: a region of a sprite's current frame onto an axis-aligned screen rectangle,
// scaled, mirrored by a negative size, tinted, clipped to the viewport and cut along the tiles.
// Colour sets are corners top-left, top-right, bottom-right, bottom-left.
#include "engine/gr/gr_sprite.h"

void grDrawSprite(int x, int y, CSprite* sprite, int time);
void grDrawSpriteRect(int x, int y, int w, int h, CSprite* sprite, int srcX, int srcY, int time);
void grDrawSpriteScaled(int x, int y, int w, int h, CSprite* sprite, int srcX, int srcY, int srcW, int srcH, int time);
void grDrawSpriteEx(u32 mode, int x, int y, CSprite* sprite, u32 argb, int time);
void grDrawSpriteRectEx(u32 mode, int x, int y, int w, int h, CSprite* sprite, int srcX, int srcY, u32 argb,
                        int time);
void grDrawSpriteScaledEx(u32 mode, int x, int y, int w, int h, CSprite* sprite, int srcX, int srcY, int srcW,
                          int srcH, u32 argb, int time);
void grDrawSpriteScaledF(u32 mode, float x, float y, float w, float h, CSprite* sprite, int srcX, int srcY, int srcW,
                         int srcH, u32 c0, u32 c1, u32 c2, u32 c3, u32 s0, u32 s1, u32 s2, u32 s3, int time);
// texture2 on stage 1 with coordinates (tu, tv) to (tu + tdu, tv + tdv) over the drawn rectangle.
void grDrawSpriteUV(u32 mode, int x, int y, int w, int h, CSprite* sprite, int srcX, int srcY, int srcW, int srcH,
                    const CTextureBase* texture2, float tu, float tv, float tdu, float tdv, u32 c0, u32 c1, u32 c2,
                    u32 c3, u32 s0, u32 s1, u32 s2, u32 s3, int time);

// One channel's bilinear function over a destination rectangle from its corner values
// a0 top-left, a1 top-right, a2 bottom-left, a3 bottom-right: f = D + A x + B y + C x y.
struct grBilinear {
  double a = 0, b = 0, c = 0, d = 0;
  double at(double px, double py) const { return d + a * px + b * py + c * px * py; }
};
grBilinear grColorBilinearF(double x, double y, double w, double h, double a0, double a1, double a2, double a3);
// The four channels of a colour set (corners in blit order) evaluated at a point, each rounded
// to the nearest integer and kept to 8 bits.
struct grColorField {
  grBilinear channel[4];  // by byte, least significant first
};
grColorField grColorBilinear(double x, double y, double w, double h, const u32* corners);
u32 grColorBilinearEval(const grColorField& field, double px, double py);
