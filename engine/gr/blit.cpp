// The one blit procedure behind the eight sprite blits.
#include "engine/gr/blit.h"

#include <cmath>
#include <cstdlib>

#include "engine/gr/grprim.h"
#include "engine/sys/trig.h"

using namespace plat::gr;

namespace {

// Draws sprites as textured quads, one for each page tile that the shown source touches. A public
// call fills a Blit with size, source, colours and place, and draw() then culls it, checks a
// scaled source, clips it to the viewport, adds the animation frame and sends it to drawSingleTile
// or drawTiles, which end in emit. Destinations are in screen pixels and sources in image pixels,
// turned into page pixels per tile and into texture coordinates only in emit. In a Blit or Piece
// the colour corners run clockwise from the top left, 0 to 3.
constexpr u32 kWhite = 0xFFFFFFFF;
constexpr float kPage = 1.0f / grTexturePageSize;

struct Blit {
  u32 mode = grModeSprite;
  float x = 0, y = 0, w = 0, h = 0;  // signed size: negative mirrors
  CSpriteExt* s = nullptr;
  // A drawn source has a positive size; mirroring shows only in the sign of w and h.
  float srcX = 0, srcY = 0, srcW = 0, srcH = 0;
  u32 diffuse[4] = {kWhite, kWhite, kWhite, kWhite};
  u32 specular[4] = {0, 0, 0, 0};
  bool scaled = false;      // validates the source and samples with an inset
  bool floatPlace = false;  // keeps sub-pixel positions
  bool dual = false;  // two-texture vertices on grDualStream
  const CTextureBase* texture2 = nullptr;
  float tu = 0, tv = 0, tdu = 0, tdv = 0;
  int time = 0;
};

bool uniform(const u32* c) { return c[0] == c[1] && c[0] == c[2] && c[0] == c[3]; }

// Moves corner a toward corner b by t, in both colour sets.
void lerpCorner(Blit& b, int a, int to, float t) {
  // Equal corners are left untouched, so a single-colour set stays exactly uniform after clipping
  // and needs no colour field.
  for (u32* set : {b.diffuse, b.specular})
    if (set[a] != set[to]) colorLerp(&set[a], set[a], set[to], t);
}

int frameOffset(const CSpriteExt* s, int time) {
  int frame = s->GetFrame(time);
  // Frames lie below one another in the image; a frame number out of range shows frame 0. Frame 3
  // of height 64 starts at row 192.
  if (frame < 0 || frame >= s->frameCount) frame = 0;
  return frame * s->frameHeight;
}

// Cuts `over` destination pixels off one side: size is W or H, src and srcSize the source along
// that axis, whose start moves when that side shows it. Corners a and c move toward their
// neighbours on the other side.
void cutSide(Blit& b, float over, float& size, float& src, float& srcSize, bool movesStart, int a, int towardA, int c,
             int towardC) {
  // A scaled source loses the same share as the destination: cutting 10 of 40 pixels takes 5 from
  // a source of 20. Unscaled, pixels match one to one. The share must be taken before size
  // shrinks.
  const float t = over / size, cut = b.scaled ? t * srcSize : over;
  if (movesStart) src += cut;
  srcSize -= cut;
  size -= over;
  lerpCorner(b, a, towardA, t);
  lerpCorner(b, c, towardC, t);
}

// Clips against the viewport side by side (left, top, right, bottom); false when nothing is left.
bool clip(Blit& b, float& W, float& H) {
  const Viewport& v = grViewport();
  const float vx = static_cast<float>(v.x), vy = static_cast<float>(v.y);
  const float vr = vx + static_cast<float>(v.width), vb = vy + static_cast<float>(v.height);
  if (b.x < vx) {
    // An unmirrored sprite shows its source start on the left, so the start moves; a mirrored one
    // has it on the right and only gets shorter. Cutting 16 from the left of a mirrored, unscaled
    // 64 leaves srcX alone and srcW at 48.
    cutSide(b, vx - b.x, W, b.srcX, b.srcW, b.w > 0, 0, 1, 3, 2);
    b.x = vx;
  }
  if (b.y < vy) {
    cutSide(b, vy - b.y, H, b.srcY, b.srcH, b.h > 0, 0, 3, 1, 2);
    b.y = vy;
  }
  if (b.x + W > vr) cutSide(b, b.x + W - vr, W, b.srcX, b.srcW, b.w < 0, 1, 0, 2, 3);
  if (b.y + H > vb) cutSide(b, b.y + H - vb, H, b.srcY, b.srcH, b.h < 0, 2, 1, 3, 0);
  return W >= 1 && H >= 1;
}

// A screen rectangle with texture ends (page pixels) and the second coordinates.
struct Piece {
  float left, top, right, bottom;
  // uL belongs to the left screen edge, so a mirrored piece has uL above uR.
  float uL, uR, vT, vB;
  float u2L, u2R, v2T, v2B;
  u32 diffuse[4], specular[4];
};

void emit(const Blit& b, const Piece& p, const CTexturePage* page) {
  const float l = p.left - 0.5f, t = p.top - 0.5f, r = p.right - 0.5f, bo = p.bottom - 0.5f;
  // Strip order top-left, bottom-left, top-right, bottom-right; colour corners 0, 3, 1, 2.
  if (b.dual) {
    auto* v = static_cast<DualVertex*>(grLockVertices(&grDualStream, 4, page, b.texture2));
    if (!v) return;
    v[0] = {l, t, 0.5f, 0.5f, p.diffuse[0], p.specular[0], p.uL * kPage, p.vT * kPage, p.u2L, p.v2T};
    v[1] = {l, bo, 0.5f, 0.5f, p.diffuse[3], p.specular[3], p.uL * kPage, p.vB * kPage, p.u2L, p.v2B};
    v[2] = {r, t, 0.5f, 0.5f, p.diffuse[1], p.specular[1], p.uR * kPage, p.vT * kPage, p.u2R, p.v2T};
    v[3] = {r, bo, 0.5f, 0.5f, p.diffuse[2], p.specular[2], p.uR * kPage, p.vB * kPage, p.u2R, p.v2B};
    grDrawVertices(&grDualStream, 2, kTriangleStrip);
    return;
  }
  auto* v = static_cast<SpriteVertex*>(grLockVertices(&grSpriteStream, 4, page, nullptr));
  if (!v) return;
  v[0] = {l, t, 0.5f, 0.5f, p.diffuse[0], p.specular[0], p.uL * kPage, p.vT * kPage};
  v[1] = {l, bo, 0.5f, 0.5f, p.diffuse[3], p.specular[3], p.uL * kPage, p.vB * kPage};
  v[2] = {r, t, 0.5f, 0.5f, p.diffuse[1], p.specular[1], p.uR * kPage, p.vT * kPage};
  v[3] = {r, bo, 0.5f, 0.5f, p.diffuse[2], p.specular[2], p.uR * kPage, p.vB * kPage};
  grDrawVertices(&grSpriteStream, 2, kTriangleStrip);
}

void drawSingleTile(const Blit& b, float W, float H, float insetU, float insetV) {
  // imageX and imageY are not subtracted here as in drawTiles, so this relies on tile 0 starting
  // at the image's origin. Positions are not rounded either, which keeps sub-pixel placement.
  const grTile& tile = b.s->tiles[0];
  Piece p;
  p.left = b.x;
  p.top = b.y;
  p.right = b.x + W;
  p.bottom = b.y + H;
  // Mirrored, the range starts at its far end and runs back: pageX 100 and srcW 64 with srcX 0
  // give uL 164 and uR 100 before the inset.
  float uStart = tile.pageX + b.srcX + (b.w > 0 ? 0 : b.srcW), spanU = b.w > 0 ? b.srcW : -b.srcW;
  float vStart = tile.pageY + b.srcY + (b.h > 0 ? 0 : b.srcH), spanV = b.h > 0 ? b.srcH : -b.srcH;
  p.uL = uStart + insetU;
  p.uR = uStart + spanU - insetU;
  p.vT = vStart + insetV;
  p.vB = vStart + spanV - insetV;
  p.u2L = b.tu;
  p.u2R = b.tu + b.tdu;
  p.v2T = b.tv;
  p.v2B = b.tv + b.tdv;
  for (int i = 0; i < 4; ++i) {
    p.diffuse[i] = b.diffuse[i];
    p.specular[i] = b.specular[i];
  }
  emit(b, p, tile.page);
}

// The corner colours of a piece: corner 0 for a uniform set, else the bilinear blend.
void pieceColours(const u32* set, const grColorField* field, const Piece& p, u32* out) {
  // A null field means one colour for all corners. Otherwise the field is read at the piece's own
  // corners, so tiles that meet get the same colours along their common edge.
  if (!field) {
    for (int i = 0; i < 4; ++i) out[i] = set[0];
    return;
  }
  out[0] = grColorBilinearEval(*field, p.left, p.top);
  out[1] = grColorBilinearEval(*field, p.right, p.top);
  out[2] = grColorBilinearEval(*field, p.right, p.bottom);
  out[3] = grColorBilinearEval(*field, p.left, p.bottom);
}

// The share of [a, b] (image coordinates) of the clipped source range, in drawing direction.
void share(float a, float b, float start, float span, bool mirrored, float* from, float* to) {
  // For a range of 100 from 0, the stretch 25 to 50 gives 0.25 to 0.5, and mirrored 0.5 to 0.75,
  // since drawing then runs from the far end.
  if (mirrored) {
    *from = (start + span - b) / span;
    *to = (start + span - a) / span;
  } else {
    *from = (a - start) / span;
    *to = (b - start) / span;
  }
}

void drawTiles(const Blit& b, float W, float H, float insetU, float insetV) {
  const bool mirrorX = b.w < 0, mirrorY = b.h < 0;
  // ox + sx * i is the screen position of image column i. A mirrored, unscaled 64 pixel sprite at
  // x = 100 with srcX 0 has sx -1 and ox 164, so column 0 lands at 164 and column 64 at 100.
  const float sx = (mirrorX ? -W : W) / b.srcW, sy = (mirrorY ? -H : H) / b.srcH;
  const float ox = (mirrorX ? b.x + W : b.x) - sx * b.srcX, oy = (mirrorY ? b.y + H : b.y) - sy * b.srcY;
  grColorField dField, sField;
  const grColorField* df = nullptr;
  const grColorField* sf = nullptr;
  if (!uniform(b.diffuse)) df = &(dField = grColorBilinear(b.x, b.y, W, H, b.diffuse));
  if (!uniform(b.specular)) sf = &(sField = grColorBilinear(b.x, b.y, W, H, b.specular));
  const float rx = std::nearbyint(b.srcX), ry = std::nearbyint(b.srcY);
  const float rr = rx + std::nearbyint(b.srcW), rb = ry + std::nearbyint(b.srcH);
  const float inU = std::fabs(insetU), inV = std::fabs(insetV);
  for (const grTile& tile : b.s->tiles) {
    if (!tile.page) break;
    const float tl = tile.imageX, tt = tile.imageY, tr = tl + tile.width, tb = tt + tile.height;
    if (tl >= rr || tr <= rx || tt >= rb || tb <= ry) continue;
    const float l = std::fmax(tl, b.srcX), r = std::fmin(tr, b.srcX + b.srcW);
    const float t = std::fmax(tt, b.srcY), bo = std::fmin(tb, b.srcY + b.srcH);
    Piece p;
    // Both tiles at a seam compute it from the same image coordinate and so round it alike,
    // without gap or overlap: a seam at 5 with sx 1.5 and ox 0 is 7.5, which becomes 8 for both.
    float e0 = std::nearbyint(ox + sx * l), e1 = std::nearbyint(ox + sx * r);
    p.left = mirrorX ? e1 : e0;
    p.right = mirrorX ? e0 : e1;
    e0 = std::nearbyint(oy + sy * t);
    e1 = std::nearbyint(oy + sy * bo);
    p.top = mirrorY ? e1 : e0;
    p.bottom = mirrorY ? e0 : e1;
    if (!(p.left < p.right && p.top < p.bottom)) continue;
    const float baseU = tile.pageX - tl, baseV = tile.pageY - tt;
    p.uL = mirrorX ? baseU + r - inU : baseU + l + inU;
    p.uR = mirrorX ? baseU + l + inU : baseU + r - inU;
    p.vT = mirrorY ? baseV + bo - inV : baseV + t + inV;
    p.vB = mirrorY ? baseV + t + inV : baseV + bo - inV;
    float f0, f1;
    // Each piece takes its share of the second texture's range, so that pattern runs on across
    // tiles.
    share(l, r, b.srcX, b.srcW, mirrorX, &f0, &f1);
    p.u2L = b.tu + b.tdu * f0;
    p.u2R = b.tu + b.tdu * f1;
    share(t, bo, b.srcY, b.srcH, mirrorY, &f0, &f1);
    p.v2T = b.tv + b.tdv * f0;
    p.v2B = b.tv + b.tdv * f1;
    pieceColours(b.diffuse, df, p, p.diffuse);
    pieceColours(b.specular, sf, p, p.specular);
    emit(b, p, tile.page);
  }
}

bool culled(const Blit& b, float W, float H) {
  const Viewport& v = grViewport();
  float x = b.x, y = b.y;
  if (b.floatPlace) {
    x = std::nearbyint(x);
    y = std::nearbyint(y);
    W = std::nearbyint(W);
    H = std::nearbyint(H);
  }
  const float vx = static_cast<float>(v.x), vy = static_cast<float>(v.y);
  return x + W <= vx || vx + static_cast<float>(v.width) <= x || y + H <= vy ||
         vy + static_cast<float>(v.height) <= y;
}

// Runs before draw adds the frame offset, so srcY is checked within a single frame and a scaled
// source cannot reach into the next one.
bool sourceInFrame(const Blit& b) {
  return b.srcW > 0 && b.srcH > 0 && b.srcX >= 0 && b.srcY >= 0 && b.srcX + b.srcW <= b.s->width &&
         b.srcY + b.srcH <= b.s->frameHeight;
}

void draw(Blit b) {
  // A null sprite or a size of zero ends here, which also keeps the divisions further on from a
  // zero size.
  if (!grSceneOpen() || !b.s || b.w == 0 || b.h == 0) return;
  float W = std::fabs(b.w), H = std::fabs(b.h);
  if (b.floatPlace && (W < 1 || H < 1)) return;
  if (culled(b, W, H)) return;
  if (b.scaled && !sourceInFrame(b)) return;
  if (!b.s->tiles[0].page) return;
  if (!clip(b, W, H)) return;
  // For frame 2 of height 64, srcY 8 becomes 136.
  b.srcY += static_cast<float>(frameOffset(b.s, b.time));
  float insetU = 0, insetV = 0;
  if (b.scaled) {
    // Stretching pulls the sampled range in at both ends so that filtering takes little from
    // outside the source: 32 over 64 gives 0.25, moving the first pixel's sample from 0.25 to
    // about 0.5. The sign follows the drawing direction, as drawSingleTile needs; drawTiles takes
    // the magnitude.
    if (b.srcW < W) insetU = (1 - b.srcW / W) / 2 * (b.w < 0 ? -1.0f : 1.0f);
    if (b.srcH < H) insetV = (1 - b.srcH / H) / 2 * (b.h < 0 ? -1.0f : 1.0f);
  }
  grSetRenderMode(b.mode, b.dual ? &grDualStream : &grSpriteStream);
  if (!b.s->tiles[1].page) drawSingleTile(b, W, H, insetU, insetV);
  else drawTiles(b, W, H, insetU, insetV);
}

Blit whole(CSprite* sprite) {
  Blit b;
  b.s = sprite ? grSpriteExt(sprite) : nullptr;
  if (b.s) {
    b.w = b.srcW = b.s->width;
    b.h = b.srcH = b.s->frameHeight;
  }
  return b;
}

Blit unscaled(int w, int h, CSprite* sprite, int srcX, int srcY) {
  Blit b;
  b.s = sprite ? grSpriteExt(sprite) : nullptr;
  b.w = static_cast<float>(w);
  b.h = static_cast<float>(h);
  b.srcX = static_cast<float>(srcX);
  b.srcY = static_cast<float>(srcY);
  // The source takes the destination's size without its sign. This path skips sourceInFrame, so
  // callers have to keep the source within the frame.
  b.srcW = std::fabs(b.w);
  b.srcH = std::fabs(b.h);
  return b;
}

Blit scaledBlit(float w, float h, CSprite* sprite, int srcX, int srcY, int srcW, int srcH) {
  Blit b = unscaled(0, 0, sprite, srcX, srcY);
  b.w = w;
  b.h = h;
  b.srcW = static_cast<float>(srcW);
  b.srcH = static_cast<float>(srcH);
  b.scaled = true;
  return b;
}

void setColour(Blit& b, u32 argb) {
  for (u32& c : b.diffuse) c = argb;
}

void setCorners(Blit& b, u32 c0, u32 c1, u32 c2, u32 c3, u32 s0, u32 s1, u32 s2, u32 s3) {
  const u32 d[4] = {c0, c1, c2, c3}, s[4] = {s0, s1, s2, s3};
  for (int i = 0; i < 4; ++i) {
    b.diffuse[i] = d[i];
    b.specular[i] = s[i];
  }
}

void place(Blit& b, float x, float y, int time) {
  b.x = x;
  b.y = y;
  b.time = time;
}

}  // namespace

