/*
 * Loads effects from an ini section and a particle file, then checks placement, the end of a run,
 * timed parameter changes and copying, and the variants that jump about a box, snow, or grow a
 * picture. Start places and restarts an effect's emitter, Update advances it in 25 ms steps, and
 * Stop ends it. The particle tests read the emitter back, while the growing picture is checked by
 * counting lit pixels.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/fx/effects/simple_effect.h"
#include "game/fx/effects/spread_effect.h"
#include "game/fx/effects/sprite_instance.h"
#include "game/fx/effects/wave_effect.h"
#include "game/fx/particles/particle_emitter.h"
#include "tests/game/fx/fx_fixture.h"

namespace fxtest {
namespace {

using FxManager::cSimpleEffect;
using FxManager::cSnow;
using FxManager::cSpreadEffect;
using FxManager::cWaveEffect;

class SimpleEffect : public FxTest {
protected:
  // A section "e" with the given keys, and the effect loaded from it.
  template <class T = cSimpleEffect>
  std::unique_ptr<T> Load(const std::string& keys) {
    auto e = std::make_unique<T>();
    // A new file each time: the ini layer caches files by name.
    e->Load(Ini("effects" + std::to_string(files_++) + ".ini", "[e]\n" + keys).c_str(), "e");
    return e;
  }
  int files_ = 0;
  std::string Path(const cParticleParams& p) { return "path=" + Particles("p.prt", p) + "\n"; }
};

TEST_F(SimpleEffect, LoadSetsTheImageTheModeAndThePlace) {
  const std::string actor = WhiteSprite("actor.tga", 20, 10);
  struct Case {
    std::string keys;
    u32 mode;
    f32 rect[4], pivot[2];
  };
  // Without an actor the source is 32 x 32 at actorSpriteX, actorSpriteY; with one it is the whole
  // picture, and a negative actorSpriteX leaves it so. The pivot is half the source size, 20 x 10
  // giving (10, 5). A picture that fails to load gives zeros, but the sprite instance still
  // exists.
  const Case cases[] = {
      {"actorSpriteX=64\nactorSpriteY=32\n", 0x1F010404, {64, 32, 32, 32}, {16, 16}},
      {"blendModeAlpha=1\n", 0x1E010404, {0, 0, 32, 32}, {16, 16}},
      {"actor=" + actor + "\n", 0x1F010404, {0, 0, 20, 10}, {10, 5}},
      {"actor=" + actor + "\nactorSpriteX=-4\n", 0x1F010404, {0, 0, 20, 10}, {10, 5}},
      {"actor=" + dir.file("none.tga") + "\n", 0x1F010404, {0, 0, 0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    auto e = Load(Path(StillParticles(10)) + c.keys + "x=12\ny=34\n");
    const cSpriteInstance* s = e->SpriteInstance();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->renderMode, c.mode) << c.keys;
    EXPECT_EQ(s->SourceX(), c.rect[0]) << c.keys;
    EXPECT_EQ(s->SourceY(), c.rect[1]) << c.keys;
    EXPECT_EQ(s->SourceWidth(), c.rect[2]) << c.keys;
    EXPECT_EQ(s->SourceHeight(), c.rect[3]) << c.keys;
    EXPECT_EQ(s->pivotX, c.pivot[0]) << c.keys;
    EXPECT_EQ(s->pivotY, c.pivot[1]) << c.keys;
    EXPECT_EQ(e->X(), 12.0f);
    EXPECT_EQ(e->Emitter()->OriginY(), 34.0f);
    EXPECT_EQ(e->Emitter()->Sprite(), s);
    EXPECT_EQ(e->Emitter()->Age(), kEmitterStopped);
  }
}

TEST_F(SimpleEffect, LifeTimeAboveZeroReplacesTheFilesAndAMissingFileNeverEmits) {
  EXPECT_EQ(Load(Path(StillParticles(10, 3.0f)) + "lifeTime=1.5\n")->GetLifeTime(), 1.5f);
  EXPECT_EQ(Load(Path(StillParticles(10, 3.0f)) + "lifeTime=-2\n")->GetLifeTime(), 3.0f);
  auto missing = Load("path=" + dir.file("none.prt") + "\n");
  // No parameter file was read, so the rate is 0 and a second of updates after Start adds nothing.
  missing->Start(10, 10);
  for (int i = 0; i < 40; ++i) missing->Update(0.025f);
  EXPECT_FALSE(missing->HasParticles());
  EXPECT_EQ(missing->GetEmissionRate(), 0);
}

TEST_F(SimpleEffect, StartStoresOnlyAPointOnTheScreenAndMayRestartInPlace) {
  struct Case {
    f32 loadedY, startX, startY;
    f32 storedX, storedY, originX, originY;
  };
  // An on-screen point is stored and used, whatever y was loaded. Otherwise the stored pair stays
  // as it is and its y decides: 300 is above -100, so the emitter restarts at (500, -5), while
  // -1000 and -100 make it restart at the stored point.
  const Case cases[] = {
      {300, 500, -5, 20, 300, 500, -5},      // y not stored, emitter restarted at the point
      {-1000, 0, -1000, 20, -1000, 20, -1000}, // stored y -1000: restarted where it stands
      {-1000, 300, 200, 300, 200, 300, 200},
      {-100, 7, -50, 20, -100, 20, -100},   // -100 is not above -100
  };
  for (const Case& c : cases) {
    auto e = Load(Path(StillParticles(40)) + "x=20\ny=" + std::to_string(c.loadedY) + "\n");
    e->Start(c.startX, c.startY);
    EXPECT_EQ(e->X(), c.storedX) << c.loadedY << " " << c.startY;
    EXPECT_EQ(e->Y(), c.storedY) << c.loadedY << " " << c.startY;
    EXPECT_EQ(e->Emitter()->OriginX(), c.originX) << c.loadedY << " " << c.startY;
    EXPECT_EQ(e->Emitter()->OriginY(), c.originY) << c.loadedY << " " << c.startY;
    EXPECT_EQ(e->Emitter()->Age(), kEmitterEndless);
  }
}

TEST_F(SimpleEffect, UpdateReportsTheEndOfAFiniteRun) {
  auto e = Load(Path(StillParticles(40, 0.5f)));
  e->Start(10, 10);
  // Starts at 1 because the loop body counts the updates that return false and the last one
  // returns true: 0.5 s / 0.025 s = 20.
  int updates = 1;
  while (!e->Update(0.025f)) ASSERT_LT(++updates, 100);
  EXPECT_EQ(updates, 20);
  // The particles live 100 s and outlast the emission, so the effect is still active when its run
  // ends; Stop(true) removes them at once.
  EXPECT_TRUE(e->HasParticles());
  EXPECT_TRUE(e->IsActive());
  e->Stop(true);
  EXPECT_FALSE(e->HasParticles());
}

TEST_F(SimpleEffect, TimedChangesAreUndoneTogether) {
  cParticleParams p = StillParticles(40);
  p.lifeTimeMax = 2.0f;
  p.sizeDeath = 3.0f;
  struct Case {
    const char* what;
    i32 rate;
    f32 lifeMax, sizeDeath;
  };
  const Case cases[] = {{"emission", 80, 2.0f, 3.0f}, {"life", 40, 4.0f, 3.0f}, {"size", 40, 2.0f, 6.0f}};
  for (const Case& c : cases) {
    auto e = Load(Path(p));
    e->Start(10, 10);
    const f32 factor = 2.0f;
    const std::string what = c.what;
    if (what == "emission") e->ScaleEmissionFor(factor, 1.5f);
    if (what == "life") e->ScaleParticleLifeFor(factor, 1.5f);
    if (what == "size") e->ScaleParticleSizeFor(factor, 1.5f);
    const cParticleParams& now = e->Emitter()->Params();
    EXPECT_EQ(now.emissionRate, c.rate) << c.what;
    EXPECT_EQ(now.lifeTimeMax, c.lifeMax) << c.what;
    EXPECT_EQ(now.sizeDeath, c.sizeDeath) << c.what;
    // 1.5 s is 60 updates: after 59 the doubled rate must still stand, and the 60th brings back
    // the values of the file.
    for (int i = 0; i < 59; ++i) e->Update(0.025f);  // 1475 ms
    EXPECT_EQ(now.emissionRate, c.rate) << c.what;
    e->Update(0.025f);
    EXPECT_EQ(now.emissionRate, 40) << c.what;
    EXPECT_EQ(now.lifeTimeMax, 2.0f) << c.what;
    EXPECT_EQ(now.sizeDeath, 3.0f) << c.what;
  }
}

TEST_F(SimpleEffect, ACopyHasItsOwnEmitterAndImageOnTheSameSprite) {
  auto e = Load(Path(StillParticles(400)) + "actor=" + WhiteSprite("w.tga") + "\nx=50\ny=60\n");
  e->Start(50, 60);
  e->Update(0.025f);
  cRandomLcg own(5);
  // The effect keeps the generator's address and a copy takes over the same one, so the generator
  // has to outlive their use of it.
  e->SetRandom(&own);
  cSimpleEffect copy(*e);
  EXPECT_EQ(copy.X(), 0.0f);
  EXPECT_EQ(copy.Y(), 0.0f);
  EXPECT_EQ(copy.Random(), &own);
  ASSERT_TRUE(copy.Emitter());
  EXPECT_NE(copy.Emitter(), e->Emitter());
  // 400 a second for 25 ms makes 10 particles; the copy takes them along, though not the position,
  // and stopping it leaves the original's in place.
  EXPECT_EQ(copy.Emitter()->LiveCount(), 10);
  EXPECT_EQ(copy.Emitter()->Sprite(), copy.SpriteInstance());
  EXPECT_NE(copy.SpriteInstance(), e->SpriteInstance());
  EXPECT_EQ(copy.SpriteInstance()->Sprite(), e->SpriteInstance()->Sprite());
  EXPECT_EQ(spriteCount(), 1);
  copy.Stop(true);
  EXPECT_EQ(e->Emitter()->LiveCount(), 10);
}

TEST_F(SimpleEffect, ASpreadEffectJumpsAboutItsBoxWithTwoDraws) {
  auto e = Load<cSpreadEffect>(Path(StillParticles(40)) + "x=100\ny=200\nspreadX=100\nspreadY=0\n");
  EXPECT_EQ(e->SpreadWidth(), 100.0f);
  cRandomLcg g(321);
  e->SetRandom(&g);
  e->Start(100, 200);
  const std::vector<i32> r = ValuesOf(321, 6);
  for (int step = 0; step < 3; ++step) {
    EXPECT_TRUE(e->Update(0.025f));
    // The y draw is made although spreadY is 0, so an update costs two draws and the x values are
    // r[0], r[2] and r[4].
    EXPECT_EQ(DrawsSince(321, g), 2 * (step + 1));
    EXPECT_FLOAT_EQ(e->Emitter()->OriginX(), 100.0f + f32(r[2 * step]) * 100.0f / 32768.0f);
    EXPECT_EQ(e->Emitter()->OriginY(), 200.0f);
  }
  for (i32 i = 0; i < e->Emitter()->LiveCount(); ++i) {
    EXPECT_GE(e->Emitter()->ParticleAt(i).x, 98.0f);
    EXPECT_LE(e->Emitter()->ParticleAt(i).x, 202.0f);
    EXPECT_NEAR(e->Emitter()->ParticleAt(i).y, 200.0f, 2.0f);
  }
  cSpreadEffect copy(*e);
  EXPECT_EQ(copy.SpreadWidth(), 100.0f);
}

TEST_F(SimpleEffect, SnowOverwritesItsParametersAndDropsFlakesBelowTheScreen) {
  auto snow = Load<cSnow>(Path(StillParticles(500, 2.0f)) + "spreadX=1024\n");
  const cParticleParams& p = snow->Emitter()->Params();
  // The file's 500 a second and 2 s give way to the snow's own values; spreadX is still read from
  // the ini.
  EXPECT_EQ(p.emissionRate, 3);
  EXPECT_EQ(p.lifeTimeMin, 100.0f);
  EXPECT_EQ(p.lifeTimeMax, 100.0f);
  EXPECT_EQ(p.systemLifeTime, 100000.0f);
  EXPECT_EQ(snow->SpreadWidth(), 1024.0f);
  snow->Start(0, 0);
  int updates = 0;
  while (snow->Emitter()->LiveCount() < 3) {
    snow->Update(0.025f);
    ASSERT_LT(++updates, 45) << "three flakes a second";
  }
  // Three flakes at 3 a second need about 40 updates, hence the bounds of 39 and 44.
  ASSERT_GE(updates, 39);
  // Stop(false) ends the emission but keeps the flakes, and their vertical speed is set to 0
  // below, so they stay at the heights given. The limit itself still counts as visible: 768 stays
  // and 768.5 goes.
  snow->Stop(false);
  snow->Emitter()->ParticleAt(0).y = 768.0f;
  snow->Emitter()->ParticleAt(1).y = 768.5f;
  snow->Emitter()->ParticleAt(2).y = 700.0f;
  for (i32 i = 0; i < 3; ++i) snow->Emitter()->ParticleAt(i).velocityY = 0;
  snow->Update(0.025f);
  EXPECT_EQ(snow->Emitter()->LiveCount(), 2);
}

class WaveEffect : public FxSoftTest {};

TEST_F(WaveEffect, GrowsForOneSecondAndFades) {
  cWaveEffect wave;
  const std::string ini = dir.write("e.ini", "[w]\nsprite=" + WhiteSprite("ring.tga", 8, 8) + "\npath=x\n");
  wave.Load(ini.c_str(), "w");
  ASSERT_TRUE(wave.Image());
  EXPECT_FALSE(wave.Update(0.025f));
  wave.Start(100.6f, 50.2f);
  EXPECT_EQ(wave.DrawAlpha(), 255);
  wave.Draw();
  EXPECT_EQ(Lit(0, 0, 300, 300), 64);
  // 100.6 and 50.2 round to 101 and 50, and the 8 x 8 picture reaches 4 to either side.
  EXPECT_EQ(Lit(97, 46, 105, 54), 64);  // centred on (101, 50)
  int updates = 0;
  while (wave.Active()) {
    ASSERT_TRUE(wave.Update(0.025f));
    ASSERT_LT(++updates, 100);
  }
  // One second is 40 updates, over which the scale goes from 1 to 8 and the alpha from 255 to 0.
  EXPECT_NEAR(updates, 40, 1);
  EXPECT_EQ(wave.Scale(), 8.0f);
  EXPECT_EQ(wave.DrawAlpha(), 0);
  EXPECT_FALSE(wave.Update(0.025f));
  EXPECT_FALSE(wave.IsActive());
  // A new frame, so that the pixels of the first Draw are not counted again.
  grBeginFrame();
  wave.Draw();
  EXPECT_EQ(Lit(0, 0, 1024, 768), 0);
}

TEST_F(WaveEffect, ACopyHoldsItsOwnReferenceOnTheImage) {
  auto wave = std::make_unique<cWaveEffect>();
  wave->Load(dir.write("e.ini", "[w]\nsprite=" + WhiteSprite("ring.tga", 8, 8) + "\n").c_str(), "w");
  wave->Start(10, 10);
  CSprite* image = wave->Image();
  const int refs = grSpriteExt(image)->refCount;
  // Clone hands ownership to the caller through the base type. The copy starts out idle at scale 1
  // although the original is running, and it adds one reference, which keeps the image alive when
  // the original goes.
  std::unique_ptr<FxManager::cSimpleEffect> copy(wave->Clone());
  auto* w = static_cast<cWaveEffect*>(copy.get());
  EXPECT_FALSE(w->Active());
  EXPECT_EQ(w->Scale(), 1.0f);
  EXPECT_EQ(w->Image(), image);
  EXPECT_EQ(grSpriteExt(image)->refCount, refs + 1);
  wave.reset();
  EXPECT_EQ(grSpriteExt(w->Image())->refCount, refs);
  w->Start(50, 50);
  w->Draw();
  EXPECT_EQ(Lit(0, 0, 100, 100), 64);
}

}  // namespace
}  // namespace fxtest
