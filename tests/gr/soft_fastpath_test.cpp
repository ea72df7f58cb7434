// The rasteriser's fast paths give the pixels of the scalar reference: rotated and scaled tinted
// sprites (pair sampling) and fog-like Gouraud strips (strip bands), at every instruction level.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/gr/kernels.h"
#include "tests/gr/soft_fixture.h"

namespace grtest {
namespace {

using Scene = void (*)(SoftFixture& f, std::mt19937& rng);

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
  EXPECT_EQ(render(SimdLevel::kSse2, scene, w, h), ref);
  if (detectSimd() == SimdLevel::kAvx2) {
    EXPECT_EQ(render(SimdLevel::kAvx2, scene, w, h), ref);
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
  for (SimdLevel level : {SimdLevel::kSse2, detectSimd()}) {
    auto strips = render(level, [](SoftFixture& f, std::mt19937& rng) { fogBands(f, rng, false); }, 113, 103);
    auto lists = render(level, [](SoftFixture& f, std::mt19937& rng) { fogBands(f, rng, true); }, 113, 103);
    EXPECT_EQ(strips, lists);
  }
}

}  // namespace
}  // namespace grtest