grBilinear grColorBilinearF(double x, double y, double w, double h, double a0, double a1, double a2, double a3) {
  // Fits a * px + b * py + c * px * py + d to the corner values, a0 top left, a1 top right, a2
  // bottom left, a3 bottom right. Values 0, 100, 0, 100 on a 10 by 10 square at the origin give a
  // = 10 and the rest 0. w and h must not be zero.
  const double dx = 1 / w, dy = 1 / h;
  grBilinear f;
  f.c = dx * dy * (a0 - a1 - a2 + a3);
  f.a = (a1 - a0) * dx - y * f.c;
  f.b = (a2 - a0) * dy - x * f.c;
  f.d = a0 - x * f.a - y * f.b - x * y * f.c;
  return f;
}

grColorField grColorBilinear(double x, double y, double w, double h, const u32* c) {
  grColorField field;
  for (int k = 0; k < 4; ++k) {
    auto ch = [&](int corner) { return static_cast<double>((c[corner] >> (8 * k)) & 0xFF); };
    // Corners 2 and 3 swap here: colours run clockwise, while the fit wants rows.
    field.channel[k] = grColorBilinearF(x, y, w, h, ch(0), ch(1), ch(3), ch(2));
  }
  return field;
}

u32 grColorBilinearEval(const grColorField& field, double px, double py) {
  u32 out = 0;
  for (int k = 0; k < 4; ++k) {
    double v = std::nearbyint(field.channel[k].at(px, py));
    // Rounded piece edges can lie slightly outside the fitted rectangle, so a channel can leave 0
    // to 255; clamping keeps it out of the neighbouring byte.
    u32 byte = v <= 0 ? 0u : v >= 255 ? 255u : static_cast<u32>(v);
    out |= byte << (8 * k);
  }
  return out;
}

