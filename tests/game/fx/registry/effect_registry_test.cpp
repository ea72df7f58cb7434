/*
 * Loads the effect registry from small ini texts and checks its life cycle, the order of its
 * updates and its links to the level. The walking fire comes through hooks that have to be set
 * before LoadEffects, and the totems' stages through a separate lookup; fakes backed by two
 * globals fill both. Update order is read from the shared random generator, since a particle's
 * lifetime shows which draw made it. The registry, hooks and lookup are global, so teardown frees
 * the effects and clears the other two.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "game/fx/effects/cascade_effect.h"
#include "game/fx/effects/fireworks.h"
#include "game/fx/effects/moving_effect.h"
#include "game/fx/effects/spread_effect.h"
#include "game/fx/effects/task_effect.h"
#include "game/fx/particles/particle_emitter.h"
#include "game/fx/particles/random_mt.h"
#include "game/fx/registry/effect_registry.h"
#include "game/core/events/level_hooks.h"
#include "game/fx/registry/effect_hooks.h"
#include "game/map/core/map.h"
#include "game/map/core/map_seams.h"
#include "tests/game/fx/fx_fixture.h"

namespace fxtest {
namespace {

using namespace FxManager;

// The walking fire's seams filled by fakes: a plain effect and a list of registered ids, and
// the level map's fire stages by id.
std::vector<i32> g_totems;
std::map<i32, i32> g_stages;

cSimpleEffect* MakeFakeWalkingFire() { return new cSimpleEffect(); }
i32 FakeTotemCount(const cSimpleEffect&) { return i32(g_totems.size()); }
i32 FakeTotemId(const cSimpleEffect&, i32 i) { return g_totems[size_t(i)]; }
// -1 is the answer for an id without a stage, which the lit check passes over.
i32 FakeFireStage(i32 id) { return g_stages.count(id) ? g_stages[id] : -1; }

class EffectRegistry : public FxTest {
protected:
  void SetUp() override {
    FxTest::SetUp();
    g_totems.clear();
    g_stages.clear();
  }
  void TearDown() override {
    // Some tests have already freed the effects, so a second FreeEffects has to be harmless.
    FreeEffects();
    SetWalkingFireHooks({});
    SetTotemFireStageLookup(nullptr);
    FxTest::TearDown();
  }
  // Run while the registry is empty: the calls find null effects and have to return without doing
  // anything, and the totems count as lit.
  static void CallEverything() {
    UpdateEffects(0.025f);
    DrawEffects();
    const f32 from[2] = {1, 2}, to[2] = {3, 4};
    StartTaskFlyer(from, to);
    UpdateTaskFlyers(0.025f);
    DrawTaskFlyers();
    EXPECT_TRUE(AreWalkingFireTotemsLit());
  }
  // Pointers to void let effects of different types share one list.
  static std::vector<const void*> All() {
    return {TotemFire(), TotemWalkingFire(), BuildingCreated(), BuildingWarmed(), BonusAppear(),
            FireWorks(), TaskCompleted(),    Snow(),            Gates(),          MeteorFall(),
            MeteorBoom(), Lightning(),       ShamanBridge(),    BookEffect(),     MedalFly()};
  }
};

TEST_F(EffectRegistry, NothingHappensBeforeLoadingOrAfterFreeing) {
  for (const void* p : All()) EXPECT_EQ(p, nullptr);
  CallEverything();
  LoadEffects(Ini("effects.ini", "").c_str());
  FreeEffects();
  for (const void* p : All()) EXPECT_EQ(p, nullptr);
  CallEverything();
}

TEST_F(EffectRegistry, AMissingSectionGivesAnInertEffect) {
  SetWalkingFireHooks({MakeFakeWalkingFire, nullptr, FakeTotemCount, FakeTotemId});
  LoadEffects(Ini("effects.ini", "[unrelated]\nx=1\n").c_str());
  for (const void* p : All()) EXPECT_NE(p, nullptr);
  BuildingCreated()->Start(10, 10);
  Snow()->Start(0, -1000);
  FireWorks()->Start();
  EXPECT_FALSE(FireWorks()->IsRunning()) << "no twins";
  // Forty steps make a full second, long enough for a slow emission to show.
  for (int i = 0; i < 40; ++i) UpdateEffects(0.025f);
  EXPECT_FALSE(BuildingCreated()->HasParticles());
  EXPECT_EQ(Snow()->Emitter()->Params().emissionRate, 3) << "the snow's own rate";
  EXPECT_EQ(TaskCompleted()->Flyer(4)->Emitter()->Params().emissionRate, 0);
  EXPECT_EQ(Gates()->ChildCount(), 0);
  DrawEffects();
}

TEST_F(EffectRegistry, WithoutTheWalkingFireItsSlotStaysEmpty) {
  LoadEffects(Ini("effects.ini", "").c_str());
  EXPECT_EQ(TotemWalkingFire(), nullptr);
  EXPECT_NE(MedalFly(), nullptr);
  EXPECT_TRUE(AreWalkingFireTotemsLit());
}

// Each in-place effect emits one particle per update; the fifteen draws of each particle come
// in the update order, so each particle's lifetime (its first draw) tells where it was made.
TEST_F(EffectRegistry, InPlaceEffectsUpdateInTheirOrder) {
  // Three a second over a 1/3 s update makes one particle; with a life from 0 to 1 s, its lifetime
  // equals its first draw.
  cParticleParams one = StillParticles(3);
  one.lifeTimeMin = 0.0f;
  one.lifeTimeMax = 1.0f;
  const std::string path = "path=" + Particles("one.prt", one) + "\n";
  // Section names nest: fireWorksTwinFx0Fx0 is child 0 of twin 0. The delay of 100 puts a second
  // burst far beyond the one update.
  std::string text = "[totemWalkingFire]\n" + path + "[fireWorks]\neffectsCount=1\nrocketsCount=1\n" +
                     "iterationsCount=5\ndelay=100\n[fireWorksTwinFx0]\nfxCount=1\n[fireWorksTwinFx0Fx0]\n" + path +
                     "[rocket]\n" + path + "[taskCompleted]\n" + path + "y=-1000\n[snow]\n" + path +
                     "[Gates]\nfxCount=2\n[GatesFx0]\n" + path + "[GatesFx1]\ntype=spread\n" + path +
                     "[meteorBoom]\n" + path + "[meteorFall]\nfxCount=2\n[meteorFallFx0]\n" + path +
                     "[meteorFallFx1]\n" + path + "[lightning]\n" + path + "[shamanBridge]\nfxCount=1\n" +
                     "[shamanBridgeFx0]\n" + path + "[buildingCreated]\n" + path;
  SetWalkingFireHooks({MakeFakeWalkingFire, nullptr, FakeTotemCount, FakeTotemId});
  LoadEffects(Ini("effects.ini", text).c_str());
  TotemWalkingFire()->Start(10, 10);
  FireWorks()->Start();
  const f32 from[2] = {0, 0}, to[2] = {100, 100};
  StartTaskFlyer(from, to);
  Snow()->Start(0, 10);
  Gates()->Start(50, 50);
  MeteorBoom()->Start(60, 60);
  MeteorFall()->Start(70, 70);
  Lightning()->Start(80, 80);
  ShamanBridge()->Start(90, 90);
  BuildingCreated()->Start(5, 5);  // a template: not updated here
  // Seeded after the last Start, so nothing drawn while starting can shift the sequence.
  RandomMT::SeedByValue(4321u);
  std::mt19937 reference(4321u);
  std::vector<f32> firstDraws;
  for (int i = 0; i < 12 * 15; ++i) {
    const f32 r = f32(reference() >> 8) / 16777216.0f;
    if (i % 15 == 0) firstDraws.push_back(r);
  }
  UpdateEffects(1.0f / 3.0f);
  // The order listed here is the contract: entry k has to own draws 15k to 15k + 14. The second
  // child of Gates, at k = 6, takes draws 90 to 104.
  const cSimpleEffect* order[] = {TotemWalkingFire(),        FireWorks()->Twin(0)->Child(0), FireWorks()->Rocket(0),
                                  TaskCompleted()->Flyer(0), Snow(),                         Gates()->Child(0),
                                  Gates()->Child(1),         MeteorBoom(),                   MeteorFall()->Child(0),
                                  MeteorFall()->Child(1),    Lightning(),                    ShamanBridge()->Child(0)};
  for (size_t k = 0; k < 12; ++k) {
    ASSERT_EQ(order[k]->Emitter()->LiveCount(), 1) << k;
    if (order[k] == Snow()) continue;  // its lifetime is fixed at 100 s
    EXPECT_FLOAT_EQ(order[k]->Emitter()->ParticleAt(0).lifeTime, firstDraws[k]) << "effect " << k;
  }
  EXPECT_FALSE(BuildingCreated()->HasParticles());
  // After 12 * 15 = 180 reference draws both generators stand at the next one; a further particle,
  // such as one from the buildingCreated template, would have moved the game's generator on.
  EXPECT_EQ(RandomMT::Next(), reference()) << "no other particle was made";
}

int g_resets = 0;
void FakeReset(cSimpleEffect&) { ++g_resets; }

// A level map's end stops the show with its particles and resets the walking fire.
TEST_F(EffectRegistry, ADeletedMapStopsTheFireworksAndResetsTheWalkingFire) {
  const std::string burst = "path=" + Particles("b.prt", StillParticles(400)) + "\ndelay=-1\n";
  SetWalkingFireHooks({MakeFakeWalkingFire, FakeReset, FakeTotemCount, FakeTotemId});
  LoadEffects(Ini("effects.ini", "[fireWorks]\neffectsCount=1\niterationsCount=3\ndelay=5\n"
                                 "[fireWorksTwinFx0]\nfxCount=1\n[fireWorksTwinFx0Fx0]\n" + burst).c_str());
  FireWorks()->Start();
  UpdateEffects(0.025f);
  ASSERT_TRUE(FireWorks()->Twin(0)->Child(0)->HasParticles());
  // Cleared here so that resets during loading or starting are not counted.
  g_resets = 0;
  // Destroying the map is what stops the fireworks and calls the reset hook. The effects
  // themselves stay loaded until ReleaseMapEffects, which resets the walking fire once more and
  // frees them.
  delete new cMap();
  EXPECT_FALSE(FireWorks()->IsRunning());
  EXPECT_FALSE(FireWorks()->Twin(0)->Child(0)->HasParticles());
  EXPECT_EQ(g_resets, 1);
  ReleaseMapEffects();
  EXPECT_EQ(g_resets, 2);
  EXPECT_EQ(FireWorks(), nullptr);
}

// The level model reaches the effects through its hooks: the step's update, the fireworks of a
// won level and whether they still run, and the walking-fire question; the level view its draws.
TEST_F(EffectRegistry, TheLevelsHooksReachTheEffects) {
  const std::string burst = "path=" + Particles("b.prt", StillParticles(400, 0.1f)) + "\ndelay=-1\n";
  LoadEffects(Ini("effects.ini", "[fireWorks]\neffectsCount=1\niterationsCount=1\ndelay=0.5\n"
                                 "[fireWorksTwinFx0]\nfxCount=1\n[fireWorksTwinFx0Fx0]\n" + burst).c_str());
  // The hooks belong to the whole process, so the previous set is kept and put back at the end.
  Game::cLevelHooks::Effects saved = Game::LevelHooks().effects;
  InstallEffectHooks();
  const Game::cLevelHooks::Effects& hooks = Game::LevelHooks().effects;
  EXPECT_FALSE(hooks.fireworksRunning());
  hooks.startFireworks();
  EXPECT_TRUE(hooks.fireworksRunning());
  hooks.update(0.025f);
  EXPECT_TRUE(FireWorks()->Twin(0)->Child(0)->HasParticles());
  // The bound of 40 steps, 1 s, is twice the 0.5 s delay; a show that never ended would fail the
  // next check instead of hanging the test.
  for (int i = 0; i < 40 && hooks.fireworksRunning(); ++i) hooks.update(0.025f);
  EXPECT_FALSE(hooks.fireworksRunning()) << "one round of one twin ends at the next burst";
  EXPECT_TRUE(hooks.walkingFireTotemsLit());
  // The view draws the effects and the task flyers and starts a flyer through the same hooks.
  EXPECT_EQ(hooks.draw, &DrawEffects);
  EXPECT_EQ(hooks.drawTaskFlyers, &DrawTaskFlyers);
  ASSERT_NE(hooks.startTaskFlyer, nullptr);
  hooks.startTaskFlyer(Point{100, 200}, Point{900, 40});  // without "taskCompleted": nothing
  // The start had no flyer to launch, so the update reports none in flight.
  EXPECT_FALSE(UpdateTaskFlyers(0.025f));
  Game::LevelHooks().effects = saved;
}

TEST_F(EffectRegistry, WalkingFireTotemsAreLitUnlessARegisteredTotemIsBelowTheLastStage) {
  struct Case {
    std::vector<i32> totems;
    std::map<i32, i32> stages;  // missing: no such object, or not a totem
    bool lit;
  };
  // Stage 5 is the last, and a higher one passes too. An id the lookup cannot find, as 3 in the
  // fifth row, does not hold the answer back; a found one at 4 or 0 does.
  const Case cases[] = {
      {{}, {}, true},
      {{3, 7}, {{3, 5}, {7, 5}}, true},
      {{3, 7}, {{3, 5}, {7, 4}}, false},
      {{3, 7}, {{3, 0}}, false},
      {{3, 7}, {{7, 5}}, true},   // 3 was removed from the map
      {{9}, {}, true},            // not a totem
      {{1, 2, 3}, {{1, 6}, {2, 5}, {3, 5}}, true},
  };
  SetWalkingFireHooks({MakeFakeWalkingFire, nullptr, FakeTotemCount, FakeTotemId});
  SetTotemFireStageLookup(FakeFireStage);
  LoadEffects(Ini("effects.ini", "").c_str());
  for (const Case& c : cases) {
    // The registry asks the hooks on every call, so the totems can change without loading again.
    g_totems = c.totems;
    g_stages = c.stages;
    EXPECT_EQ(AreWalkingFireTotemsLit(), c.lit) << c.totems.size() << " totems";
  }
  g_totems = {3};
  g_stages = {{3, 1}};
  SetTotemFireStageLookup(nullptr);
  EXPECT_TRUE(AreWalkingFireTotemsLit()) << "without the level map's lookup, as with no totem";
}

}  // namespace
}  // namespace fxtest
