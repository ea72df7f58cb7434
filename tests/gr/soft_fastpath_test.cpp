// The rasteriser's fast paths give the pixels of the scalar reference: rotated and scaled tinted
// sprites (pair sampling) and fog-like Gouraud strips (strip bands), at every instruction level.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/gr/kernels.h"
#include "tests/gr/soft_fixture.h"

namespace grtest {
namespace {

using Scene = void (*)(SoftFixture& f, std::mt19937& rng);

constexpr SimdLevel kVectorLevels[] = {SimdLevel::kSse2, SimdLevel::kAvx2, SimdLevel::kAvx512};

std::vector<std::uint32_t> render(SimdLevel level, Scene scene, int w, int h) {
  setSimd(level);
  SoftFixture f(w, h);
  f.stateDefaults();
  f.dev->setRenderState(kRsSpecularEnable, 0);
  std::mt19937 rng(99);
  scene(f, rng);
  setSimd(detectSimd());
  return f.pixels();
}

void expectSameAtEveryLevel(Scene scene, int w, int h) {
  std::vector<std::uint32_t> ref = render(SimdLevel::kScalar, scene, w, h);
  int lit = 0;
  for (std::uint32_t p : ref) lit += p != 0;
  EXPECT_GT(lit, w * h / 4);
  for (SimdLevel level : kVectorLevels) {
    if (level > detectSimd()) continue;
    EXPECT_EQ(render(level, scene, w, h), ref) << "level " << static_cast<int>(level);
  }
}

std::vector<std::uint32_t> randomTexels(std::mt19937& rng, int n) {
  std::vector<std::uint32_t> t(static_cast<std::size_t>(n));
  for (auto& x : t) {
    x = rng();
    if (rng() % 4 == 0) x &= 0x00FFFFFF;  // transparent and opaque texels for the alpha test
    if (rng() % 4 == 0) x |= 0xFF000000;
  }
  return t;
}

// Rotated, scaled, mirrored quads with a flat tint over textures of odd and power-of-two sizes,
// reaching past every texture edge, with each blend pair and the alpha test on and off.
void rotatedSprites(SoftFixture& f, std::mt19937& rng) {
  auto odd = f.texture(37, 23, randomTexels(rng, 37 * 23));
  auto square = f.texture(64, 64, randomTexels(rng, 64 * 64));
  std::uniform_real_distribution<float> pos(-10.0f, 130.0f), angle(0.0f, 6.2832f), scale(0.4f, 2.5f);
  std::uniform_real_distribution<float> uv(-0.3f, 1.3f);
  const std::uint32_t src[] = {kBlendSrcAlpha, kBlendSrcAlpha, kBlendOne};
  const std::uint32_t dst[] = {kBlendInvSrcAlpha, kBlendOne, kBlendOne};
  for (int i = 0; i < 60; ++i) {
    f.mode(i % 5 == 0 ? kTopSelectArg1 : kTopModulate, i % 7 == 0 ? kTopSelectArg1 : kTopModulate, i % 6 != 0,
           src[i % 3], dst[i % 3]);
    f.dev->setRenderState(kRsAlphaTestEnable, i % 4 != 1);
    f.dev->setTexture(0, i % 2 ? odd.get() : square.get());
    f.dev->setTextureStageState(0, kTssAddressV, i % 8 == 3 ? kAddressWrap : kAddressClamp);
    float cx = pos(rng), cy = pos(rng), a = angle(rng), s = scale(rng) * 20.0f;
    float c = std::cos(a) * s, sn = std::sin(a) * s * (i % 9 == 4 ? -1.0f : 1.0f);
    float u0 = uv(rng), v0 = uv(rng), u1 = uv(rng), v1 = uv(rng);
    std::uint32_t tint = static_cast<std::uint32_t>(rng()) | 0x20000000;
    float px[4] = {-1, -1, 1, 1}, py[4] = {-1, 1, -1, 1}, us[4] = {u0, u0, u1, u1}, vs[4] = {v0, v1, v0, v1};
    std::vector<SpriteVertex> v;
    for (int k = 0; k < 4; ++k)
      v.push_back(sv(cx + px[k] * c - py[k] * sn, cy + px[k] * sn + py[k] * c, tint, us[k], vs[k]));
    f.strip(v);
  }
}

TEST(SoftFastPath, RotatedSpritesMatchTheScalarReference) { expectSameAtEveryLevel(rotatedSprites, 131, 97); }

// Rotated soft discs (transparent corners, so whole blocks fail the alpha test and are left as
// they are) with the test against every kind of reference and tint alpha: none, some or all of
// the texel alphas pass.
void rotatedDiscs(SoftFixture& f, std::mt19937& rng) {
  std::vector<std::uint32_t> disc(48 * 48);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 48; ++x) {
      float dx = static_cast<float>(x) - 23.5f, dy = static_cast<float>(y) - 23.5f;
      float r = std::sqrt(dx * dx + dy * dy) / 24.0f;
      std::uint32_t alpha = r >= 1.0f ? 0u : static_cast<std::uint32_t>(255.0f * (1.0f - r * r));
      disc[static_cast<std::size_t>(y * 48 + x)] = alpha << 24 | (static_cast<std::uint32_t>(rng()) & 0x00FFFFFF);
    }
  auto tex = f.texture(48, 48, disc);
  f.dev->setTexture(0, tex.get());
  const std::uint32_t refs[] = {0, 1, 2, 37, 128, 254, 255, 300};
  const std::uint32_t tintAlphas[] = {0xFF, 0xE0, 0x80, 0x03, 0x01, 0x00};
  const std::uint32_t src[] = {kBlendSrcAlpha, kBlendSrcAlpha, kBlendOne};
  const std::uint32_t dst[] = {kBlendInvSrcAlpha, kBlendOne, kBlendOne};
  std::uniform_real_distribution<float> pos(-20.0f, 140.0f), angle(0.0f, 6.2832f), scale(0.5f, 2.0f);
  for (int i = 0; i < 96; ++i) {
    f.mode(kTopModulate, i % 5 == 0 ? kTopSelectArg1 : kTopModulate, i % 11 != 10, src[i % 3], dst[i % 3]);
    f.dev->setRenderState(kRsAlphaTestEnable, 1);
    f.dev->setRenderState(kRsAlphaRef, refs[i % 8]);
    std::uint32_t tint = (static_cast<std::uint32_t>(rng()) & 0x00FFFFFF) | tintAlphas[i / 8 % 6] << 24;
    float cx = pos(rng), cy = pos(rng), a = angle(rng), s = scale(rng) * 24.0f;
    float c = std::cos(a) * s, sn = std::sin(a) * s;
    float px[4] = {-1, -1, 1, 1}, py[4] = {-1, 1, -1, 1}, us[4] = {0, 0, 1, 1}, vs[4] = {0, 1, 0, 1};
    std::vector<SpriteVertex> v;
    for (int k = 0; k < 4; ++k)
      v.push_back(sv(cx + px[k] * c - py[k] * sn, cy + px[k] * sn + py[k] * c, tint, us[k], vs[k]));
    f.strip(v);
  }
}

TEST(SoftFastPath, RotatedDiscsWithTheAlphaTestMatchTheScalarReference) {
  expectSameAtEveryLevel(rotatedDiscs, 137, 101);
}

// Unscaled tinted sprites (the row-copy kernels) with the alpha test against every kind of
// reference and tint alpha, so the least passing texel alpha takes its edge values; widths that
// leave partial blocks, and sprites cut by the viewport.
void unscaledSprites(SoftFixture& f, std::mt19937& rng) {
  std::vector<std::uint32_t> ramp(64 * 16);
  for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = (static_cast<std::uint32_t>(rng()) & 0x00FFFFFF) | (i * 7 % 256) << 24;
  auto tex = f.texture(64, 16, ramp);
  f.dev->setTexture(0, tex.get());
  const std::uint32_t refs[] = {0, 1, 2, 37, 128, 254, 255};
  const std::uint32_t tintAlphas[] = {0xFF, 0xE0, 0x80, 0x03, 0x01, 0x00};
  const std::uint32_t src[] = {kBlendSrcAlpha, kBlendSrcAlpha, kBlendOne};
  const std::uint32_t dst[] = {kBlendInvSrcAlpha, kBlendOne, kBlendOne};
  for (int i = 0; i < 84; ++i) {
    f.mode(i % 5 == 0 ? kTopSelectArg1 : kTopModulate, i % 3 == 0 ? kTopSelectArg1 : kTopModulate, i % 7 != 6,
           src[i % 3], dst[i % 3]);
    f.dev->setRenderState(kRsAlphaTestEnable, i % 9 != 4);
    f.dev->setRenderState(kRsAlphaRef, refs[i % 7]);
    std::uint32_t tint = (static_cast<std::uint32_t>(rng()) & 0x00FFFFFF) | tintAlphas[i / 7 % 6] << 24;
    int w = 1 + static_cast<int>(rng() % 64), h = 1 + static_cast<int>(rng() % 16);
    float x = static_cast<float>(static_cast<int>(rng() % 110) - 20), y = static_cast<float>(static_cast<int>(rng() % 90) - 10);
    float u0 = static_cast<float>(rng() % static_cast<unsigned>(65 - w)) / 64, v0 = static_cast<float>(rng() % static_cast<unsigned>(17 - h)) / 16;
    float u1 = u0 + static_cast<float>(w) / 64, v1 = v0 + static_cast<float>(h) / 16;
    f.strip({sv(x - 0.5f, y - 0.5f, tint, u0, v0), sv(x - 0.5f, y + h - 0.5f, tint, u0, v1),
             sv(x + w - 0.5f, y - 0.5f, tint, u1, v0), sv(x + w - 0.5f, y + h - 0.5f, tint, u1, v1)});
  }
}

TEST(SoftFastPath, UnscaledSpritesMatchTheScalarReference) { expectSameAtEveryLevel(unscaledSprites, 97, 83); }

// Scaled but unturned sprites (rectangles whose rows all take the general kernels, drawn in one
// call), small ones among them, with each blend pair and the alpha test, cut by the viewport.
void scaledSprites(SoftFixture& f, std::mt19937& rng) {
  auto tex = f.texture(64, 32, randomTexels(rng, 64 * 32));
  f.dev->setTexture(0, tex.get());
  const std::uint32_t refs[] = {0, 1, 37, 128, 254, 255};
  const std::uint32_t src[] = {kBlendSrcAlpha, kBlendSrcAlpha, kBlendOne};
  const std::uint32_t dst[] = {kBlendInvSrcAlpha, kBlendOne, kBlendOne};
  std::uniform_real_distribution<float> pos(-20.0f, 110.0f), size(1.5f, 60.0f), uv(-0.2f, 1.2f);
  for (int i = 0; i < 90; ++i) {
    f.mode(i % 5 == 0 ? kTopSelectArg1 : kTopModulate, i % 3 == 0 ? kTopSelectArg1 : kTopModulate, i % 7 != 6,
           src[i % 3], dst[i % 3]);
    f.dev->setRenderState(kRsAlphaTestEnable, i % 4 != 2);
    f.dev->setRenderState(kRsAlphaRef, refs[i % 6]);
    std::uint32_t tint = static_cast<std::uint32_t>(rng()) | 0x10000000;
    float x = pos(rng), y = pos(rng), w = i % 3 == 0 ? size(rng) / 4 : size(rng), h = i % 3 == 0 ? w : size(rng);
    float u0 = uv(rng), v0 = uv(rng), u1 = uv(rng), v1 = uv(rng);
    f.strip({sv(x, y, tint, u0, v0), sv(x, y + h, tint, u0, v1), sv(x + w, y, tint, u1, v0),
             sv(x + w, y + h, tint, u1, v1)});
  }
}

TEST(SoftFastPath, ScaledSpritesMatchTheScalarReference) { expectSameAtEveryLevel(scaledSprites, 103, 89); }

// One-colour fills (each blend pair, the test passing and failing on their alpha) over rows of
// every length up to the target's width, and sprites whose alpha is the diffuse one (alpha op
// DISABLE), unscaled, scaled or stretched, added or unblended, their flat alpha on both sides of
// the ref.
void fillsAndDiffuseAlphaSprites(SoftFixture& f, std::mt19937& rng) {
  auto tex = f.texture(64, 32, randomTexels(rng, 64 * 32));
  f.dev->setTexture(0, tex.get());
  const std::uint32_t src[] = {kBlendSrcAlpha, kBlendSrcAlpha, kBlendOne, kBlendOne};
  const std::uint32_t dst[] = {kBlendInvSrcAlpha, kBlendOne, kBlendOne, kBlendZero};
  const std::uint32_t alphas[] = {0x00, 0x01, 0x25, 0x80, 0xFE, 0xFF};
  std::uniform_real_distribution<float> pos(-20.0f, 100.0f), size(1.0f, 90.0f);
  for (int i = 0; i < 120; ++i) {
    const bool fill = i % 2 == 0;
    f.mode(fill ? kTopSelectArg2 : i % 3 ? kTopSelectArg1 : kTopModulate, fill ? kTopSelectArg2 : kTopDisable,
           i % 5 != 4, src[i % 4], dst[i % 4]);
    f.dev->setRenderState(kRsAlphaTestEnable, i % 7 != 3);
    f.dev->setRenderState(kRsAlphaRef, alphas[(i / 2) % 6]);
    std::uint32_t colour = (static_cast<std::uint32_t>(rng()) & 0x00FFFFFF) | alphas[i % 6] << 24;
    float x = std::floor(pos(rng)), y = std::floor(pos(rng)), w = std::floor(size(rng)), h = std::floor(size(rng) / 3);
    // Unscaled, scaled, and stretched in height alone (rows that seldom land on a texel row).
    float u1 = i % 4 == 1 ? 1.0f : w / 64, v1 = i % 4 == 1 ? 1.0f : i % 4 == 3 ? 0.37f + h / 40 : h / 32;
    if (fill && i % 6 == 0) x = 0, w = 1000;  // whole rows
    f.strip({sv(x - 0.5f, y - 0.5f, colour, 0, 0), sv(x - 0.5f, y + h - 0.5f, colour, 0, v1),
             sv(x + w - 0.5f, y - 0.5f, colour, u1, 0), sv(x + w - 0.5f, y + h - 0.5f, colour, u1, v1)});
  }
}

TEST(SoftFastPath, FillsAndDiffuseAlphaSpritesMatchTheScalarReference) {
  expectSameAtEveryLevel(fillsAndDiffuseAlphaSprites, 93, 71);
}
// Quads drawn in one pass over the rows of both triangles: corners in local units around a
// centre, turned, sheared and scaled, snapped to 1/256 pixel; the texture coordinates are one
// affine function of the snapped positions, so both triangles have the same planes, unless the
// last corner's are moved by `warp` (the second triangle then has planes of its own).
struct QuadCase {
  const char* name;
  float cx, cy, degrees, shear, size;
  float corner[4][2];  // strip order v0 v1 v2 v3
  float warp;
};

constexpr float kSquare[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
constexpr float kMirrored[4][2] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};  // the other winding
constexpr float kDart[4][2] = {{-1, -1}, {0, 0}, {0, 1}, {1, -1}};        // rows with a gap
constexpr float kBowTie[4][2] = {{-1, 0}, {0, -1}, {0, 1}, {-0.5f, 0.2f}};  // halves overlapping
constexpr float kThinSecond[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {0.004f, 0.004f}};  // second half a sliver
constexpr float kThinFirst[4][2] = {{-0.004f, -0.004f}, {1, -1}, {-1, 1}, {1, 1}};  // first half a sliver

QuadCase quadCase(const char* name, float cx, float cy, float degrees, float shear, float size,
                  const float (&c)[4][2], float warp = 0) {
  QuadCase q{name, cx, cy, degrees, shear, size, {}, warp};
  for (int i = 0; i < 4; ++i) {
    q.corner[i][0] = c[i][0];
    q.corner[i][1] = c[i][1];
  }
  return q;
}

const QuadCase kQuadCases[] = {
    quadCase("turned30", 40, 30, 30, 0, 20, kSquare),
    quadCase("turned45Mirrored", 47.3f, 35.6f, 45, 0, 17, kMirrored),
    quadCase("turned100Sheared", 50, 36, 100, 0.4f, 15, kSquare),
    quadCase("steepShearMirrored", 45, 40, 10, 1.5f, 12, kMirrored),
    quadCase("turned200", 44.8f, 33.1f, 200, -0.3f, 22, kSquare),
    quadCase("clippedTopLeft", 3, 2, 20, 0, 18, kSquare),
    quadCase("clippedBottomRight", 94, 70, 250, 0.2f, 18, kMirrored),
    quadCase("clippedAllSides", 48, 36, 15, 0, 70, kSquare),
    quadCase("sliver", 40, 30, 80, 0, 30, {{-1, -0.02f}, {1, -0.02f}, {-1, 0.02f}, {1, 0.02f}}),
    quadCase("dart", 48, 36, 35, 0, 25, kDart),
    quadCase("bowTie", 48, 36, -20, 0, 25, kBowTie),
    quadCase("thinSecondHalf", 48, 36, 60, 0, 25, kThinSecond),
    quadCase("thinFirstHalf", 48, 36, 160, 0, 25, kThinFirst),
    quadCase("emptySecondHalf", 48, 36, 60, 0, 25, {{-1, -1}, {1, -1}, {-1, 1}, {0, 0}}),
    quadCase("beyondTheGuardBand", 48, 36, 10, 0, 17000, kSquare),
    quadCase("ownPlanesTurned30", 40, 30, 30, 0, 20, kSquare, 0.05f),
    quadCase("ownPlanesMirrored", 47.3f, 35.6f, 45, 0, 17, kMirrored, -0.03f),
    quadCase("ownPlanesSheared", 45, 40, 10, 1.5f, 12, kMirrored, 0.002f),
    quadCase("ownPlanesClippedAllSides", 48, 36, 15, 0, 70, kSquare, 0.02f),
    quadCase("ownPlanesPastTheTexture", 48, 36, 75, 0, 30, kSquare, 0.6f),
    quadCase("ownPlanesDart", 48, 36, 35, 0, 25, kDart, -0.04f),
    quadCase("ownPlanesBowTie", 48, 36, -20, 0, 25, kBowTie, 0.05f),
    quadCase("ownPlanesThinFirstHalf", 48, 36, 160, 0, 25, kThinFirst, 0.05f),
    quadCase("ownPlanesUpright", 40.5f, 30.25f, 0, 0, 9, kSquare, 0.05f),
    quadCase("ownPlanesUprightMirrored", 47, 35.5f, 0, 0, 7.5f, kMirrored, -0.03f),
    quadCase("ownPlanesUprightClipped", 2, 70, 0, 0, 8, kSquare, 0.04f),
};

constexpr int kQuadW = 96, kQuadH = 72;

std::vector<SpriteVertex> quadVertices(const QuadCase& q, std::uint32_t tint) {
  float a = q.degrees * 3.14159265f / 180.0f, c = std::cos(a), sn = std::sin(a);
  auto snap = [](float x) { return std::round(x * 256.0f) / 256.0f; };
  std::vector<SpriteVertex> v;
  for (const auto& k : q.corner) {
    float lx = (k[0] + q.shear * k[1]) * q.size, ly = k[1] * q.size;
    float x = snap(q.cx + lx * c - ly * sn), y = snap(q.cy + lx * sn + ly * c);
    // Binary fractions: the coordinates are exact, so the planes of both halves agree.
    float u = (x - 40.0f) * (3.0f / 128.0f) + (y - 30.0f) * (1.0f / 64.0f) + 0.5f;
    float w = (y - 30.0f) * (3.0f / 128.0f) - (x - 40.0f) * (1.0f / 128.0f) + 0.5f;
    v.push_back(sv(x, y, tint, u, w));
  }
  v[3].u += q.warp;
  v[3].v -= q.warp / 2;
  return v;
}

// The quad in three pipelines, each over the one before: point sampled without blending,
// tinted and blended with the alpha test, added with rows wrapping.
void drawQuadCase(SoftFixture& f, std::mt19937& rng, const QuadCase& q, bool asTriangles) {
  auto odd = f.texture(37, 23, randomTexels(rng, 37 * 23));
  auto square = f.texture(32, 32, randomTexels(rng, 32 * 32));
  std::vector<SpriteVertex> v = quadVertices(q, 0xC0E0A080);
  auto draw = [&] {
    if (!asTriangles) {
      f.strip(v);
      return;
    }
    std::vector<SpriteVertex> list = {v[0], v[1], v[2], v[1], v[2], v[3]};
    f.draw(kTriangleList, list, 2, kFvfSprite);
  };
  f.dev->setTexture(0, odd.get());
  f.mode(kTopSelectArg1, kTopSelectArg1, false);
  f.dev->setTextureStageState(0, kTssMinFilter, kFilterPoint);
  f.dev->setTextureStageState(0, kTssMagFilter, kFilterPoint);
  draw();
  f.dev->setTextureStageState(0, kTssMinFilter, kFilterLinear);
  f.dev->setTextureStageState(0, kTssMagFilter, kFilterLinear);
  f.mode(kTopModulate, kTopModulate, true);
  for (auto& x : v) x.x += 0.375f;
  draw();
  f.mode(kTopModulate, kTopModulate, true, kBlendOne, kBlendOne);
  f.dev->setRenderState(kRsAlphaTestEnable, 0);
  f.dev->setTexture(0, square.get());
  f.dev->setTextureStageState(0, kTssAddressV, kAddressWrap);
  for (auto& x : v) x.diffuse = 0x60406080;
  draw();
}

void PrintTo(const QuadCase& q, std::ostream* os) { *os << q.name; }

class QuadInOnePass : public ::testing::TestWithParam<QuadCase> {};

TEST_P(QuadInOnePass, MatchesTheScalarReferenceAndTheTrianglesOneByOne) {
  const QuadCase& q = GetParam();
  auto scene = [&q](bool asTriangles) {
    return [&q, asTriangles](SimdLevel level) {
      setSimd(level);
      SoftFixture f(kQuadW, kQuadH);
      f.stateDefaults();
      f.dev->setRenderState(kRsSpecularEnable, 0);
      std::mt19937 rng(7);
      drawQuadCase(f, rng, q, asTriangles);
      setSimd(detectSimd());
      return f.pixels();
    };
  };
  std::vector<std::uint32_t> ref = scene(false)(SimdLevel::kScalar);
  int lit = 0;
  for (std::uint32_t p : ref) lit += p != 0;
  EXPECT_GT(lit, 30);
  for (SimdLevel level : {SimdLevel::kScalar, SimdLevel::kSse2, SimdLevel::kAvx2, SimdLevel::kAvx512}) {
    if (level > detectSimd()) continue;
    EXPECT_EQ(scene(false)(level), ref) << "level " << static_cast<int>(level);
    EXPECT_EQ(scene(true)(level), ref) << "level " << static_cast<int>(level) << " as triangles";
  }
}

INSTANTIATE_TEST_SUITE_P(SoftFastPath, QuadInOnePass, ::testing::ValuesIn(kQuadCases),
                         [](const ::testing::TestParamInfo<QuadCase>& i) { return std::string(i.param.name); });

// The run of blocks whose lanes all lie in [0, limit) (the blocks sampled without clamping),
// against testing every block, for rising, falling and constant coordinates.
TEST(SoftFastPath, BlocksWithinARangeAreThoseWhoseLanesAllAre) {
  std::mt19937 rng(5);
  std::uniform_int_distribution<std::int64_t> start(-400000, 1600000), step(-90000, 90000);
  for (int i = 0; i < 4000; ++i) {
    int lanes = 4 << (i % 3), blocks = 1 + static_cast<int>(rng() % 12);
    std::int64_t f0 = start(rng), d = i % 10 == 0 ? 0 : step(rng), limit = (i % 7 == 0 ? 1 : 36) << 16;
    if (i % 5 == 0) d /= 64;  // steps far below a texel
    if (i % 2 == 1) {         // coarse values: lanes exactly on the limits
      f0 -= f0 % 4096;
      d -= d % 4096;
    }
    int first = -1, end = -1;
    spans::blocksWithin(f0, d, limit, lanes, blocks, &first, &end);
    for (int b = 0; b < blocks; ++b) {
      bool in = true;
      for (int k = 0; k < lanes; ++k) {
        std::int64_t f = f0 + d * (lanes * b + k);
        in = in && f >= 0 && f < limit;
      }
      ASSERT_EQ(in, b >= first && b < end) << "f0 " << f0 << " step " << d << " limit " << limit << " lanes "
                                           << lanes << " block " << b;
    }
  }
}

// Fog-like bands: strips of Gouraud quads in columns of uneven width over rows of uneven height,
// crossing the viewport edges, with flat, partly and fully shaded quads and each blend pair.
void fogBands(SoftFixture& f, std::mt19937& rng, bool asLists) {
  const std::uint32_t src[] = {kBlendSrcAlpha, kBlendSrcAlpha, kBlendOne};
  const std::uint32_t dst[] = {kBlendInvSrcAlpha, kBlendOne, kBlendOne};
  for (int r = 0; r < 14; ++r) {
    f.mode(kTopModulate, kTopModulate, r % 5 != 4, src[r % 3], dst[r % 3]);
    f.dev->setRenderState(kRsAlphaTestEnable, r % 4 != 1);
    float top = -6.3f + r * 7.7f, bottom = top + 3.1f + static_cast<float>(rng() % 90) / 10.0f;
    int cols = 3 + static_cast<int>(rng() % 40);
    std::vector<SpriteVertex> v;
    float x = -9.7f + static_cast<float>(rng() % 50) / 7.0f;
    for (int i = 0; i < cols; ++i) {
      for (float y : {top, bottom}) {
        std::uint32_t c = static_cast<std::uint32_t>(rng());
        if (r % 3 == 2) c = 0x80404040;  // flat quads
        if (r % 6 == 1) c = (c & 0xFF0000FF) | 0x00283000;  // only alpha and blue shaded
        v.push_back(sv(x, y, c));
      }
      x += 0.4f + static_cast<float>(rng() % 60) / 8.0f;
    }
    if (!asLists) {
      f.strip(v);
      continue;
    }
    std::vector<SpriteVertex> list;
    for (std::size_t i = 0; i + 2 < v.size(); ++i)
      for (std::size_t k = 0; k < 3; ++k) list.push_back(v[i + k]);
    f.draw(kTriangleList, list, static_cast<std::uint32_t>(list.size() / 3), kFvfSprite);
  }
}

TEST(SoftFastPath, FogBandsMatchTheScalarReference) {
  expectSameAtEveryLevel([](SoftFixture& f, std::mt19937& rng) { fogBands(f, rng, false); }, 113, 103);
}

// Strips of two rows over a whole target of uneven size: bands taller and wider than the colours
// the band kernel holds at once. Colours: alpha alone shaded (fog), all shaded, or a mix per column.
void tallBands(SoftFixture& f, std::mt19937& rng) {
  const std::uint32_t src[] = {kBlendSrcAlpha, kBlendSrcAlpha, kBlendOne};
  const std::uint32_t dst[] = {kBlendInvSrcAlpha, kBlendOne, kBlendOne};
  for (int r = 0; r < 6; ++r) {
    f.mode(kTopModulate, kTopModulate, r != 4, src[r % 3], dst[r % 3]);
    f.dev->setRenderState(kRsAlphaTestEnable, r % 2 == 0);
    float top = -3.7f + static_cast<float>(rng() % 40), bottom = static_cast<float>(f.h) + 2.3f - static_cast<float>(rng() % 60);
    int cols = 2 + static_cast<int>(rng() % 30);
    std::vector<SpriteVertex> v;
    float x = -5.2f + static_cast<float>(rng() % 30);
    for (int i = 0; i < cols; ++i) {
      for (float y : {top, bottom}) {
        std::uint32_t c = static_cast<std::uint32_t>(rng());
        bool alphaOnly = r % 3 == 0 || (r % 3 == 1 && i % 3 != 0);
        if (alphaOnly) c = (c & 0xFF000000) | 0x00203850;
        v.push_back(sv(x, y, c));
      }
      x += 3.0f + static_cast<float>(rng() % 400) / 9.0f;
    }
    f.strip(v);
  }
}

TEST(SoftFastPath, TallBandsMatchTheScalarReference) { expectSameAtEveryLevel(tallBands, 357, 241); }

TEST(SoftFastPath, FogBandsMatchTheirTrianglesDrawnOneByOne) {
  for (SimdLevel level : kVectorLevels) {
    if (level > detectSimd()) continue;
    auto strips = render(level, [](SoftFixture& f, std::mt19937& rng) { fogBands(f, rng, false); }, 113, 103);
    auto lists = render(level, [](SoftFixture& f, std::mt19937& rng) { fogBands(f, rng, true); }, 113, 103);
    EXPECT_EQ(strips, lists) << "level " << static_cast<int>(level);
  }
}

namespace programs {

// One pipeline: stage 0 operations, blend pair, alpha test. The fast programs and their neighbours
// that take the whole pipeline (a blend pair or test function without a fast program).
struct Pipeline {
  std::uint32_t colourOp, alphaOp;
  bool blend;
  std::uint32_t src, dst;
  bool test;
  std::uint32_t func, ref;
};

std::vector<Pipeline> everyPipeline() {
  const std::uint32_t ops[] = {kTopSelectArg1, kTopModulate, kTopSelectArg2, kTopDisable};
  struct Pair {
    bool on;
    std::uint32_t src, dst;
  };
  const Pair blends[] = {{false, kBlendOne, kBlendZero},
                         {true, kBlendSrcAlpha, kBlendInvSrcAlpha},
                         {true, kBlendSrcAlpha, kBlendOne},
                         {true, kBlendOne, kBlendOne},
                         {true, kBlendOne, kBlendZero}};
  const std::uint32_t funcs[] = {kCmpAlways, kCmpGreater, kCmpLess};
  const std::uint32_t refs[] = {1, 0, 128, 255, 40};
  std::vector<Pipeline> out;
  for (std::uint32_t c : ops)
    for (std::uint32_t a : ops)
      for (const Pair& b : blends)
        for (std::uint32_t func : funcs)
          out.push_back({c, a, b.on, b.src, b.dst, func != kCmpAlways, func == kCmpAlways ? kCmpGreater : func,
                         refs[out.size() % 5]});
  return out;
}

std::string describe(const Pipeline& p) {
  return "colour op " + std::to_string(p.colourOp) + " alpha op " + std::to_string(p.alphaOp) + " blend " +
         (p.blend ? std::to_string(p.src) + "/" + std::to_string(p.dst) : std::string("off")) + " test " +
         (p.test ? std::to_string(p.func) + " ref " + std::to_string(p.ref) : std::string("off"));
}

struct Sampler {
  const char* name;
  std::uint32_t filter, addressU;
};
// Pair sampling (filtered, clamped columns) and the per-lane samplers of the other kernels.
const Sampler kSamplers[] = {
    {"pairs", kFilterLinear, kAddressClamp}, {"point", kFilterPoint, kAddressClamp}, {"wrapped", kFilterLinear, kAddressWrap}};

// The same target at every level the processor runs, drawn to in step.
struct Targets {
  std::vector<SimdLevel> levels;
  std::vector<std::unique_ptr<SoftFixture>> f;
  std::vector<std::unique_ptr<Texture>> tex;

