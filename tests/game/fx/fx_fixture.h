#pragma once
// Effect tests: particle files and ini files written into a temporary folder, a scripted 15-bit
// generator that counts its draws, and the graphics layer on the recording fake (or the
// software device for pixels) so that effects can load and draw.
#include <string>
#include <vector>

#include "game/core/util/random_lcg.h"
#include "game/fx/particles/particle_params.h"
#include "tests/sprites/sprite_fixture.h"

namespace fxtest {

// The number of draws that took a generator from seed to its state now (-1 beyond 10000).
int DrawsSince(u32 seed, const cRandomLcg& generator);
// The first n values of a generator seeded with seed.
std::vector<i32> ValuesOf(u32 seed, int n);

// An endless emitter of long-lived, still, opaque white particles.
cParticleParams StillParticles(i32 rate, f32 systemLifeTime = -1.0f);

class FxTest : public sprtest::SpriteTest {
protected:
  void SetUp() override;
  void TearDown() override;
  // A 128-byte parameter file below the folder; its path.
  std::string Particles(const std::string& name, const cParticleParams& params);
  // An ini file below the folder; its path.
  std::string Ini(const std::string& name, const std::string& text);
  // A 32 x 32 opaque white picture; its path.
  std::string WhiteSprite(const std::string& name, int w = 32, int h = 32);
};

// The same on the software device with a frame open.
class FxSoftTest : public FxTest {
protected:
  void SetUp() override;
  // Pixels in the rectangle whose colour is not black.
  int Lit(int x0, int y0, int x1, int y1) { return countPixels(x0, y0, x1, y1); }
};

}  // namespace fxtest