void grDrawSprite(int x, int y, CSprite* sprite, int time) {
  Blit b = whole(sprite);
  place(b, static_cast<float>(x), static_cast<float>(y), time);
  draw(b);
}

void grDrawSpriteEx(u32 mode, int x, int y, CSprite* sprite, u32 argb, int time) {
  Blit b = whole(sprite);
  b.mode = mode;
  setColour(b, argb);
  place(b, static_cast<float>(x), static_cast<float>(y), time);
  draw(b);
}

void grDrawSpriteRect(int x, int y, int w, int h, CSprite* sprite, int srcX, int srcY, int time) {
  Blit b = unscaled(w, h, sprite, srcX, srcY);
  place(b, static_cast<float>(x), static_cast<float>(y), time);
  draw(b);
}

void grDrawSpriteRectEx(u32 mode, int x, int y, int w, int h, CSprite* sprite, int srcX, int srcY, u32 argb,
                        int time) {
  Blit b = unscaled(w, h, sprite, srcX, srcY);
  b.mode = mode;
  setColour(b, argb);
  place(b, static_cast<float>(x), static_cast<float>(y), time);
  draw(b);
}

void grDrawSpriteScaled(int x, int y, int w, int h, CSprite* sprite, int srcX, int srcY, int srcW, int srcH,
                        int time) {
  Blit b = scaledBlit(static_cast<float>(w), static_cast<float>(h), sprite, srcX, srcY, srcW, srcH);
  place(b, static_cast<float>(x), static_cast<float>(y), time);
  draw(b);
}

