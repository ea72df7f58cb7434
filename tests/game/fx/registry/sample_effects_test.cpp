// The sample effects: the content tools write their pictures and particle files, the registry
// loads data/fx/effects.ini with them, and the effects the levels rely on behave.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "art/art_files.h"
#include "game/fx/effects/cascade_effect.h"
#include "game/fx/effects/fireworks.h"
#include "game/fx/effects/moving_effect.h"
#include "game/fx/effects/spread_effect.h"
#include "game/fx/effects/sprite_instance.h"
#include "game/fx/effects/task_effect.h"
#include "game/fx/particles/particle_emitter.h"
#include "game/fx/registry/effect_registry.h"
#include "test_paths.h"
#include "tests/game/fx/fx_fixture.h"

#if defined(HV_ARTGEN) && defined(HV_FXGEN)

namespace fxtest {
namespace {

using namespace FxManager;

// Builds the content in a temporary folder with the real tools, then loads it by its usual
// relative paths.
class SampleEffects : public FxTest {
protected:
  void SetUp() override {
    FxTest::SetUp();
    // The order matters: pictures and particle files must exist under this folder before
    // LoadEffects reads the ini that names them.
    const std::string data = dir.file("data");
    ASSERT_EQ(arttest::runArtgen(data), 0);
    const std::string fxgen = std::string(HV_FXGEN) + " " + HV_CONTENT_DIR + "/fx/particles.ini " + data +
                              "/fx/particles > /dev/null";
    ASSERT_EQ(std::system(fxgen.c_str()), 0);
    const std::string text = testsupport::readFile(std::string(HV_CONTENT_DIR) + "/fx/effects.ini");
    ASSERT_FALSE(text.empty());
    Ini("data/fx/effects.ini", text);
    // The content names its files from the run folder, as the program runs.
    ASSERT_TRUE(getcwd(cwd_, sizeof cwd_));
    // The working directory belongs to the process; TearDown returns to the saved one before the
    // base class finishes, so later tests do not run in the temporary folder.
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    LoadEffects();
  }
  void TearDown() override {
    FreeEffects();
    // Counted after FreeEffects and before the base teardown, so a picture still held by an effect
    // shows up here.
    EXPECT_EQ(spriteCount(), 0) << "every picture released";
    EXPECT_EQ(chdir(cwd_), 0);
    FxTest::TearDown();
  }
  char cwd_[4096] = {};
};

TEST_F(SampleEffects, LoadWithEveryPictureAndParticleFile) {
  // The first message is read only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(host->messages.empty()) << host->messages.front();
  const cSimpleEffect* simple[] = {BuildingCreated(), BonusAppear(), BuildingWarmed(), MedalFly(),
                                   Snow(),            MeteorBoom(),  Lightning()};
  for (const cSimpleEffect* e : simple) {
    ASSERT_TRUE(e);
    EXPECT_GT(e->GetEmissionRate(), 0);
    EXPECT_GT(e->SpriteInstance()->SourceWidth(), 0.0f);
  }
  EXPECT_EQ(Snow()->Y(), -1000.0f);
  for (i32 i = 0; i < MeteorFall()->ChildCount(); ++i) EXPECT_GT(MeteorFall()->Child(i)->Y(), -100.0f);
  EXPECT_GT(TaskCompleted()->Flyer(0)->GetLifeTime(), 0.0f) << "a flyer's trail is finite";
}

TEST_F(SampleEffects, ATotemFireReachesItsLastStageAfterTheWalkingFiresStage) {
  ASSERT_GE(TotemFire()->ChildCount(), 6);
  // Works on a copy, so that the registry's own totem fire is not started or advanced.
  cTotemFire fire(*TotemFire());
  fire.Start(300, 300);
  // 400 steps are 10 s, long enough for a stage that moves on by itself to do so.
  for (int i = 0; i < 400; ++i) fire.Update(0.025f);
  EXPECT_EQ(fire.GetCurrentIndex(), 0) << "the smoke never moves on by itself";
  for (const i32 stage : {1, 2, 3}) {
    fire.SetCurrentIndex(stage);
    for (int i = 0; i < 400; ++i) fire.Update(0.025f);
    EXPECT_EQ(fire.GetCurrentIndex(), stage);
  }
  fire.SetCurrentIndex(4);
  // Stage 4 is the one that ends by itself; the loop stops at the first change, which has to be to
  // stage 5.
  for (int i = 0; i < 400 && fire.GetCurrentIndex() == 4; ++i) fire.Update(0.025f);
  EXPECT_EQ(fire.GetCurrentIndex(), 5);
}

TEST_F(SampleEffects, TheFireworksShowRunsToItsEnd) {
  cFireWorks& show = *FireWorks();
  ASSERT_GE(show.TwinCount(), 1);
  ASSERT_GE(show.RocketCount(), 1);
  EXPECT_LE(show.RocketCount(), show.TwinCount());
  EXPECT_GE(show.RoundsWanted(), 1);
  EXPECT_GT(show.Delay(), 0.0f);
  show.Start();
  const f32 from[2] = {300, 600}, to[2] = {500, 80};
  StartTaskFlyer(from, to);
  int steps = 0;
  bool drewParticles = false;
  while (show.IsRunning()) {
    UpdateEffects(0.025f);
    grBeginFrame();
    DrawEffects();
    DrawTaskFlyers();
    grFlip();
    // Kept once set, as frames between bursts may draw nothing.
    drewParticles = drewParticles || rec->count("DrawPrimitive") > 0;
    // 4000 steps are 100 s of show; the limit turns an endless show into a failure instead of a
    // hang.
    ASSERT_LT(++steps, 4000);
  }
  EXPECT_TRUE(drewParticles);
  for (i32 i = 0; i < show.TwinCount(); ++i) EXPECT_FALSE(show.Twin(i)->IsRunning());
}

}  // namespace
}  // namespace fxtest

#endif
