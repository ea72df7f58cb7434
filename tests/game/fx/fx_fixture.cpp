/*
 * Builds the inputs of the effect tests, namely particle files, ini files and white pictures, and
 * replays seeded generators so that a test can predict draws. The set-up and tear-down fix the
 * shared random seed and empty the ini cache around a test.
 */
#include "tests/game/fx/fx_fixture.h"

#include "engine/sys/ini.h"
#include "game/fx/particles/random_mt.h"

namespace fxtest {

int DrawsSince(u32 seed, const cRandomLcg& generator) {
  cRandomLcg probe(seed);
  for (int n = 0; n <= 10000; ++n) {
    // Compares states rather than values, as different states can give the same 15-bit value; an
    // unused generator gives 0.
    if (probe.State() == generator.State()) return n;
    probe.Next();
  }
  return -1;
}

std::vector<i32> ValuesOf(u32 seed, int n) {
  cRandomLcg g(seed);
  std::vector<i32> out;
  for (int i = 0; i < n; ++i) out.push_back(g.Next());
  return out;
}

cParticleParams StillParticles(i32 rate, f32 systemLifeTime) {
  cParticleParams p;
  p.emissionRate = rate;
  p.systemLifeTime = systemLifeTime;
  // 100 s is far beyond the tests' runs, so a particle does not die of age there.
  p.lifeTimeMin = p.lifeTimeMax = 100.0f;
  p.sizeBirth = p.sizeDeath = 1.0f;
  p.colourBirthRed = p.colourBirthGreen = p.colourBirthBlue = p.colourBirthAlpha = 1.0f;
  p.colourDeathRed = p.colourDeathGreen = p.colourDeathBlue = p.colourDeathAlpha = 1.0f;
  return p;
}

void FxTest::SetUp() {
  sprtest::SpriteTest::SetUp();
  RandomMT::SeedByValue(1234u);
}

void FxTest::TearDown() {
  iniFreeAll();
  sprtest::SpriteTest::TearDown();
}

std::string FxTest::Particles(const std::string& name, const cParticleParams& params) {
  u8 bytes[kParticleFileSize];
  EncodeParticleParams(params, bytes);
  return dir.write(name, std::string(reinterpret_cast<const char*>(bytes), sizeof bytes));
}

std::string FxTest::Ini(const std::string& name, const std::string& text) { return dir.write(name, text); }

std::string FxTest::WhiteSprite(const std::string& name, int w, int h) {
  return tga32(name, w, h, [](int, int) { return 0xFFFFFFFFu; });
}

void FxSoftTest::SetUp() {
  // FxTest::SetUp is not called here, so the seed is set again below; the flag goes up before
  // install().
  software = true;
  install();
  ASSERT_EQ(init(), 0);
  grBeginFrame();
  RandomMT::SeedByValue(1234u);
}

}  // namespace fxtest
