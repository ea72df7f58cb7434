/*
 * Steps a particle emitter by fixed times and reads back its live count, fractional remainder, age
 * and particle fields. The tests start from parameters under which particles stay put and outlive
 * the run, then change the ones under study. A new emitter is stopped, so Restart has to come
 * before the Update that is to emit; a MoveTo between the two gives the emission a path. The
 * random draws come from the shared RandomMT, which the test of exact values seeds just before
 * emitting.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

#include "game/fx/particles/particle_emitter.h"
#include "game/fx/particles/random_mt.h"

namespace {

constexpr f32 kPi = 3.14159265358979f;

// Particles that live long and do not move unless a test says otherwise.
cParticleParams StillParams(i32 rate, f32 systemLifeTime = -1.0f) {
  cParticleParams p;
  p.emissionRate = rate;
  p.systemLifeTime = systemLifeTime;
  p.lifeTimeMin = p.lifeTimeMax = 100.0f;
  p.sizeBirth = p.sizeDeath = 1.0f;
  p.colourBirthAlpha = p.colourDeathAlpha = 1.0f;
  return p;
}

std::unique_ptr<cParticleEmitter> Make(const cParticleParams& p) {
  return std::unique_ptr<cParticleEmitter>(cParticleEmitter::Create(p, nullptr));
}

TEST(ParticleEmitter, EmissionCarriesItsRemainder) {
  struct Case {
    i32 rate;
    i32 live[4];
    f32 remainder[4];
  };
  // Rate 10 over 0.025 s owes 0.25 a step, so the first particle comes on step four. Rate 100 owes
  // 2.5: two are made and 0.5 is kept, then 0.5 + 2.5 gives three more, five in all.
  const Case cases[] = {
      {10, {0, 0, 0, 1}, {0.25f, 0.5f, 0.75f, 0.0f}},
      {100, {2, 5, 7, 10}, {0.5f, 0.0f, 0.5f, 0.0f}},
      {0, {0, 0, 0, 0}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    auto e = Make(StillParams(c.rate));
    e->Restart(0, 0);
    for (int step = 0; step < 4; ++step) {
      EXPECT_FALSE(e->Update(0.025f));
      EXPECT_EQ(e->LiveCount(), c.live[step]) << "rate " << c.rate << " step " << step;
      EXPECT_FLOAT_EQ(e->Remainder(), c.remainder[step]) << "rate " << c.rate << " step " << step;
    }
  }
}

TEST(ParticleEmitter, AFullArrayOwesNothingLater) {
  // 40000 a second owes 1000 in a 0.025 s step, which fills the array. The 0.03 s life outlasts
  // one further step (age 0.025) but not two (age 0.05).
  cParticleParams p = StillParams(40000);
  p.lifeTimeMin = p.lifeTimeMax = 0.03f;
  auto e = Make(p);
  e->Restart(0, 0);
  e->Update(0.025f);
  ASSERT_EQ(e->LiveCount(), kMaxParticles);
  e->Params().emissionRate = 100;
  e->Update(0.025f);  // 2.5 owed, none fits
  EXPECT_EQ(e->LiveCount(), kMaxParticles);
  EXPECT_FLOAT_EQ(e->Remainder(), 0.5f);
  e->Update(0.025f);  // every particle dies; only this step's 2.5 + 0.5 are emitted
  EXPECT_EQ(e->LiveCount(), 3);
  EXPECT_FLOAT_EQ(e->Remainder(), 0.0f);
}

TEST(ParticleEmitter, AFiniteRunStopsWithoutMovingInItsLastStep) {
  // Four a second makes one particle per 0.25 s step, and four such steps reach the 1 s run
  // exactly, as 0.25 has no rounding error.
  cParticleParams p = StillParams(4, 1.0f);
  p.speedMin = p.speedMax = 8.0f;
  auto e = Make(p);
  e->Restart(0, 0);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(e->Update(0.25f)) << i;
  ASSERT_EQ(e->LiveCount(), 3);
  const cParticle before = e->ParticleAt(0);
  // The step that reaches the end stops the emitter and leaves the particles alone: no fourth one,
  // no motion, no ageing. The next call moves the three again although it also returns true.
  EXPECT_TRUE(e->Update(0.25f));
  EXPECT_EQ(e->Age(), kEmitterStopped);
  EXPECT_EQ(e->ParticleAt(0).x, before.x);
  EXPECT_EQ(e->ParticleAt(0).y, before.y);
  EXPECT_EQ(e->ParticleAt(0).age, before.age);
  EXPECT_EQ(e->LiveCount(), 3);
  EXPECT_TRUE(e->Update(0.25f));
  EXPECT_NE(e->ParticleAt(0).y, before.y);
  EXPECT_EQ(e->ParticleAt(0).age, before.age + 0.25f);
  EXPECT_EQ(e->LiveCount(), 3);
}

TEST(ParticleEmitter, RestartChoosesEndlessOrFinite) {
  struct Case {
    f32 lifeTime;
    f32 age;
    bool firstUpdate;
  };
  // A negative life time makes the run endless, zero ends it on the first update, and 2 s counts
  // up from age 0.
  const Case cases[] = {{-1.0f, kEmitterEndless, false}, {0.0f, 0.0f, true}, {2.0f, 0.0f, false}};
  for (const Case& c : cases) {
    auto e = Make(StillParams(10, c.lifeTime));
    EXPECT_TRUE(e->Update(0.025f)) << "a new emitter is stopped";
    e->Restart(5, 5);
    EXPECT_EQ(e->Age(), c.age);
    EXPECT_EQ(e->Update(0.025f), c.firstUpdate) << c.lifeTime;
  }
  auto endless = Make(StillParams(10, -1.0f));
  endless->Restart(0, 0);
  for (int i = 0; i < 400; ++i) ASSERT_FALSE(endless->Update(0.025f));
}

TEST(ParticleEmitter, TheKillBoxKeepsParticlesOnItsEdges) {
  struct Case {
    f32 x, y;
    bool stays;
  };
  const Case cases[] = {{-1000.0f, 0, true},    {-1000.01f, 0, false}, {1000.0f, 0, true}, {1000.01f, 0, false},
                        {0, -1000.0f, true},    {0, -1000.01f, false}, {0, 1000.0f, true}, {0, 1000.01f, false}};
  for (const Case& c : cases) {
    auto e = Make(StillParams(40));
    e->Restart(0, 0);
    e->Update(0.025f);
    ASSERT_EQ(e->LiveCount(), 1);
    // Stopping without clearing keeps the particle but emits no second one, so the count depends
    // on the box alone.
    e->Stop(false);
    e->ParticleAt(0).x = c.x;
    e->ParticleAt(0).y = c.y;
    e->Update(0.025f);
    EXPECT_EQ(e->LiveCount(), c.stays ? 1 : 0) << c.x << ", " << c.y;
  }
}

TEST(ParticleEmitter, ADeadParticleIsReplacedByTheLastLiveOne) {
  auto e = Make(StillParams(120));
  e->Restart(0, 0);
  e->Update(0.025f);
  ASSERT_EQ(e->LiveCount(), 3);
  e->Stop(false);
  // Age 200 is past the 100 s life, so both die in the next update. The survivor from index 2 ends
  // in slot 0, which means an index does not identify a particle across updates.
  e->ParticleAt(0).age = 200.0f;
  e->ParticleAt(1).age = 200.0f;
  const f32 lastX = e->ParticleAt(2).x;
  e->Update(0.025f);
  ASSERT_EQ(e->LiveCount(), 1);
  EXPECT_EQ(e->ParticleAt(0).x, lastX);
}

TEST(ParticleEmitter, TheRelativeFlagAddsTheAngleSeenFromTheCorner) {
  struct Case {
    u8 relative;
    f32 prevX, prevY, x, y;
    f32 vx, vy;  // unit direction of the velocity
  };
  // The emission angle starts at minus pi/2, which is up as y grows downwards. Perpendicular
  // origins add 0 + pi/2 + pi/2 and so give pi/2, straight down; opposite ones add pi + pi/2 and
  // give pi, to the left.
  const Case cases[] = {
      {0, 0, 0, 0, 0, 0, -1},        // up
      {1, 0, 0, 0, 0, 0, 1},         // both at the corner: + pi
      {1, 100, 0, 0, 100, 0, 1},     // perpendicular: arccos 0 + pi/2
      {1, 100, 0, 100, 0.001f, 1, 0}, // same direction: arccos 1 + pi/2
      {1, 100, 0, -100, 0, -1, 0},   // opposite: arccos -1 + pi/2
  };
  for (const Case& c : cases) {
    cParticleParams p = StillParams(40);
    p.speedMin = p.speedMax = 10.0f;
    p.relative = c.relative;
    auto e = Make(p);
    // Restart puts both the previous and the current origin here; MoveTo then changes the current
    // one alone, which leaves two directions to compare.
    e->Restart(c.prevX, c.prevY);
    e->MoveTo(c.x, c.y);
    e->Update(0.025f);
    ASSERT_EQ(e->LiveCount(), 1);
    EXPECT_NEAR(e->ParticleAt(0).velocityX, 10.0f * c.vx, 1e-3f) << int(c.relative) << " " << c.x;
    EXPECT_NEAR(e->ParticleAt(0).velocityY, 10.0f * c.vy, 1e-3f) << int(c.relative) << " " << c.x;
  }
}

TEST(ParticleEmitter, AStoppedEmitterLeavesNoTrail) {
  auto e = Make(StillParams(4000));
  // While stopped, a move takes the previous origin along, so a later start has no stretch to
  // fill.
  e->MoveTo(100, 100);
  EXPECT_EQ(e->PreviousOriginX(), 100.0f);
  e->Restart(500, 300);
  EXPECT_EQ(e->PreviousOriginX(), 500.0f);
  EXPECT_EQ(e->PreviousOriginY(), 300.0f);
  e->Update(0.025f);
  ASSERT_EQ(e->LiveCount(), 100);
  for (i32 i = 0; i < e->LiveCount(); ++i) {
    ASSERT_NEAR(e->ParticleAt(i).x, 500.0f, 2.0f);
    ASSERT_NEAR(e->ParticleAt(i).y, 300.0f, 2.0f);
  }
  // A running emitter spreads the next particles along its move.
  e->MoveTo(600, 300);
  e->Update(0.025f);
  f32 far = 0;
  // No particle has died, so the first hundred keep their slots and the new ones begin at index
  // 100.
  for (i32 i = 100; i < e->LiveCount(); ++i) far = std::max(far, e->ParticleAt(i).x);
  EXPECT_GT(far, 580.0f);
}

TEST(ParticleEmitter, StopEndsEmissionAndMayClear) {
  auto e = Make(StillParams(400));
  e->Restart(0, 0);
  e->Update(0.025f);
  ASSERT_EQ(e->LiveCount(), 10);
  e->Stop(false);
  EXPECT_TRUE(e->Update(0.025f));
  EXPECT_EQ(e->LiveCount(), 10);
  e->Stop(true);
  EXPECT_EQ(e->LiveCount(), 0);
}

// The fifteen draws of one particle, in order, from a reference generator on the same seed.
TEST(ParticleEmitter, EachParticleTakesFifteenDrawsInOrder) {
  cParticleParams p;
  p.emissionRate = 40;
  p.systemLifeTime = -1;
  p.lifeTimeMin = 1.0f;
  p.lifeTimeMax = 3.0f;
  p.direction = 1.0f;
  p.spread = 0.5f;
  p.speedMin = 10;
  p.speedMax = 30;
  p.gravityMin = -4;
  p.gravityMax = 4;
  p.radialMin = 1;
  p.radialMax = 2;
  p.tangentialMin = -3;
  p.tangentialMax = -1;
  p.sizeBirth = 1;
  p.sizeDeath = 3;
  p.sizeVariation = 0.5f;
  p.spinBirth = 2;
  p.spinDeath = 6;
  p.spinVariation = 0.25f;
  p.colourBirthRed = 1;
  p.colourBirthGreen = 0.5f;
  p.colourBirthBlue = 0;
  p.colourBirthAlpha = 1;
  p.colourDeathRed = 0;
  p.colourDeathGreen = 1;
  p.colourDeathBlue = 1;
  p.colourDeathAlpha = 0;
  p.colourVariation = 0.8f;
  p.alphaVariation = 0.4f;
  auto e = Make(p);
  e->Restart(10, 20);
  e->MoveTo(30, 60);
  // Both generators are seeded after Restart and MoveTo, immediately before the update, so they
  // stand at the same draw when the particle is made.
  RandomMT::SeedByValue(99u);
  std::mt19937 ref(99u);
  auto r = [&] { return f32(ref() >> 8) / 16777216.0f; };
  e->Update(0.025f);
  ASSERT_EQ(e->LiveCount(), 1);
  const cParticle& q = e->ParticleAt(0);
  const f32 life = 1.0f + r() * 2.0f;
  const f32 f = r();
  // Draws whose order matters sit in separate declarators, since C++ does not fix which of two
  // calls in one sum runs first.
  const f32 jx = r() * 4 - 2, jy = r() * 4 - 2;
  const f32 angle = 1.0f - kPi / 2 + r() * 0.5f - 0.25f;
  const f32 speed = 10 + r() * 20;
  EXPECT_FLOAT_EQ(q.lifeTime, life);
  // One fraction f places the particle on the line from the old origin (10, 20) to the new (30,
  // 60); the jitter is then separate for each axis.
  EXPECT_FLOAT_EQ(q.x, 10 + f * 20 + jx);
  EXPECT_FLOAT_EQ(q.y, 20 + f * 40 + jy);
  EXPECT_FLOAT_EQ(q.velocityX, std::cos(angle) * speed);
  EXPECT_FLOAT_EQ(q.velocityY, std::sin(angle) * speed);
  EXPECT_FLOAT_EQ(q.gravity, -4 + r() * 8);
  EXPECT_FLOAT_EQ(q.radial, 1 + r());
  EXPECT_FLOAT_EQ(q.tangential, -3 + r() * 2);
  const f32 size = 1 + r() * 2 * 0.5f;
  EXPECT_FLOAT_EQ(q.size, size);
  // The rate carries the size from its varied birth value to the death value just as the life
  // ends, so it has to use the drawn size and the drawn life.
  EXPECT_FLOAT_EQ(q.sizeChange, (3 - size) / life);
  const f32 spin = 2 + r() * 4 * 0.25f;
  EXPECT_FLOAT_EQ(q.spin, spin);
  EXPECT_FLOAT_EQ(q.spinChange, (6 - spin) / life);
  const f32 red = 1 + r() * -1 * 0.8f, green = 0.5f + r() * 0.5f * 0.8f, blue = r() * 0.8f;
  const f32 alpha = 1 + r() * -1 * 0.4f;
  EXPECT_FLOAT_EQ(q.red, red);
  EXPECT_FLOAT_EQ(q.green, green);
  EXPECT_FLOAT_EQ(q.blue, blue);
  EXPECT_FLOAT_EQ(q.alpha, alpha);
  EXPECT_FLOAT_EQ(q.alphaChange, -alpha / life);
  EXPECT_EQ(q.age, 0.0f);
  EXPECT_EQ(RandomMT::Next(), ref()) << "exactly fifteen draws";
}

TEST(ParticleEmitter, ParticlesMoveByTheirAccelerations) {
  auto e = Make(StillParams(40));
  e->Restart(0, 0);
  e->Update(0.025f);
  e->Stop(false);
  cParticle& q = e->ParticleAt(0);
  q.x = 30;
  q.y = 40;  // 50 from the origin: n = (0.6, 0.8), t = (-0.8, 0.6)
  q.velocityX = q.velocityY = 0;
  q.radial = 10;
  q.tangential = 5;
  q.gravity = 2;
  q.spin = 1;
  q.spinChange = 4;
  q.size = 1;
  q.sizeChange = -2;
  q.red = 0.5f;
  q.redChange = 1;
  const f32 dt = 0.5f;
  e->Update(dt);
  // With these numbers vx = (6 - 4) * 0.5 = 1 and vy = (8 + 3) * 0.5 + 1 = 6.5. The position then
  // moves by the new velocity, to (30.5, 43.25), not by the old zero one.
  const f32 vx = (10 * 0.6f + 5 * -0.8f) * dt, vy = (10 * 0.8f + 5 * 0.6f) * dt + 2 * dt;
  const cParticle& m = e->ParticleAt(0);
  EXPECT_FLOAT_EQ(m.velocityX, vx);
  EXPECT_FLOAT_EQ(m.velocityY, vy);
  EXPECT_FLOAT_EQ(m.x, 30 + vx * dt);
  EXPECT_FLOAT_EQ(m.y, 40 + vy * dt);
  EXPECT_FLOAT_EQ(m.spin, 3);
  EXPECT_FLOAT_EQ(m.size, 0);
  EXPECT_FLOAT_EQ(m.red, 1);
}

TEST(ParticleEmitter, ACopyIsFlatAndIndependent) {
  auto e = Make(StillParams(400));
  e->Restart(7, 8);
  e->Update(0.025f);
  std::unique_ptr<cParticleEmitter> copy(cParticleEmitter::CopyConstruct(*e));
  ASSERT_EQ(copy->LiveCount(), 10);
  EXPECT_EQ(copy->ParticleAt(9).x, e->ParticleAt(9).x);
  EXPECT_EQ(copy->Age(), e->Age());
  copy->Stop(true);
  EXPECT_EQ(e->LiveCount(), 10);
}

}  // namespace
