// Triangle setup: the shortcuts of the plane fit give the planes of the plain fit in doubles, and
// the planes of a strip band equal those of its triangles set up one by one.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/gr/setup.h"

namespace grtest {
namespace {

using namespace plat::gr;

// The plain fit: every plane through its three values, in doubles, at the snapped positions.
Plane plainFit(const double* x, const double* y, double a0, double a1, double a2, double scale, double offset) {
  // Twice the signed area of the triangle. Zero means the corners lie on one line; dividing by 1
  // instead keeps the slopes finite.
  double det = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
  if (det == 0) det = 1;
  Plane p;
  // Equal values skip the slope arithmetic, so no rounding error can creep into a constant; dx and
  // dy keep their defaults.
  if (a0 == a1 && a1 == a2) {
    p.base = roundToInt(a0 * scale + offset);
    return p;
  }
  // The order of the setup's own operations, so the roundings are the same.
  double ax = (y[2] - y[0]) / det, bx = (y[1] - y[0]) / det, ay = (x[1] - x[0]) / det, by = (x[2] - x[0]) / det;
  // Solves for the slopes from the two edges leaving corner 0. Corners (0, 0), (2, 0), (0, 4) with
  // values 0, 10, 20 give det 8, ax 0.5, ay 0.25 and slopes of 5 in both directions.
  double d1 = a1 - a0, d2 = a2 - a0;
  double dadx = d1 * ax - d2 * bx, dady = d2 * ay - d1 * by;
  // The value carried back from corner 0 to position (0, 0), which is where base applies.
  double origin = a0 - dadx * x[0] - dady * y[0];
  p.dx = static_cast<std::int32_t>(roundToInt(dadx * scale));
  p.dy = static_cast<std::int32_t>(roundToInt(dady * scale));
  p.base = roundToInt(origin * scale + offset);
  return p;
}

// Colours whose channels often agree between corners (and sometimes the whole colour).
std::uint32_t colour(std::mt19937& rng) {
  static const std::uint32_t bytes[] = {0x00, 0x01, 0x30, 0x7F, 0x80, 0xC8, 0xFE, 0xFF};
  std::uint32_t c = 0;
  // Two bytes in three come from the short table, so corners often share a channel value and the
  // constant case is reached.
  for (int ch = 0; ch < 4; ++ch) c |= (rng() % 3 == 0 ? static_cast<std::uint32_t>(rng()) & 0xFF : bytes[rng() % 8]) << (8 * ch);
  return c;
}

// Texture coordinates reach below 0 and above 1. The braces are evaluated left to right, which
// fixes the order in which these values are drawn from rng.
RasterVertex vertex(std::mt19937& rng, float x, float y) {
  std::uniform_real_distribution<float> uv(-1.5f, 2.5f);
  return {x, y, colour(rng), colour(rng), {{uv(rng), uv(rng)}, {uv(rng), uv(rng)}}};
}

// Switches specular and the stage 0 texture on in about half the cases; sizes run from 1 to 300,
// not just powers of two.
ShadeState state(std::mt19937& rng) {
  ShadeState st;
  st.specular = rng() % 2 == 0;
  st.stage[0].hasTexture = rng() % 2 == 0;
  st.stage[0].colorOp = 4;
  st.stage[0].tex.width = 1 + static_cast<int>(rng() % 300);
  st.stage[0].tex.height = 1 + static_cast<int>(rng() % 300);
  return st;
}

// Compares exactly, without tolerance, and covers all attribute slots, so both setups must also
// agree on those the state does not use.
void expectSamePlanes(const TriSetup& a, const TriSetup& b, int at) {
  for (int k = 0; k < kAttrCount; ++k) {
    EXPECT_EQ(a.attr[k].base, b.attr[k].base) << "case " << at << " attribute " << k;
    EXPECT_EQ(a.attr[k].dx, b.attr[k].dx) << "case " << at << " attribute " << k;
    EXPECT_EQ(a.attr[k].dy, b.attr[k].dy) << "case " << at << " attribute " << k;
  }
  EXPECT_EQ(a.flatDiffuse, b.flatDiffuse) << at;
  EXPECT_EQ(a.flatSpecular, b.flatSpecular) << at;
  EXPECT_EQ(a.diffuse, b.diffuse) << at;
  EXPECT_EQ(a.specular, b.specular) << at;
}

// Feeds random triangles to setupPlanes and rebuilds the expected planes with plainFit. The fixed
// seed makes a reported case number repeatable.
TEST(SetupPlanes, ColourAndTexturePlanesAreThoseOfThePlainFit) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> pos(-300.0f, 1300.0f);
  for (int i = 0; i < 20000; ++i) {
    ShadeState st = state(rng);
    RasterVertex v[3];
    for (auto& x : v) x = vertex(rng, pos(rng), pos(rng));
    // When i is a multiple of 12 both changes apply, giving a right angle at corner 0 with its
    // sides along the axes.
    if (i % 3 == 0) v[1].x = v[0].x;  // edges along the axes, as in rectangles
    if (i % 4 == 0) v[2].y = v[0].y;
    if (i % 50 == 0) v[2] = v[1];     // no area
    TriSetup tri;
    setupPlanes(st, v[0], v[1], v[2], &tri);
    double x[3], y[3];
    for (int k = 0; k < 3; ++k) {
      // The reference has to start from the same snapped positions, turned back into pixels; the
      // raw floats would give slightly different slopes.
      FixedPoint f = snap(v[k].x, v[k].y);
      x[k] = static_cast<double>(f.x) / kSubPixel;
      y[k] = static_cast<double>(f.y) / kSubPixel;
    }
    // Channel 0 is the lowest byte, so the attribute slots must follow byte order, starting at
    // kAttrDiffB. The top byte of specular is not compared.
    for (int ch = 0; ch < 4; ++ch) {
      auto byte = [&](std::uint32_t c) { return static_cast<double>((c >> (8 * ch)) & 0xFF); };
      Plane want = plainFit(x, y, byte(v[0].diffuse), byte(v[1].diffuse), byte(v[2].diffuse), 65536.0, 0.0);
      EXPECT_EQ(tri.attr[kAttrDiffB + ch], want) << "case " << i << " channel " << ch;
      if (st.specular && ch < 3) {
        want = plainFit(x, y, byte(v[0].specular), byte(v[1].specular), byte(v[2].specular), 65536.0, 0.0);
        EXPECT_EQ(tri.attr[kAttrSpecB + ch], want) << "case " << i << " specular " << ch;
      }
    }
    if (st.stage[0].hasTexture) {
      // Texels with 16 fraction bits, less half a texel: s = 0.5 at width 256 gives 8388608 -
      // 32768 = 8355840, or 127.5 texels.
      double w = 65536.0 * st.stage[0].tex.width;
      EXPECT_EQ(tri.attr[kAttrS0], plainFit(x, y, v[0].tc[0][0], v[1].tc[0][0], v[2].tc[0][0], w, -32768.0)) << i;
    }
  }
}

// Builds a strip of up to 32 quads and checks that bandPlanes gives what setupPlanes gives for
// each triangle alone.
TEST(SetupPlanes, BandPlanesAreThoseOfEachTriangle) {
  std::mt19937 rng(8);
  std::uniform_real_distribution<float> pos(-200.0f, 1200.0f), size(0.01f, 40.0f);
  for (int i = 0; i < 300; ++i) {
    ShadeState st = state(rng);
    int quads = 1 + static_cast<int>(rng() % 32);
    // Every fifth case scatters the lower vertices, so bands that are not made of upright
    // rectangles are covered too.
    bool aligned = i % 5 != 0;
    std::vector<RasterVertex> v;
    float x = pos(rng), top = pos(rng), bottom = top + size(rng);
    // One more column than quads: even indices are the top vertices, odd ones the bottom.
    for (int c = 0; c <= quads; ++c, x += size(rng)) {
      v.push_back(vertex(rng, x, top));
      v.push_back(vertex(rng, aligned ? x : pos(rng), aligned ? bottom : pos(rng)));
    }
    std::vector<FixedPoint> snapped;
    for (const RasterVertex& w : v) snapped.push_back(snap(w.x, w.y));
    FixedPoint p[32][4];
    for (int q = 0; q < quads; ++q)
      for (int k = 0; k < 4; ++k) p[q][k] = snapped[static_cast<std::size_t>(2 * q + k)];
    std::vector<TriSetup> band(static_cast<std::size_t>(2 * quads));
    bandPlanes(st, v.data(), p, quads, band.data());
    for (int t = 0; t < 2 * quads; ++t) {
      TriSetup one;
      // Triangle t uses vertices t, t + 1 and t + 2 in strip order, with no swap for odd t.
      setupPlanes(st, v[static_cast<std::size_t>(t)], v[static_cast<std::size_t>(t + 1)],
                  v[static_cast<std::size_t>(t + 2)], &one);
      // t stays below 64, so the label is unique: 1207 is case 12, triangle 7.
      expectSamePlanes(band[static_cast<std::size_t>(t)], one, i * 100 + t);
    }
  }
}

}  // namespace
}  // namespace grtest