  Targets(int w, int h, const std::vector<std::uint32_t>& texels, int tw, int th) {
    for (SimdLevel l : {SimdLevel::kScalar, SimdLevel::kSse2, SimdLevel::kAvx2, SimdLevel::kAvx512}) {
      if (l > detectSimd()) continue;
      levels.push_back(l);
      f.push_back(std::make_unique<SoftFixture>(w, h));
      f.back()->stateDefaults();
      f.back()->dev->setRenderState(kRsSpecularEnable, 0);
      tex.push_back(f.back()->texture(tw, th, texels));
      f.back()->dev->setTexture(0, tex.back().get());
    }
  }
  template <class Fn>
  void each(Fn&& fn) {
    for (std::size_t i = 0; i < f.size(); ++i) {
      setSimd(levels[i]);
      fn(*f[i]);
    }
    setSimd(detectSimd());
  }
};

void apply(SoftFixture& f, const Pipeline& p, const Sampler& s) {
  f.mode(p.colourOp, p.alphaOp, p.blend, p.src, p.dst);
  f.dev->setRenderState(kRsAlphaTestEnable, p.test);
  f.dev->setRenderState(kRsAlphaFunc, p.func);
  f.dev->setRenderState(kRsAlphaRef, p.ref);
  f.dev->setTextureStageState(0, kTssMinFilter, s.filter);
  f.dev->setTextureStageState(0, kTssMagFilter, s.filter);
  f.dev->setTextureStageState(0, kTssAddressU, s.addressU);
}

// The shapes that reach each kernel entry: a turned quad (quad), the same as a triangle list
// (triangle), a scaled and an unscaled rectangle (rect, aligned rows), a rectangle with four
// colours (split rectangle) and a strip of them (band).
std::vector<std::vector<SpriteVertex>> shapes(std::mt19937& rng, std::uint32_t tint) {
  std::uniform_real_distribution<float> pos(-8.0f, 56.0f), angle(0.0f, 6.2832f), size(3.0f, 18.0f);
  std::vector<std::vector<SpriteVertex>> out;
  float cx = pos(rng), cy = pos(rng), a = angle(rng), s = size(rng);
  float c = std::cos(a) * s, sn = std::sin(a) * s;
  float px[4] = {-1, -1, 1, 1}, py[4] = {-1, 1, -1, 1}, us[4] = {-0.1f, -0.1f, 1.1f, 1.1f}, vs[4] = {0, 1, 0, 1};
  std::vector<SpriteVertex> turned;
  for (int k = 0; k < 4; ++k) turned.push_back(sv(cx + px[k] * c - py[k] * sn, cy + px[k] * sn + py[k] * c, tint, us[k], vs[k]));
  out.push_back(turned);
  out.push_back({turned[0], turned[1], turned[2], turned[1], turned[2], turned[3]});
  float x = pos(rng), y = pos(rng), w = size(rng) * 1.7f, h = size(rng);
  out.push_back({sv(x, y, tint, 0, 0), sv(x, y + h, tint, 0, 1), sv(x + w, y, tint, 1, 0), sv(x + w, y + h, tint, 1, 1)});
  int ix = static_cast<int>(pos(rng)), iy = static_cast<int>(pos(rng)), iw = 1 + static_cast<int>(rng() % 40),
      ih = 1 + static_cast<int>(rng() % 24);
  float u1 = static_cast<float>(iw) / 40, v1 = static_cast<float>(ih) / 24;
  out.push_back({sv(ix - 0.5f, iy - 0.5f, tint, 0, 0), sv(ix - 0.5f, iy + ih - 0.5f, tint, 0, v1),
                 sv(ix + iw - 0.5f, iy - 0.5f, tint, u1, 0), sv(ix + iw - 0.5f, iy + ih - 0.5f, tint, u1, v1)});
  std::vector<SpriteVertex> band;
  float bx = pos(rng) - 20, by = pos(rng), bh = size(rng);
  for (int i = 0; i < 4; ++i, bx += size(rng))
    for (float yy : {by, by + bh}) band.push_back(sv(bx, yy, static_cast<std::uint32_t>(rng()), 0.3f, 0.6f));
  out.push_back({band[0], band[1], band[2], band[3]});
  out.push_back(band);
  return out;
}

void PrintTo(const Sampler& s, std::ostream* os) { *os << s.name; }

class EveryProgram : public ::testing::TestWithParam<Sampler> {};

TEST_P(EveryProgram, OnEveryKernelEntryMatchesTheScalarReference) {
  std::mt19937 rng(31);
  Targets t(61, 47, randomTexels(rng, 40 * 24), 40, 24);
  const std::uint32_t tintAlphas[] = {0xFF, 0xC0, 0x80, 0x02, 0x00};
  int n = 0, changed = 0;
  std::vector<std::uint32_t> before = t.f[0]->pixels();
  for (const Pipeline& p : everyPipeline()) {
    SCOPED_TRACE(describe(p));
    std::uint32_t tint = (static_cast<std::uint32_t>(rng()) & 0x00FFFFFF) | tintAlphas[n++ % 5] << 24;
    auto drawn = shapes(rng, tint);
    t.each([&](SoftFixture& f) {
      apply(f, p, GetParam());
      for (std::size_t k = 0; k < drawn.size(); ++k) {
        if (k == 1) f.draw(kTriangleList, drawn[k], 2, kFvfSprite);
        else f.strip(drawn[k]);
      }
    });
    const std::vector<std::uint32_t> ref = t.f[0]->pixels();
    changed += ref != before;
    before = ref;
    for (std::size_t i = 1; i < t.f.size(); ++i)
      ASSERT_EQ(t.f[i]->pixels(), ref) << "level " << static_cast<int>(t.levels[i]);
  }
  EXPECT_GT(changed, 150);  // of 240: the drawings reach the target (some pipelines leave it as it is)
}

INSTANTIATE_TEST_SUITE_P(SoftFastPath, EveryProgram, ::testing::ValuesIn(kSamplers),
                         [](const ::testing::TestParamInfo<Sampler>& i) { return std::string(i.param.name); });

// Particle-sized quads: sub-pixel to 16 pixels, one-pixel rows, zero area, turned through a whole
// circle, across every edge and corner of the target, with the state changing between draws
// (sprite, tinted, additive, fill, another texture) as a frame of particles does.
TEST(SoftFastPath, SmallQuadsMatchTheScalarReference) {
  std::mt19937 rng(3);
  constexpr int kW = 53, kH = 41;
  Targets t(kW, kH, randomTexels(rng, 40 * 24), 40, 24);
  std::vector<std::unique_ptr<Texture>> other;
  {
    std::vector<std::uint32_t> texels = randomTexels(rng, 16 * 16);
    for (auto& f : t.f) other.push_back(f->texture(16, 16, texels));
  }
  struct Size {
    float w, h;
  };
  const Size sizes[] = {{0, 0}, {0.3f, 0.4f}, {1, 1}, {5, 1}, {1, 6}, {2.5f, 3.5f}, {16, 16}, {16, 0}, {11, 7}};
  const float xs[] = {-7.5f, -0.2f, 0.5f, 20.3f, kW - 1.6f, kW + 0.3f};
  const float ys[] = {-6.5f, 0.4f, 15.7f, kH - 2.2f, kH + 0.1f};
  const std::uint32_t modes[][5] = {  // colour op, alpha op, src, dst, texture (0 first, 1 other)
      {kTopSelectArg1, kTopSelectArg1, kBlendSrcAlpha, kBlendInvSrcAlpha, 0},
      {kTopModulate, kTopModulate, kBlendSrcAlpha, kBlendInvSrcAlpha, 1},
      {kTopModulate, kTopModulate, kBlendSrcAlpha, kBlendOne, 0},
      {kTopSelectArg2, kTopSelectArg2, kBlendSrcAlpha, kBlendInvSrcAlpha, 0},
      {kTopSelectArg1, kTopModulate, kBlendSrcAlpha, kBlendInvSrcAlpha, 1}};
  int n = 0;
  for (const Size& s : sizes)
    for (float x : xs)
      for (float y : ys) {
        const std::uint32_t* m = modes[n % 5];
        float a = static_cast<float>(n * 37 % 360) * 3.14159265f / 180.0f, c = std::cos(a), sn = std::sin(a);
        std::uint32_t tint = static_cast<std::uint32_t>(rng()) | 0x40000000;
        const float px[4] = {0, 0, 1, 1}, py[4] = {0, 1, 0, 1};
        std::vector<SpriteVertex> v;
        for (int k = 0; k < 4; ++k) {
          float lx = (px[k] - 0.5f) * s.w, ly = (py[k] - 0.5f) * s.h;
          v.push_back(sv(x + lx * c - ly * sn, y + lx * sn + ly * c, tint, 0.25f + 0.5f * px[k], 0.1f + 0.6f * py[k]));
        }
        for (std::size_t i = 0; i < t.f.size(); ++i) {
          setSimd(t.levels[i]);
          SoftFixture& f = *t.f[i];
          f.mode(m[0], m[1], true, m[2], m[3]);
          f.dev->setTexture(0, m[4] ? other[i].get() : t.tex[i].get());
          f.strip(v);
        }
        setSimd(detectSimd());
        ++n;
      }
  const std::vector<std::uint32_t> ref = t.f[0]->pixels();
  int lit = 0;
  for (std::uint32_t p : ref) lit += p != 0;
  EXPECT_GT(lit, kW * kH / 8);
  for (std::size_t i = 1; i < t.f.size(); ++i)
    EXPECT_EQ(t.f[i]->pixels(), ref) << "level " << static_cast<int>(t.levels[i]);
}

}  // namespace programs

}  // namespace
}  // namespace grtest
