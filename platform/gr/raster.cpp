/*
 * Turns triangles, quads and lines into pixels, choosing among row copies, the aligned kernel and
 * the general kernels so that the result stays that of the scalar pipeline. The constructor limits
 * the scissor to the target and works out the fast program numbers once per state. A triangle or
 * quad is then snapped to fixed point, given attribute planes, and sent to the widest kernel call
 * its shape and planes allow. Geometry beyond the guard band is first cut, while keeping the
 * planes of the uncut triangle. Lines bypass the kernels and call shadePixel for each pixel.
 */
#include "platform/gr/raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gr/clipper.h"

namespace plat::gr {
namespace {

bool samplesStage0(const ShadeState& st) { return st.stage[0].colorOp != 1 && st.stage[0].hasTexture; }

// Answers the alpha test for alpha 255, the only value an opaque copy can have. A false answer
// merely gives up the copy, so it may err on that side.
bool passesAlpha255(const ShadeState& st) {
  if (!st.alphaTest) return true;
  switch (st.alphaFunc) {
    case 1: case 2: return false;
    case 3: case 4: return st.alphaRef == 255 || (st.alphaFunc == 4 && st.alphaRef > 255);
    case 5: return st.alphaRef < 255;
    case 6: return st.alphaRef != 255;
    default: return true;
  }
}

// The value of one operand of stage 0 for the copy test: texture, or the flat diffuse.
bool isTexture(std::uint32_t arg) { return (arg & 0xF) == 2; }
// "Current" (1) counts as diffuse because nothing precedes stage 0.
bool isDiffuse(std::uint32_t arg) { return (arg & 0xF) == 0 || (arg & 0xF) == 1; }

// Does the stage operation give the texel channels unchanged, with the diffuse value d?
bool keepsTexel(std::uint32_t op, std::uint32_t a1, std::uint32_t a2, bool diffuseIsWhite) {
  // Multiplying by white is exact: mul255(x, 255) returns x for every byte, so a modulated texel
  // can still be copied.
  switch (op) {
    case 2: return isTexture(a1);
    case 3: return isTexture(a2);
    case 4: return (isTexture(a1) && isDiffuse(a2) && diffuseIsWhite) || (isTexture(a2) && isDiffuse(a1) && diffuseIsWhite);
    default: return false;
  }
}

// A stage operation on the texture alone (0) or the texture times the diffuse colour (1); -1 else.
int textureTerm(std::uint32_t op, std::uint32_t a1, std::uint32_t a2) {
  // Combinations such as texture times texture fall through to -1 and end up in the general
  // pipeline.
  if (op == 2 && isTexture(a1)) return 0;
  if (op == 3 && isTexture(a2)) return 0;
  if (op == 4 && ((isTexture(a1) && isDiffuse(a2)) || (isTexture(a2) && isDiffuse(a1)))) return 1;
  return -1;
}

// Does an operation give the diffuse value? An unbound texture reads white, and white times the
// diffuse colour is the diffuse colour.
bool opGivesDiffuse(std::uint32_t op, std::uint32_t a1, std::uint32_t a2, bool textureWhite) {
  if (op == 2) return isDiffuse(a1);
  if (op == 3) return isDiffuse(a2);
  if (op == 4) return textureWhite && ((isTexture(a1) && isDiffuse(a2)) || (isTexture(a2) && isDiffuse(a1)));
  return false;
}

// Stage 0 passes the diffuse colour and alpha on unchanged.
bool givesDiffuse(const StageConfig& s0) {
  // Mirrors shadePixel, which skips the whole stage, alpha included, when the colour operation is
  // 1.
  if (s0.colorOp == 1) return true;
  bool white = !s0.hasTexture;
  return opGivesDiffuse(s0.colorOp, s0.colorArg1, s0.colorArg2, white) &&
         (s0.alphaOp == 1 || opGivesDiffuse(s0.alphaOp, s0.alphaArg1, s0.alphaArg2, white));
}

// A flat diffuse alpha that passes the alpha test (or no test).
bool passesFlat(const ShadeState& st, const TriSetup& tri) {
  // With one alpha for the whole triangle, the test has a single answer that can be settled before
  // drawing.
  return tri.flatDiffuse && (!st.alphaTest || alphaPasses(st.alphaFunc, tri.diffuse >> 24, st.alphaRef));
}

// The fast programs take no specular term.
bool noSpecular(const ShadeState& st, const TriSetup& tri) {
  // The mask drops the specular alpha, which the pipeline never adds; a flat black specular colour
  // changes nothing.
  return !st.specular || (tri.flatSpecular && (tri.specular & 0x00FFFFFF) == 0);
}

// Interpolates between two line ends at t and returns values in the fixed-point form shadePixel
// expects, in place of evaluating planes.
void vertexAttrs(const ShadeState& st, const RasterVertex& a, const RasterVertex& b, double t, std::int32_t* out) {
  for (int k = 0; k < kAttrCount; ++k) out[k] = 0;
  for (int ch = 0; ch < 4; ++ch) {
    double da = (a.diffuse >> (8 * ch)) & 0xFF, db = (b.diffuse >> (8 * ch)) & 0xFF;
    // Channels become 16.16 values: 200 and 100 at t = 0.5 give 150 * 65536.
    out[kAttrDiffB + ch] = static_cast<std::int32_t>(std::llround((da + (db - da) * t) * 65536.0));
    if (ch < 3) {
      double sa = (a.specular >> (8 * ch)) & 0xFF, sb = (b.specular >> (8 * ch)) & 0xFF;
      out[kAttrSpecB + ch] = static_cast<std::int32_t>(std::llround((sa + (sb - sa) * t) * 65536.0));
    }
  }
  for (int stage = 0; stage < 2; ++stage) {
    const StageConfig& s = st.stage[stage];
    if (!s.hasTexture) continue;
    // Only two coordinate pairs exist per vertex, so the low bit picks the pair.
    int set = s.coordIndex & 1;
    double u = a.tc[set][0] + (b.tc[set][0] - a.tc[set][0]) * t;
    double v = a.tc[set][1] + (b.tc[set][1] - a.tc[set][1]) * t;
    // Taking off half a texel puts texel centres on whole numbers: with width 64 and u = 3.5 / 64
    // the result is exactly 3 * 65536.
    out[kAttrS0 + 2 * stage] = static_cast<std::int32_t>(std::llround(u * s.tex.width * 65536.0 - 32768.0));
    out[kAttrT0 + 2 * stage] = static_cast<std::int32_t>(std::llround(v * s.tex.height * 65536.0 - 32768.0));
  }
}

}  // namespace

// fast_ holds the program for shaded diffuse at index 0 and for flat diffuse at index 1. untested_
// reads fast_[1], so fast_ must stay declared before it in the class, as members initialize in
// declaration order.
Rasterizer::Rasterizer(const ShadeState& st, const Scissor& sc, const RenderTarget& rt, SimdLevel level)
    : st_(st), sc_(sc), rt_(rt), k_(kernels(level)), fast_{fastProgramOf(st, false), fastProgramOf(st, true)},
      untested_(fast_[1] < 0 ? untestedProgram(st) : -1) {
  // From here on, pixels inside the scissor are inside the target, which the address arithmetic
  // below relies on. The scissor may turn out empty.
  sc_.x0 = std::max(sc_.x0, 0);
  sc_.y0 = std::max(sc_.y0, 0);
  sc_.x1 = std::min(sc_.x1, rt.width);
  sc_.y1 = std::min(sc_.y1, rt.height);
}

int Rasterizer::fast(const TriSetup& tri) const {
  const int p = noSpecular(st_, tri) ? fast_[tri.flatDiffuse] : -1;
  // The untested program is a second choice, tried only if the normal one is missing and the state
  // has one.
  return p >= 0 || untested_ < 0 ? p : untestedFast(tri);
}

int Rasterizer::untestedFast(const TriSetup& tri) const {
  return noSpecular(st_, tri) && passesFlat(st_, tri) ? untested_ : -1;
}

// Succeeds when the pixels of this run sit exactly on consecutive texels of one texture row, and
// then sets *texRow to the first. On failure *texRow is left as it was.
bool Rasterizer::alignedRow(const TriSetup& tri, int y, int x0, int count, const std::uint32_t** texRow) const {
  if (!samplesStage0(st_) || st_.stage1) return false;
  if (!tri.flatDiffuse || (st_.specular && !tri.flatSpecular)) return false;
  const Plane& ps = tri.attr[kAttrS0];
  const Plane& pt = tri.attr[kAttrT0];
  if (ps.dx != 65536 || pt.dx != 0) return false;
  // Computed in 64 bits because the products of slope and position can exceed 32. The dx term of t
  // is omitted since it was just shown to be 0.
  std::int64_t s = ps.base + static_cast<std::int64_t>(ps.dx) * x0 + static_cast<std::int64_t>(ps.dy) * y;
  std::int64_t t = pt.base + static_cast<std::int64_t>(pt.dy) * y;
  if ((s & 0xFFFF) != 0 || (t & 0xFFFF) != 0) return false;
  std::int64_t tx = s >> 16, ty = t >> 16;
  const TexView& tex = st_.stage[0].tex;
  // The whole run must lie within the texture, because the aligned kernels read straight on
  // without wrapping or clamping: tx = 60 with 8 pixels in a 64-wide texture is refused.
  if (tx < 0 || tx + count > tex.width || ty < 0 || ty >= tex.height) return false;
  *texRow = tex.pixels + ty * tex.pitch + tx;
  return true;
}

// Tells whether shading would reproduce the texel word itself. It looks at the flat colours alone,
// so alignedRow must have accepted the run first. The texture must be opaque because a copy
// carries the texel's alpha into the target, where the pipeline writes 255.
bool Rasterizer::plainCopy(const TriSetup& tri) const {
  const StageConfig& s0 = st_.stage[0];
  if (!s0.tex.opaque) return false;
  bool white = (tri.diffuse & 0x00FFFFFF) == 0x00FFFFFF;
  bool opaqueDiffuse = (tri.diffuse >> 24) == 255;
  if (!keepsTexel(s0.colorOp, s0.colorArg1, s0.colorArg2, white)) return false;
  // A disabled alpha operation passes the diffuse alpha on, so then that is what has to be 255.
  bool alpha255 = s0.alphaOp == 1 ? opaqueDiffuse : keepsTexel(s0.alphaOp, s0.alphaArg1, s0.alphaArg2, opaqueDiffuse);
  if (!alpha255) return false;
  if (st_.specular && (tri.specular & 0x00FFFFFF) != 0) return false;
  // At alpha 255, SRCALPHA and ONE both leave the source as it is, and INVSRCALPHA and ZERO both
  // remove the destination, so these four pairs amount to no blending.
  if (st_.blend && !((st_.srcBlend == 5 || st_.srcBlend == 2) && (st_.destBlend == 6 || st_.destBlend == 1)))
    return false;
  return passesAlpha255(st_);
}

void Rasterizer::span(const TriSetup& tri, int fast, int y, int x0, int x1) {
  SpanArgs a{&st_, &tri, y, x0, x1 - x0, rt_.pixels + static_cast<std::ptrdiff_t>(y) * rt_.pitch + x0, nullptr, fast};
  a.room = rt_.width - x0;
  // Asked anew for each row, since t may land on a texel in some rows and not in others.
  if (alignedRow(tri, y, x0, a.count, &a.texRow)) {
    if (plainCopy(tri)) std::memcpy(a.dst, a.texRow, sizeof(std::uint32_t) * a.count);
    else k_.aligned(a);
    return;
  }
  k_.general(a);
}

// The part of alignedRow's test that does not depend on the row. When it fails no row can align,
// and one kernel call takes the whole shape; keep the two conditions in step.
bool Rasterizer::mayAlign(const TriSetup& tri) const {
  return samplesStage0(st_) && !st_.stage1 && tri.flatDiffuse && (!st_.specular || tri.flatSpecular) &&
         tri.attr[kAttrS0].dx == 65536 && tri.attr[kAttrT0].dx == 0;
}

void Rasterizer::spans(const FixedPoint* p, const TriSetup& tri) {
  int fast = this->fast(tri);
  if (!mayAlign(tri)) {
    k_.triangle({&st_, &tri, fast, p, sc_, rt_.pixels, rt_.pitch, rt_.width});
    return;
  }
  forEachSpan(p, sc_, [&](int y, int x0, int x1) { span(tri, fast, y, x0, x1); });
}

// Needs one plane set that holds for both triangles.
void Rasterizer::quadSpans(const FixedPoint* p, const TriSetup& tri) {
  int fast = this->fast(tri);
  if (mayAlign(tri)) {
    forEachQuadSpan(p, sc_, [&](int y, int x0, int x1) { span(tri, fast, y, x0, x1); });
    return;
  }
  k_.quad({&st_, &tri, fast, p, sc_, rt_.pixels, rt_.pitch, rt_.width});
}

void Rasterizer::rect(const TriSetup& tri, int x0, int x1, int y0, int y1) {
  // An empty rectangle must leave here: the last row is probed at y1 - 1, and a negative width
  // would turn into a huge copy size.
  if (x0 >= x1 || y0 >= y1) return;
  int fast = this->fast(tri);
  const std::uint32_t* first = nullptr;
  // Only the last row's acceptance matters, not its address. With t growing by exactly one texel
  // per row, both end rows lying in the texture puts the rows between them there as well.
  const std::uint32_t* last = nullptr;
  // A whole unscaled blit: consecutive texture rows under consecutive pixel rows.
  bool whole = tri.attr[kAttrS0].dy == 0 && tri.attr[kAttrT0].dy == 65536 &&
               alignedRow(tri, y0, x0, x1 - x0, &first) && alignedRow(tri, y1 - 1, x0, x1 - x0, &last);
  if (!whole) {
    // Without aligned rows every row takes the general kernel: one call for them all. A row
    // aligns only where t lands on a texel, which few do when t steps by a fraction per row
    // (a sprite stretched in height); the general kernel gives those rows the same pixels.
    if (!mayAlign(tri) || (tri.attr[kAttrT0].dy & 0xFFFF) != 0) {
      k_.rect({&st_, &tri, fast, x0, x1, y0, y1, rt_.pixels, rt_.pitch, rt_.width});
      return;
    }
    for (int y = y0; y < y1; ++y) span(tri, fast, y, x0, x1);
    return;
  }
  int texPitch = st_.stage[0].tex.pitch;
  std::uint32_t* dst = rt_.pixels + static_cast<std::ptrdiff_t>(y0) * rt_.pitch + x0;
  if (plainCopy(tri)) {
    for (int y = y0; y < y1; ++y, dst += rt_.pitch, first += texPitch)
      std::memcpy(dst, first, sizeof(std::uint32_t) * static_cast<std::size_t>(x1 - x0));
    return;
  }
  // One call covers y1 - y0 rows; the kernel moves down by the two pitches, both in pixels.
  SpanArgs a{&st_, &tri, y0, x0, x1 - x0, dst, first, fast, y1 - y0, rt_.pitch, texPitch, rt_.width - x0};
  k_.aligned(a);
}

// Makes the same choice as Rasterizer::fast, but from the state each time instead of from stored
// numbers.
int fastProgram(const ShadeState& st, const TriSetup& tri) {
  if (!noSpecular(st, tri)) return -1;
  int p = fastProgramOf(st, tri.flatDiffuse);
  return p >= 0 ? p : passesFlat(st, tri) ? untestedProgram(st) : -1;
}

int untestedProgram(const ShadeState& st) {
  const StageConfig& s0 = st.stage[0];
  if (st.stage1 || !s0.hasTexture || s0.colorOp == 1 || s0.alphaOp != 1) return -1;
  int mc = textureTerm(s0.colorOp, s0.colorArg1, s0.colorArg2);
  if (mc < 0) return -1;
  // The alpha bit stays 0 although alpha comes from the diffuse colour, because no later step
  // reads it.
  if (!st.blend) return mc;
  return st.srcBlend == 2 && st.destBlend == 2 ? mc | 3 << 2 : -1;
}

int fastProgramOf(const ShadeState& st, bool flatDiffuse) {
  const StageConfig& s0 = st.stage[0];
  if (st.stage1) return -1;
  int program;
  // Checked first so that an unbound texture, which reads white, is handled as plain diffuse and
  // may be shaded.
  if (givesDiffuse(s0)) {
    program = kFastDiffuse;
  } else {
    if (s0.colorOp == 1 || !s0.hasTexture || !flatDiffuse) return -1;
    int mc = textureTerm(s0.colorOp, s0.colorArg1, s0.colorArg2);
    // A disabled alpha operation gives -1 here, so such states are left to untestedProgram.
    int ma = textureTerm(s0.alphaOp, s0.alphaArg1, s0.alphaArg2);
    if (mc < 0 || ma < 0) return -1;
    program = mc | ma << 1;
  }
  int blend = -1;
  if (!st.blend) blend = 0;
  else if (st.srcBlend == 5 && st.destBlend == 6) blend = 1;
  else if (st.srcBlend == 5 && st.destBlend == 2) blend = 2;
  else if (st.srcBlend == 2 && st.destBlend == 2) blend = 3;
  if (blend < 0) return -1;
  int test = !st.alphaTest ? 0 : st.alphaFunc == 5 ? 1 : -1;
  if (test < 0) return -1;
  // Example: colour and alpha both modulated give 3, SRCALPHA/INVSRCALPHA adds 1 << 2 and a
  // GREATER test adds 1 << 4, making 23.
  return program | blend << 2 | test << 4;
}

void Rasterizer::triangle(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c) {
  if (sc_.x0 >= sc_.x1 || sc_.y0 >= sc_.y1) return;
  // Infinite or NaN positions have no fixed-point form, so the triangle is dropped.
  for (const RasterVertex* x : {&a, &b, &c})
    if (!std::isfinite(x->x) || !std::isfinite(x->y)) return;
  TriSetup tri;
  setupPlanes(st_, a, b, c, &tri);
  const RasterVertex* v[3] = {&a, &b, &c};
  bool far = false;
  for (const RasterVertex* x : v) far = far || beyondGuardBand(x->x, x->y);
  if (!far) {
    FixedPoint p[3] = {snap(a.x, a.y), snap(b.x, b.y), snap(c.x, c.y)};
    spans(p, tri);
    return;
  }
  // Cut to just outside the viewport; the attribute planes stay those of the whole triangle.
  Point2 in[3] = {{a.x, a.y}, {b.x, b.y}, {c.x, c.y}};
  // Cutting a triangle by the four sides of a rectangle adds at most one corner per side, so seven
  // entries would be enough.
  Point2 out[16];
  int n = clipPolygon(in, 3, guardRect(sc_), out);
  // Draws the cut polygon as a fan around out[0]: five corners give 0 1 2, 0 2 3 and 0 3 4. Fewer
  // than three corners draw nothing.
  for (int i = 1; i + 1 < n; ++i) {
    FixedPoint p[3];
    for (int j = 0; j < 3; ++j) {
      const Point2& q = out[j == 0 ? 0 : i + j - 1];
      p[j] = snap(static_cast<float>(q.x), static_cast<float>(q.y));
    }
    spans(p, tri);
  }
}

inline Scissor Rasterizer::rectPixels(const FixedPoint* p) const {
  // Top-left rule on a rectangle: pixel centres in [left, right) x [top, bottom).
  std::int64_t left = std::min(p[1].x, p[2].x), right = std::max(p[1].x, p[2].x);
  // p1 and p2 are opposite corners, so they alone span the rectangle. Rounding up both edges gives
  // the half-open range: edges at 2.25 and 5 pixels become 3 and 5, covering pixels 3 and 4.
  std::int64_t top = std::min(p[1].y, p[2].y), bottom = std::max(p[1].y, p[2].y);
  return {static_cast<int>(std::max<std::int64_t>(spans::ceilDiv(left, kSubPixel), sc_.x0)),
          static_cast<int>(std::max<std::int64_t>(spans::ceilDiv(top, kSubPixel), sc_.y0)),
          static_cast<int>(std::min<std::int64_t>(spans::ceilDiv(right, kSubPixel), sc_.x1)),
          static_cast<int>(std::min<std::int64_t>(spans::ceilDiv(bottom, kSubPixel), sc_.y1))};
}

// Accepts both strip layouts, with p0 to p1 running vertically or horizontally. The diagonal must
// differ in x and y, which excludes rectangles of no width or height.
bool Rasterizer::rectangular(const FixedPoint* p) {
  bool diagonal = p[1].x != p[2].x && p[1].y != p[2].y;
  bool corners = (p[0].x == p[1].x && p[0].y == p[2].y && p[3].x == p[2].x && p[3].y == p[1].y) ||
                 (p[0].x == p[2].x && p[0].y == p[1].y && p[3].x == p[1].x && p[3].y == p[2].y);
  return diagonal && corners;
}

// The first `known` entries of p are already snapped and are not checked again. All checks come
// before the first write, so p is unchanged on failure.
bool Rasterizer::snapQuad(const RasterVertex* v, FixedPoint* p, int known) {
  for (int i = known; i < 4; ++i)
    if (beyondGuardBand(v[i].x, v[i].y)) return false;  // also NaN
  for (int i = known; i < 4; ++i) p[i] = snap(v[i].x, v[i].y);
  return true;
}

bool Rasterizer::alignedQuad(const RasterVertex* v, FixedPoint* p, int known) {
  return snapQuad(v, p, known) && rectangular(p);
}

void Rasterizer::quadStrip(const RasterVertex* v) {
  FixedPoint p[4] = {};
  // Far or NaN corners go through triangle(), which can clip or drop each half by itself.
  if (!snapQuad(v, p) || sc_.x0 >= sc_.x1 || sc_.y0 >= sc_.y1) {
    triangle(v[0], v[1], v[2]);
    triangle(v[1], v[2], v[3]);
    return;
  }
  TriSetup first, second;
  setupPlanes(st_, v[0], v[1], v[2], p, &first);
  setupPlanes(st_, v[1], v[2], v[3], p + 1, &second);
  // Equal planes mean the diagonal has no effect on colours, so the quad can be drawn as one
  // shape.
  bool same = first.samePlanes(second);
  if (!rectangular(p)) {
    // One pass over the rows of both triangles: a row's two spans meet on the diagonal.
    if (same) {
      quadSpans(p, first);
      return;
    }
    if (splitQuad(p, first, second)) return;
    spans(p, first);
    spans(p + 1, second);
    return;
  }
  if (!same) {
    // Tried first because it takes rectangles too; splitRect then handles planes differing in more
    // than the stage-0 coordinates, or quads without a suitable program.
    if (splitQuad(p, first, second)) return;
    splitRect(p, first, second);
    return;
  }
  Scissor r = rectPixels(p);
  rect(first, r.x0, r.x1, r.y0, r.y1);
}

bool Rasterizer::splitQuad(const FixedPoint* p, const TriSetup& first, const TriSetup& second) {
  // Halves whose texture coordinates differ by rounding: one pass, each pixel on its half's planes.
  const int program = fast(first);
  // The one program number serves both halves, which is valid only if they agree in everything but
  // the stage-0 coordinates. Diffuse-only programs and halves whose rows might align are left to
  // the other paths.
  if (program < 0 || (program & kFastDiffuse) || mayAlign(first) || mayAlign(second) || !first.sameButTexture0(second))
    return false;
  k_.quad({&st_, &first, program, p, sc_, rt_.pixels, rt_.pitch, rt_.width, &second});
  return true;
}

void Rasterizer::splitRect(const FixedPoint* p, const TriSetup& first, const TriSetup& second) {
  SplitRectJob j;
  if (splitJob(p, first, second, &j)) k_.splitRect(j);
}

bool Rasterizer::splitJob(const FixedPoint* p, const TriSetup& first, const TriSetup& second, SplitRectJob* out) const {
  Scissor r = rectPixels(p);
  int x0 = r.x0, x1 = r.x1, y0 = r.y0, y1 = r.y1;
  if (x0 >= x1 || y0 >= y1) return false;
  // The diagonal p1 -> p2 as an edge of the first triangle (p0 p1 p2), positive inside it.
  std::int64_t area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[1].y - p[0].y) * (p[2].x - p[0].x);
  // The sign makes the edge function positive inside the first triangle for either winding.
  // rectangular() must have accepted p, so the area is not zero.
  std::int64_t sign = area > 0 ? 1 : -1;
  const FixedPoint& a = p[1];
  const FixedPoint& b = p[2];
  std::int64_t gx = -(b.y - a.y) * sign, gy = (b.x - a.x) * sign;
  // The edge value at x = 0 on row y0; k is its change per row.
  std::int64_t c0 = gy * (kSubPixel * static_cast<std::int64_t>(y0) - a.y) - gx * a.x;
  std::int64_t k = gy * kSubPixel;
  // Example in pixels: p0 (0,0), p1 (4,0), p2 (0,4), p3 (4,4) make the first triangle the left
  // one, with n0 : d : k = 4 : 1 : -1, so row 0 splits at 4 and row 1 at 3. A centre exactly on
  // the diagonal goes to the right half. When the first triangle is on the right, n0 and k change
  // sign to keep d positive.
  bool firstOnRight = gx > 0;  // its pixels are those at or right of the split
  *out = {&st_, firstOnRight ? &second : &first, firstOnRight ? &first : &second,
          fast(firstOnRight ? second : first), fast(firstOnRight ? first : second),
          x0, x1, y0, y1, firstOnRight ? -c0 : c0, kSubPixel * (gx > 0 ? gx : -gx), firstOnRight ? -k : k,
          rt_.pixels, rt_.pitch, rt_.width};
  return true;
}

