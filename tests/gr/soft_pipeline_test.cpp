// The combiner, specular, alpha test and blend of the software device, and the identity of
// every instruction level with the scalar reference.
#include <gtest/gtest.h>

#include <random>

#include "platform/gr/kernels.h"
#include "tests/gr/soft_fixture.h"

namespace grtest {
namespace {

// A one-texel texture gives the same value at any u and v, so the arithmetic alone decides the
// pixel. Green, for example, is 0x80 x 0x80 / 255 = 0x40 before the specular is added.
TEST(SoftPipeline, SpecularIsAddedAfterTheStagesSaturating) {
  SoftFixture f;
  f.stateDefaults();
  f.mode(kTopModulate, kTopModulate, false);
  auto tex = f.texture(1, 1, {0xFF808080});
  f.dev->setTexture(0, tex.get());
  std::uint32_t d = 0xFFFF8000, s = 0x00A01010;
  f.strip({sv(-0.5f, -0.5f, d, 0, 0, s), sv(-0.5f, 3.5f, d, 0, 1, s), sv(3.5f, -0.5f, d, 1, 0, s),
           sv(3.5f, 3.5f, d, 1, 1, s)});
  // texture x diffuse = 80 40 00, + specular A0 10 10 = FF(sat) 50 10.
  EXPECT_EQ(f.px(1, 1), 0xFF5010u);
  // The vertices still carry their specular colour, which must no longer reach the pixel. Blending
  // is off, so the second draw replaces the first.
  f.dev->setRenderState(kRsSpecularEnable, 0);
  f.strip({sv(-0.5f, -0.5f, d, 0, 0, s), sv(-0.5f, 3.5f, d, 0, 1, s), sv(3.5f, -0.5f, d, 1, 0, s),
           sv(3.5f, 3.5f, d, 1, 1, s)});
  EXPECT_EQ(f.px(1, 1), 0x804000u);
}

TEST(SoftPipeline, DiffuseAndSpecularAreGouraudInterpolated) {
  SoftFixture f;
  f.stateDefaults();
  f.mode(kTopSelectArg2, kTopSelectArg2, false);
  // Blue 0 to 255 over four pixels: centres at 1/8, 3/8, 5/8, 7/8 of the way.
  f.strip({sv(-0.5f, -0.5f, 0xFF000000), sv(-0.5f, 0.5f, 0xFF000000), sv(3.5f, -0.5f, 0xFF0000FF),
           sv(3.5f, 0.5f, 0xFF0000FF)});
  // 255 / 8 = 31.9, 3 * 255 / 8 = 95.6, 5 * 255 / 8 = 159.4 and 7 * 255 / 8 = 223.1, each rounded
  // to nearest.
  EXPECT_EQ(f.px(0, 0), 32u);
  EXPECT_EQ(f.px(1, 0), 96u);
  EXPECT_EQ(f.px(2, 0), 159u);
  EXPECT_EQ(f.px(3, 0), 223u);
  // The same ramp in the specular colour, added to a black diffuse.
  f.strip({sv(-0.5f, 1.5f, 0xFF000000, 0, 0, 0), sv(-0.5f, 2.5f, 0xFF000000, 0, 0, 0),
           sv(3.5f, 1.5f, 0xFF000000, 0, 0, 0x00FF0000), sv(3.5f, 2.5f, 0xFF000000, 0, 0, 0x00FF0000)});
  EXPECT_EQ(f.px(0, 2), 0x200000u);
  EXPECT_EQ(f.px(3, 2), 0xDF0000u);
}

// A green texture stays bound to stage 0, so a pixel equal to the diffuse shows that the disabled
// stage did not bring it into the colour.
TEST(SoftPipeline, DisabledFirstStageGivesTheDiffuseColour) {
  SoftFixture f;
  f.stateDefaults();
  f.mode(kTopDisable, kTopSelectArg1, false);
  auto tex = f.texture(1, 1, {0xFF00FF00});
  f.dev->setTexture(0, tex.get());
  f.dev->setTextureStageState(1, kTssColorOp, kTopAdd);  // ignored: stage 0 ends the pipeline
  f.rect(0, 0, 2, 2, 0xFF123456);
  EXPECT_EQ(f.px(1, 1), 0x123456u);
}

// Blending adds the full source whatever its alpha, so a black pixel can come only from the alpha
// test. Three pixels over three texels sample u = 1/6, 3/6 and 5/6, the texel centres, where the
// linear filter mixes nothing and alphas 0, 1 and 2 arrive intact.
TEST(SoftPipeline, AlphaTestDropsAlphaZeroAndOne) {
  SoftFixture f;
  f.stateDefaults();
  f.mode(kTopSelectArg1, kTopSelectArg1, true, kBlendOne, kBlendOne);
  auto tex = f.texture(3, 1, {0x00FFFFFF, 0x01FFFFFF, 0x02FFFFFF});
  f.dev->setTexture(0, tex.get());
  f.strip({sv(-0.5f, -0.5f, 0xFFFFFFFF, 0, 0), sv(-0.5f, 0.5f, 0xFFFFFFFF, 0, 1), sv(2.5f, -0.5f, 0xFFFFFFFF, 1, 0),
           sv(2.5f, 0.5f, 0xFFFFFFFF, 1, 1)});
  EXPECT_EQ(f.px(0, 0), 0u);
  EXPECT_EQ(f.px(1, 0), 0u);
  EXPECT_EQ(f.px(2, 0), 0xFFFFFFu);
}

TEST(SoftPipeline, BlendFactorPairs) {
  struct Case {
    std::uint32_t src, dst, color, expect;
  } cases[] = {
      {kBlendSrcAlpha, kBlendInvSrcAlpha, 0x80FF0000, 0xA02020},  // over a 0x404040 ground: 80+20, 20, 20
      {kBlendSrcAlpha, kBlendOne, 0x80FF0000, 0xC04040},
      {kBlendOne, kBlendOne, 0x80FF2000, 0xFF6040},
  };
  // Row 1: alpha 0x80 scales red 255 to 128 and the ground's 64 to 64 * 127 / 255 = 32, so red is
  // 160 = 0xA0. Row 2 keeps the ground whole: 128 + 64 = 0xC0. Row 3 saturates red and adds 0x20 +
  // 0x40 = 0x60 in green.
  for (const Case& c : cases) {
    SoftFixture f;
    f.stateDefaults();
    f.dev->clear(0, nullptr, kClearTarget, 0x00404040, 1.0f, 0);  // the target's alpha is never read
    f.mode(kTopSelectArg2, kTopSelectArg2, true, c.src, c.dst);
    f.rect(0, 0, 4, 4, c.color);
    EXPECT_EQ(f.px(1, 1), c.expect) << std::hex << c.color;
  }
}

// The alpha shows only through blending over black: 0xFF x 0x80 / 255 = 0x80 and 0x80 x 0x80 / 255
// = 0x40. Alpha 255 would leave FF 80 00.
TEST(SoftPipeline, UnboundStageReadsWhiteAndDisabledAlphaPassesDiffuse) {
  SoftFixture f;
  f.stateDefaults();
  f.mode(kTopModulate, kTopDisable, true);
  f.dev->setTexture(0, nullptr);
  f.rect(0, 0, 4, 4, 0x80FF8000);  // white x diffuse, alpha 0x80 from the diffuse
  EXPECT_EQ(f.px(1, 1), 0x804000u);
}

TEST(SoftPipeline, SecondStageAddsAWrappedTexture) {
  SoftFixture f;
  f.stateDefaults();
  f.mode(kTopSelectArg2, kTopSelectArg2, false);
  f.dev->setTextureStageState(1, kTssColorOp, kTopAdd);
  // Current is the result of stage 0, here the plain diffuse 0x101010, to which the texel is
  // added.
  f.dev->setTextureStageState(1, kTssColorArg2, kTaCurrent);
  auto caustic = f.texture(2, 1, {0xFF000010, 0xFF000020});
  f.dev->setTexture(1, caustic.get());
  std::uint32_t d = 0xFF101010;
  // u2 runs from 1 to 3: wraps twice over the two texels.
  std::vector<DualVertex> v = {{-0.5f, -0.5f, 0.5f, 0.5f, d, 0, 0, 0, 1, 0}, {-0.5f, 0.5f, 0.5f, 0.5f, d, 0, 0, 0, 1, 1},
                               {3.5f, -0.5f, 0.5f, 0.5f, d, 0, 0, 0, 3, 0}, {3.5f, 0.5f, 0.5f, 0.5f, d, 0, 0, 0, 3, 1}};
  f.draw(kTriangleStrip, v, 2, kFvfDual);
  // u2 at the pixel centres is 1.25, 1.75, 2.25 and 2.75. Wrapping keeps the fraction, .25 or .75,
  // which is the centre of texel 0 or 1, so blue alternates between 0x10 + 0x10 and 0x10 + 0x20.
  EXPECT_EQ(f.px(0, 0), 0x101020u);
  EXPECT_EQ(f.px(1, 0), 0x101030u);
  EXPECT_EQ(f.px(2, 0), 0x101020u);
  EXPECT_EQ(f.px(3, 0), 0x101030u);
}

// Red saturates, 0xC0 + 0x60 = 0x120 to 0xFF, while green and blue add up to 0xE0 and 0xA0. Alpha
// is FF x FF, so blending leaves the colour as it is.
TEST(SoftPipeline, StageZeroAddHighlights) {
  SoftFixture f;
  f.stateDefaults();
  f.mode(kTopAdd, kTopModulate, true);
  auto tex = f.texture(1, 1, {0xFFC08040});
  f.dev->setTexture(0, tex.get());
  f.strip({sv(-0.5f, -0.5f, 0xFF606060, 0, 0), sv(-0.5f, 1.5f, 0xFF606060, 0, 1), sv(1.5f, -0.5f, 0xFF606060, 1, 0),
           sv(1.5f, 1.5f, 0xFF606060, 1, 1)});
  EXPECT_EQ(f.px(0, 0), 0xFFE0A0u);
}

// A scene touching every path: tinted, rotated, scaled, mirrored, gouraud, specular, both stages,
// untextured fans, point-sampled and non-power-of-two textures, partial spans.
std::vector<std::uint32_t> renderScene(SimdLevel level) {
  // setSimd takes no device, so the level reaches beyond this scene. It has to be set before the
  // drawing, and the detected level is put back before the return.
  setSimd(level);
  SoftFixture f(97, 61);
  f.stateDefaults();
  // A fixed seed and the same sequence of calls give identical textures and vertices on each run,
  // so two frames can differ only through the level.
  std::mt19937 rng(1234);
  std::vector<std::uint32_t> texels(37 * 23);
  for (auto& t : texels) t = rng();
  for (int i = 0; i < 40; ++i) texels[rng() % texels.size()] |= 0xFF000000;
  auto tex = f.texture(37, 23, texels);
  std::vector<std::uint32_t> opaque(16 * 16);
  for (auto& t : opaque) t = rng() | 0xFF000000;
  auto tex2 = f.texture(16, 16, opaque, kFmtX8R8G8B8);
  std::uniform_real_distribution<float> pos(-20.0f, 110.0f), uv(-0.5f, 1.5f);
  const std::uint32_t ops[] = {kTopSelectArg1, kTopSelectArg2, kTopModulate, kTopAdd};
  const std::uint32_t aops[] = {kTopDisable, kTopSelectArg1, kTopSelectArg2, kTopModulate};
  for (int i = 0; i < 120; ++i) {
    // The colour op changes with each draw and the alpha op with every fourth, so 16 draws go
    // through all 16 pairs.
    f.mode(ops[i % 4], aops[(i / 4) % 4], i % 3 != 0, i % 5 == 0 ? kBlendOne : kBlendSrcAlpha,
           i % 7 == 0 ? kBlendOne : kBlendInvSrcAlpha);
    f.dev->setTexture(0, i % 6 == 5 ? nullptr : (i % 2 || i % 8 == 4 ? tex.get() : tex2.get()));
    f.dev->setTextureStageState(0, kTssMagFilter, i % 9 == 0 ? kFilterPoint : kFilterLinear);
    f.dev->setTextureStageState(0, kTssMinFilter, i % 9 == 0 ? kFilterPoint : kFilterLinear);
    f.dev->setTextureStageState(1, kTssColorOp, i % 4 == 1 ? kTopAdd : kTopDisable);
    f.dev->setTexture(1, i % 8 == 1 ? tex.get() : tex2.get());
    f.dev->setRenderState(kRsSpecularEnable, i % 3 != 1);
    std::vector<DualVertex> v(4);
    for (auto& x : v)
      x = {pos(rng), pos(rng), 0.5f, 0.5f, static_cast<std::uint32_t>(rng()), static_cast<std::uint32_t>(rng()) & 0x3F3F3F3F,
           uv(rng), uv(rng), uv(rng) * 3, uv(rng) * 3};
    if (i % 4 == 0) {  // axis-aligned, unscaled and flat: the span fast paths
      float x0 = std::floor(pos(rng)) - 0.5f, y0 = std::floor(pos(rng)) - 0.5f;
      // One pixel steps u by 1/37 and v by 1/23, which is one texel of the 37 x 23 texture. That
      // texture is bound when i % 8 is 4, for example at i = 4 or 12.
      float u0 = static_cast<float>(rng() % 20) / 37, t0 = static_cast<float>(rng() % 10) / 23;
      std::uint32_t d = i % 16 == 4 ? 0xFFFFFFFF : static_cast<std::uint32_t>(rng());
      v[0] = {x0, y0, 0.5f, 0.5f, d, 0, u0, t0, 0, 0};
      v[1] = {x0, y0 + 13, 0.5f, 0.5f, d, 0, u0, t0 + 13.0f / 23, 0, 1};
      v[2] = {x0 + 17, y0, 0.5f, 0.5f, d, 0, u0 + 17.0f / 37, t0, 1, 0};
      v[3] = {x0 + 17, y0 + 13, 0.5f, 0.5f, d, 0, u0 + 17.0f / 37, t0 + 13.0f / 23, 1, 1};
      if (i % 12 == 8)  // Gouraud: a plane per triangle
        for (auto& x : v) x.diffuse = static_cast<std::uint32_t>(rng());
    }
    f.draw(i % 10 == 3 ? kTriangleFan : kTriangleStrip, v, 2, kFvfDual);
  }
  setSimd(detectSimd());
  return f.pixels();
}

TEST(SoftPipeline, EveryInstructionLevelMatchesTheScalarReference) {
  std::vector<std::uint32_t> ref = renderScene(SimdLevel::kScalar);
  int lit = 0;
  for (std::uint32_t p : ref) lit += p != 0;
  // More than half of the 5917 pixels must be lit, or equal frames would prove little.
  EXPECT_GT(lit, 97 * 61 / 2);
  for (SimdLevel level : {SimdLevel::kSse2, SimdLevel::kAvx2, SimdLevel::kAvx512}) {
    // A level above the detected one is skipped, since this machine could not run its
    // instructions.
    if (level > detectSimd()) continue;
    EXPECT_EQ(renderScene(level), ref) << "level " << static_cast<int>(level);
  }
}

}  // namespace
}  // namespace grtest
