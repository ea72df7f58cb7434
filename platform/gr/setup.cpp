#include "platform/gr/setup.h"

#include <emmintrin.h>

#include <algorithm>
#include <cmath>


namespace plat::gr {
namespace {

// The plane through three vertex values: value = a0 + (x - x0) dadx + (y - y0) dady.
struct PlaneInput {
  double x0, y0;
  double ax, bx, ay, by;  // dadx = d1 ax - d2 bx, dady = d2 ay - d1 by with d1 = a1 - a0, d2 = a2 - a0
};

Plane fitPlane(const PlaneInput& in, double a0, double a1, double a2, double scale, double offset) {
  Plane p;
  if (a0 == a1 && a1 == a2) {
    p.base = roundToInt(a0 * scale + offset);
    return p;
  }
  double d1 = a1 - a0, d2 = a2 - a0;
  double dadx = d1 * in.ax - d2 * in.bx;
  double dady = d2 * in.ay - d1 * in.by;
  double origin = a0 - dadx * in.x0 - dady * in.y0;
  p.dx = static_cast<std::int32_t>(roundToInt(dadx * scale));
  p.dy = static_cast<std::int32_t>(roundToInt(dady * scale));
  p.base = roundToInt(origin * scale + offset);
  return p;
}

bool stageSamples(const ShadeState& st, int stage) {
  const StageConfig& s = st.stage[stage];
  if (!s.hasTexture) return false;
  return stage == 0 ? s.colorOp != 1 : st.stage1;
}

// Channels equal at the three corners need no fit (fitPlane gives the same plane).
void colorPlanes(const PlaneInput& in, std::uint32_t c0, std::uint32_t c1, std::uint32_t c2, bool flat, int first,
                 int count, Plane* out) {
  std::uint32_t differ = flat ? 0 : (c0 ^ c1) | (c1 ^ c2);  // non-zero bytes: channels that differ
  for (int ch = 0; ch < count; ++ch) {
    int shift = 8 * ch;
    std::uint32_t a0 = (c0 >> shift) & 0xFF;
    if (((differ >> shift) & 0xFF) == 0) {
      out[first + ch] = Plane{static_cast<std::int64_t>(a0) << 16, 0, 0};
      continue;
    }
    out[first + ch] = fitPlane(in, a0, (c1 >> shift) & 0xFF, (c2 >> shift) & 0xFF, 65536.0, 0.0);
  }
}

// dx * lane for each lane of the span kernels' widest vector, four lanes per step.
void fillRamp(std::int32_t* ramp, std::uint32_t dx) {
  __m128i v = _mm_setr_epi32(0, static_cast<int>(dx), static_cast<int>(2 * dx), static_cast<int>(3 * dx));
  const __m128i step = _mm_set1_epi32(static_cast<int>(4 * dx));
  for (int lane = 0; lane < TriSetup::kRampLanes; lane += 4, v = _mm_add_epi32(v, step))
    _mm_storeu_si128(reinterpret_cast<__m128i*>(ramp + lane), v);
}

}  // namespace

bool TriSetup::samePlanes(const TriSetup& o) const {
  for (int k = 0; k < kAttrCount; ++k)
    if (!(attr[k] == o.attr[k])) return false;
  return flatDiffuse == o.flatDiffuse && flatSpecular == o.flatSpecular && diffuse == o.diffuse &&
         specular == o.specular;
}

bool TriSetup::sameButTexture0(const TriSetup& o) const {
  for (int k = 0; k < kAttrCount; ++k)
    if (k != kAttrS0 && k != kAttrT0 && !(attr[k] == o.attr[k])) return false;
  return flatDiffuse == o.flatDiffuse && flatSpecular == o.flatSpecular && diffuse == o.diffuse &&
         specular == o.specular;
}

FixedPoint snap(float x, float y) {
  return {static_cast<std::int64_t>(roundToInt(static_cast<double>(x) * kSubPixel)),
          static_cast<std::int64_t>(roundToInt(static_cast<double>(y) * kSubPixel))};
}

// What the planes of the triangle with corners (x, y) share.
static PlaneInput planeInput(const double* x, const double* y) {
  double det = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
  if (det == 0) det = 1;  // no pixels; keeps the planes finite
  return {x[0], y[0], (y[2] - y[0]) / det, (y[1] - y[0]) / det, (x[1] - x[0]) / det, (x[2] - x[0]) / det};
}

// The planes through the vertices v, with the per-lane ramps when asked.
static void fitPlanes(const ShadeState& st, const RasterVertex* const* v, const PlaneInput& in, bool ramps,
                      TriSetup* out) {
  const RasterVertex& a = *v[0];
  const RasterVertex& b = *v[1];
  const RasterVertex& c = *v[2];
  out->liveCount = 0;
  out->flatDiffuse = a.diffuse == b.diffuse && b.diffuse == c.diffuse;
  out->flatSpecular = !st.specular || (a.specular == b.specular && b.specular == c.specular);
  out->diffuse = a.diffuse;
  out->specular = st.specular ? a.specular : 0;
  colorPlanes(in, a.diffuse, b.diffuse, c.diffuse, out->flatDiffuse, kAttrDiffB, 4, out->attr);
  if (st.specular) colorPlanes(in, a.specular, b.specular, c.specular, out->flatSpecular, kAttrSpecB, 3, out->attr);
  else
    for (int k = kAttrSpecB; k <= kAttrSpecR; ++k) out->attr[k] = Plane{};  // stored, not copied (see below)
  auto live = [&](int k) {
    if (!ramps) return;
    out->live[out->liveCount++] = k;
    fillRamp(out->ramp[k], static_cast<std::uint32_t>(out->attr[k].dx));
  };
  if (!out->flatDiffuse)
    for (int k = kAttrDiffB; k <= kAttrDiffA; ++k) live(k);
  if (!out->flatSpecular)
    for (int k = kAttrSpecB; k <= kAttrSpecR; ++k) live(k);
  for (int stage = 0; stage < 2; ++stage) {
    if (!stageSamples(st, stage)) {
      // Two stores each: one plane copied from the other would be read back before its stores land.
      out->attr[kAttrS0 + 2 * stage] = Plane{};
      out->attr[kAttrT0 + 2 * stage] = Plane{};
      continue;
    }
    const StageConfig& s = st.stage[stage];
    int set = s.coordIndex & 1;
    double w = 65536.0 * s.tex.width, h = 65536.0 * s.tex.height;
    out->attr[kAttrS0 + 2 * stage] =
        fitPlane(in, v[0]->tc[set][0], v[1]->tc[set][0], v[2]->tc[set][0], w, -32768.0);
    out->attr[kAttrT0 + 2 * stage] =
        fitPlane(in, v[0]->tc[set][1], v[1]->tc[set][1], v[2]->tc[set][1], h, -32768.0);
    live(kAttrS0 + 2 * stage);
    live(kAttrT0 + 2 * stage);
  }
}

void setupPlanes(const ShadeState& st, const RasterVertex& a, const RasterVertex& b, const RasterVertex& c,
                 TriSetup* out) {
  const RasterVertex* v[3] = {&a, &b, &c};
  double x[3], y[3];
  for (int i = 0; i < 3; ++i) {
    x[i] = v[i]->x;
    y[i] = v[i]->y;
    if (std::fabs(x[i]) < kSnapLimit && std::fabs(y[i]) < kSnapLimit) {  // the rasterised positions
      FixedPoint f = snap(v[i]->x, v[i]->y);
      x[i] = static_cast<double>(f.x) / kSubPixel;
      y[i] = static_cast<double>(f.y) / kSubPixel;
    }
  }
  fitPlanes(st, v, planeInput(x, y), true, out);
}

// The plane input of the triangle with the snapped corners p.
static PlaneInput snappedInput(const FixedPoint* p) {
  double x[3], y[3];
  for (int i = 0; i < 3; ++i) {
    x[i] = static_cast<double>(p[i].x) / kSubPixel;
    y[i] = static_cast<double>(p[i].y) / kSubPixel;
  }
  return planeInput(x, y);
}

void setupPlanes(const ShadeState& st, const RasterVertex& a, const RasterVertex& b, const RasterVertex& c,
                 const FixedPoint* snapped, TriSetup* out) {
  const RasterVertex* v[3] = {&a, &b, &c};
  fitPlanes(st, v, snappedInput(snapped), true, out);
}

void bandPlanes(const ShadeState& st, const RasterVertex* v, const FixedPoint (*p)[4], int quads, TriSetup* out) {
  constexpr int kGroup = 8;  // quads whose divisions are in flight together
  PlaneInput in[2 * kGroup];
  double x[2 * kGroup + 2], y[2 * kGroup + 2];  // the group's vertices: quad q's are 2q .. 2q + 3
  for (int q0 = 0; q0 < quads; q0 += kGroup) {
    const int n = std::min(kGroup, quads - q0);
    for (int i = 0; i < 2 * n + 2; ++i) {
      const FixedPoint& f = i < 2 * n ? p[q0 + i / 2][i % 2] : p[q0 + n - 1][i - 2 * n + 2];
      x[i] = static_cast<double>(f.x) / kSubPixel;
      y[i] = static_cast<double>(f.y) / kSubPixel;
    }
    for (int t = 0; t < 2 * n; ++t) in[t] = planeInput(x + t, y + t);
    for (int t = 0; t < 2 * n; ++t) {
      const RasterVertex* w = v + 2 * q0 + t;  // quad q: vertices 2q + (t % 2) and on
      const RasterVertex* corners[3] = {w, w + 1, w + 2};
      fitPlanes(st, corners, in[t], false, out + 2 * q0 + t);
    }
  }
}

void attrsAt(const TriSetup& tri, int px, int py, std::int32_t* out) {
  for (int k = 0; k < kAttrCount; ++k) {
    const Plane& p = tri.attr[k];
    std::int64_t v = p.base + static_cast<std::int64_t>(p.dx) * px + static_cast<std::int64_t>(p.dy) * py;
    out[k] = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
  }
}

}  // namespace plat::gr