void Rasterizer::line(const RasterVertex& a, const RasterVertex& b, bool drawLast) {
  if (sc_.x0 >= sc_.x1 || sc_.y0 >= sc_.y1) return;
  Point2 pa{a.x, a.y}, pb{b.x, b.y};
  if (!std::isfinite(pa.x) || !std::isfinite(pa.y) || !std::isfinite(pb.x) || !std::isfinite(pb.y)) return;
  double t0 = 0, t1 = 1;
  // Cutting keeps the integer arithmetic below in range; t0 and t1 record which part of the
  // original line remains.
  if (beyondGuardBand(pa.x, pa.y) || beyondGuardBand(pb.x, pb.y)) {
    ClipRect r = guardRect(sc_);
    r = {r.x0 - 1, r.y0 - 1, r.x1 + 1, r.y1 + 1};
    if (!clipSegment(pa, pb, r, &t0, &t1)) return;
    if (t1 < 1) drawLast = true;  // the true end lies outside anyway
  }
  double ax = pa.x + (pb.x - pa.x) * t0, ay = pa.y + (pb.y - pa.y) * t0;
  double bx = pa.x + (pb.x - pa.x) * t1, by = pa.y + (pb.y - pa.y) * t1;
  std::int64_t x0 = static_cast<std::int64_t>(std::floor(ax + 0.5)), y0 = static_cast<std::int64_t>(std::floor(ay + 0.5));
  std::int64_t x1 = static_cast<std::int64_t>(std::floor(bx + 0.5)), y1 = static_cast<std::int64_t>(std::floor(by + 0.5));
  std::int64_t dx = x1 - x0, dy = y1 - y0;
  std::int64_t steps = std::max(std::llabs(dx), std::llabs(dy));
  // Leaving out the end pixel lets a following segment start there without drawing it twice. A
  // line within one pixel then draws nothing.
  std::int64_t last = drawLast ? steps : steps - 1;
  for (std::int64_t i = 0; i <= last; ++i) {
    std::int64_t px, py;
    if (steps == 0) {
      px = x0;
      py = y0;
    } else {
      // Minor coordinate rounded to nearest, exactly.
      px = x0 + spans::floorDiv(2 * i * dx + steps, 2 * steps);
      py = y0 + spans::floorDiv(2 * i * dy + steps, 2 * steps);
    }
    // Needed per pixel because uncut lines may leave the scissor, and the cutting rectangle is
    // wider than it.
    if (px < sc_.x0 || px >= sc_.x1 || py < sc_.y0 || py >= sc_.y1) continue;
    std::int32_t at[kAttrCount];
    // Mapped back onto the original ends, so that cutting a line does not shift its colours or
    // texture coordinates.
    double t = steps == 0 ? t0 : t0 + (t1 - t0) * static_cast<double>(i) / static_cast<double>(steps);
    vertexAttrs(st_, a, b, t, at);
    std::uint32_t* d = rt_.pixels + py * rt_.pitch + px;
    std::uint32_t out;
    if (shadePixel(st_, at, *d, &out)) *d = out;
  }
}

}  // namespace plat::gr
