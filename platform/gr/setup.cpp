#include "platform/gr/setup.h"

#include <cmath>

namespace plat::gr {
namespace {

struct PlaneInput {
  double x[3], y[3], det;
};

Plane fitPlane(const PlaneInput& in, double a0, double a1, double a2, double scale, double offset) {
  Plane p;
  if (a0 == a1 && a1 == a2) {
    p.base = std::llround(a0 * scale + offset);
    return p;
  }
  double dadx = ((a1 - a0) * (in.y[2] - in.y[0]) - (a2 - a0) * (in.y[1] - in.y[0])) / in.det;
  double dady = ((a2 - a0) * (in.x[1] - in.x[0]) - (a1 - a0) * (in.x[2] - in.x[0])) / in.det;
  double origin = a0 - dadx * in.x[0] - dady * in.y[0];
  p.dx = static_cast<std::int32_t>(std::llround(dadx * scale));
  p.dy = static_cast<std::int32_t>(std::llround(dady * scale));
  p.base = std::llround(origin * scale + offset);
  return p;
}

bool stageSamples(const ShadeState& st, int stage) {
  const StageConfig& s = st.stage[stage];
  if (!s.hasTexture) return false;
  return stage == 0 ? s.colorOp != 1 : st.stage1;
}

}  // namespace

FixedPoint snap(float x, float y) {
  return {static_cast<std::int64_t>(std::llround(static_cast<double>(x) * kSubPixel)),
          static_cast<std::int64_t>(std::llround(static_cast<double>(y) * kSubPixel))};
}

void setupPlanes(const ShadeState& st, const RasterVertex& a, const RasterVertex& b, const RasterVertex& c,
                 TriSetup* out) {
  const RasterVertex* v[3] = {&a, &b, &c};
  PlaneInput in;
  for (int i = 0; i < 3; ++i) {
    FixedPoint f = snap(v[i]->x, v[i]->y);
    in.x[i] = static_cast<double>(f.x) / kSubPixel;
    in.y[i] = static_cast<double>(f.y) / kSubPixel;
  }
  in.det = (in.x[1] - in.x[0]) * (in.y[2] - in.y[0]) - (in.x[2] - in.x[0]) * (in.y[1] - in.y[0]);
  if (in.det == 0) in.det = 1;  // no pixels; keeps the planes finite
  *out = TriSetup{};
  out->flatDiffuse = a.diffuse == b.diffuse && b.diffuse == c.diffuse;
  out->flatSpecular = a.specular == b.specular && b.specular == c.specular;
  out->diffuse = a.diffuse;
  out->specular = a.specular;
  for (int ch = 0; ch < 4; ++ch) {
    int shift = ch * 8;
    auto at = [&](const RasterVertex* x, bool spec) {
      return static_cast<double>(((spec ? x->specular : x->diffuse) >> shift) & 0xFF);
    };
    out->attr[kAttrDiffB + ch] = fitPlane(in, at(v[0], false), at(v[1], false), at(v[2], false), 65536.0, 0.0);
    if (ch < 3 && st.specular)
      out->attr[kAttrSpecB + ch] = fitPlane(in, at(v[0], true), at(v[1], true), at(v[2], true), 65536.0, 0.0);
  }
  if (!st.specular) out->specular = 0;
  for (int stage = 0; stage < 2; ++stage) {
    if (!stageSamples(st, stage)) continue;
    const StageConfig& s = st.stage[stage];
    int set = s.coordIndex & 1;
    double w = 65536.0 * s.tex.width, h = 65536.0 * s.tex.height;
    out->attr[kAttrS0 + 2 * stage] =
        fitPlane(in, v[0]->tc[set][0], v[1]->tc[set][0], v[2]->tc[set][0], w, -32768.0);
    out->attr[kAttrT0 + 2 * stage] =
        fitPlane(in, v[0]->tc[set][1], v[1]->tc[set][1], v[2]->tc[set][1], h, -32768.0);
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