void grDrawSpriteScaledEx(u32 mode, int x, int y, int w, int h, CSprite* sprite, int srcX, int srcY, int srcW,
                          int srcH, u32 argb, int time) {
  Blit b = scaledBlit(static_cast<float>(w), static_cast<float>(h), sprite, srcX, srcY, srcW, srcH);
  b.mode = mode;
  setColour(b, argb);
  place(b, static_cast<float>(x), static_cast<float>(y), time);
  draw(b);
}

void grDrawSpriteScaledF(u32 mode, float x, float y, float w, float h, CSprite* sprite, int srcX, int srcY, int srcW,
                         int srcH, u32 c0, u32 c1, u32 c2, u32 c3, u32 s0, u32 s1, u32 s2, u32 s3, int time) {
  Blit b = scaledBlit(w, h, sprite, srcX, srcY, srcW, srcH);
  b.mode = mode;
  // Only this call passes fractional positions and sizes; draw then drops sizes below one pixel.
  b.floatPlace = true;
  setCorners(b, c0, c1, c2, c3, s0, s1, s2, s3);
  place(b, x, y, time);
  draw(b);
}

void grDrawSpriteUV(u32 mode, int x, int y, int w, int h, CSprite* sprite, int srcX, int srcY, int srcW, int srcH,
                    const CTextureBase* texture2, float tu, float tv, float tdu, float tdv, u32 c0, u32 c1, u32 c2,
                    u32 c3, u32 s0, u32 s1, u32 s2, u32 s3, int time) {
  Blit b = scaledBlit(static_cast<float>(w), static_cast<float>(h), sprite, srcX, srcY, srcW, srcH);
  b.mode = mode;
  b.dual = true;
  b.texture2 = texture2;
  b.tu = tu;
  b.tv = tv;
  b.tdu = tdu;
  b.tdv = tdv;
  setCorners(b, c0, c1, c2, c3, s0, s1, s2, s3);
  place(b, static_cast<float>(x), static_cast<float>(y), time);
  draw(b);
}
