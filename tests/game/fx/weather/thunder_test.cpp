// The lightning bolt and the meteor: the fall, the pause and the hit of a strike with their
// events; a strike outside a level; every frame's strip; the meteor's start, path and impact.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "game/core/anim/animation_manager.h"
#include "game/core/util/random_lcg.h"
#include "game/fx/effects/cascade_effect.h"
#include "game/fx/registry/effect_registry.h"
#include "game/fx/weather/thunder.h"
#include "test_paths.h"
#include "tests/game/fx/fx_fixture.h"
#include "tests/game/fx/weather/weather_fixture.h"

namespace {

using Fx::cMeteor;
using Fx::cThunder;

// The order is kept, so comparing the whole list catches a missing, an extra and a misplaced event
// alike.
std::vector<i32> IdsOf(const std::vector<cGameEvent>& events) {
  std::vector<i32> ids;
  for (const cGameEvent& e : events) ids.push_back(e.id);
  return ids;
}

// Steps of 25 ms until the bolt asks to be removed; the time that took.
i32 StepsUntilRemoved(cThunder& bolt, i32 limit = 5000) {
  // The time returned includes the step that asked for removal, so a bolt that goes on its tenth
  // update gives 250. A bolt that never goes gives -1 after the limit and fails the comparison
  // instead of hanging the test.
  for (i32 t = 25; t <= limit; t += 25) {
    if (bolt.Update(25)) return t;
  }
  return -1;
}

TEST(Thunder, AStrikeAtHalfHeightFallsAQuarterSecondPausesAQuarterAndHits) {
  maptest::LevelEvents level{{EventLightningStrike, EventLightningHit}};
  cThunder bolt;
  EXPECT_EQ(bolt.layer, 79);
  EXPECT_FALSE(bolt.Has(Map::ObjectFlags::Operable));
  EXPECT_FALSE(bolt.Has(Map::ObjectFlags::Pickable));
  bolt.Strike({300, 384}, 17, 1);
  // The fall time grows with the target's height on the screen: 500 ms for y 768, so y 384 gives
  // 384 / 768 * 500 = 250.
  EXPECT_EQ(bolt.timer.period, 250);
  ASSERT_EQ(IdsOf(level.events), std::vector<i32>{EventLightningStrike});
  // Nine steps reach 225 ms, one short of the end of the fall. The tenth, below, changes the phase
  // but must still return false, because the pause comes before the removal.
  for (i32 t = 25; t < 250; t += 25) bolt.Update(25);
  EXPECT_EQ(bolt.phase, 0);
  EXPECT_FALSE(bolt.Update(25));
  EXPECT_EQ(bolt.phase, 1) << "the fall ends at 250 ms";
  // The pause is timed from zero once the fall is over, so the whole strike takes 250 + 250 = 500
  // ms.
  EXPECT_EQ(StepsUntilRemoved(bolt), 250);
  ASSERT_EQ(IdsOf(level.events), (std::vector<i32>{EventLightningStrike, EventLightningHit}));
  // The strike and the hit carry the same object, target and value. The fields a bolt has no use
  // for must keep their neutral values.
  for (const cGameEvent& e : level.events) {
    SCOPED_TRACE(e.id);
    EXPECT_EQ(e.objectId, 17);
    EXPECT_EQ(e.secondId, -1);
    EXPECT_EQ(e.x, 300);
    EXPECT_EQ(e.y, 384);
    EXPECT_EQ(e.resource, kNoResource);
    EXPECT_EQ(e.value, 1);
    EXPECT_EQ(e.x2, 0);
    EXPECT_EQ(e.amount, 0);
  }
}

TEST(Thunder, AtTheTopItOnlyPausesAndAboveTheScreenItFallsInNoTime) {
  // Height 0 scales to a fall of 0 ms; -300 would scale to a negative time and is held at 0 as
  // well.
  for (i32 y : {0, -300}) {
    SCOPED_TRACE(y);
    cThunder bolt;
    bolt.Strike({10, y}, -1, 0);
    EXPECT_EQ(bolt.timer.period, 0);
    // One update ends the empty fall and does nothing more. None of its 25 ms is charged to the
    // pause, which therefore still lasts its full 250 ms.
    EXPECT_FALSE(bolt.Update(25));
    EXPECT_EQ(bolt.phase, 1);
    EXPECT_EQ(StepsUntilRemoved(bolt), 250);
  }
}

TEST(Thunder, OutsideALevelItShowsNoLightningSendsNothingAndStillGoes) {
  cThunder bolt;
  bolt.Strike({300, 768}, 3, 0);
  EXPECT_EQ(bolt.timer.period, 500);
  // The whole life is the 500 ms fall and the 250 ms pause. No dispatcher and no effects are set
  // up here, so both Strike and the hit have to cope without them.
  EXPECT_EQ(StepsUntilRemoved(bolt), 750);
}

// The run folder's effects on the recording graphics layer.
class StrikeEffects : public fxtest::FxTest {
protected:
  // The folder is entered before LoadEffects because the effects are read from it; TearDown frees
  // the effects before leaving it.
  void SetUp() override {
    FxTest::SetUp();
    folder_ = std::make_unique<maptest::ScopedFolder>(HV_RUN_DIR);
    FxManager::LoadEffects();
  }
  void TearDown() override {
    FxManager::FreeEffects();
    folder_.reset();
    FxTest::TearDown();
  }
  std::unique_ptr<maptest::ScopedFolder> folder_;
};

TEST_F(StrikeEffects, AStrikeInALevelStartsTheLightningAtTheTarget) {
  ASSERT_NE(FxManager::Lightning(), nullptr);
  maptest::LevelEvents level{{EventLightningStrike}};
  cThunder bolt;
  bolt.Strike({600, 500}, -1, 0);
  // The lightning is the registry's shared effect and not a member of the bolt, so the test steps
  // and reads it through FxManager. Its place must be the target itself, even though the bolt has
  // only begun to fall.
  FxManager::Lightning()->Update(0.05f);
  EXPECT_TRUE(FxManager::Lightning()->IsActive());
  f32 at[2] = {};
  FxManager::Lightning()->GetPosition(at);
  EXPECT_EQ(at[0], 600.0f);
  EXPECT_EQ(at[1], 500.0f);
}

TEST_F(StrikeEffects, EveryFrameOfTheBoltIsOneStripFlickeringOnThePresentationGenerator) {
  const std::string picture = WhiteSprite("bolt.tga", 16, 64);
  cThunder bolt;
  bolt.anims[0].LoadSprite(picture.c_str(), nullptr);
  ASSERT_NE(bolt.anims[0].sprite, nullptr);
  // Four frames are the source of both counts below: four strips drawn and four flicker values
  // taken.
  bolt.anims[0].SetFrameCount(4);
  bolt.Strike({600, 500}, -1, 0);
  // Seeding comes after Strike, so nothing Strike may draw is counted. After Draw the state must
  // equal that of a fresh generator with seed 5, which fails if drawing takes even one number from
  // the game's generator.
  RandomLcgSeed(5);
  const u32 presentation = PresentationRandom().State();
  cMapDrawContext context;
  // A context with a target lets the bolt draw; the default context further down has none, and the
  // bolt then sends no primitive at all.
  context.target = &context;
  rec->clear();
  grBeginFrame();
  bolt.Draw(&context);
  grFlip();
  EXPECT_EQ(RandomLcgState(), cRandomLcg(5).State()) << "no draw of the game's generator";
  EXPECT_EQ(fxtest::DrawsSince(presentation, PresentationRandom()), 4) << "one flicker per frame";
  EXPECT_EQ(rec->count("DrawPrimitive"), 4);
  cMapDrawContext off;
  rec->clear();
  grBeginFrame();
  bolt.Draw(&off);
  grFlip();
  EXPECT_EQ(rec->count("DrawPrimitive"), 0);
}

TEST_F(StrikeEffects, AMeteorStartsUpAndLeftOfItsTargetAndBurstsPastIt) {
  maptest::LevelEvents level{{EventMeteorLaunched, EventMeteorImpact}};
  cMeteor meteor;
  meteor.vel = 12.0f;
  // The start is 301 px left of the target and 350 px above it. The path is sqrt(301² + 350²),
  // about 461.6 px, which gives the direction 301 / 461.6 = 0.65 and 350 / 461.6 = 0.76.
  meteor.Launch({600, 300}, 1, 9);
  EXPECT_EQ(meteor.position.x, 299.0f);
  EXPECT_EQ(meteor.position.y, -50.0f);
  EXPECT_NEAR(meteor.direction.x, 0.65f, 0.01f);
  EXPECT_NEAR(meteor.direction.y, 0.76f, 0.01f);
  ASSERT_EQ(IdsOf(level.events), std::vector<i32>{EventMeteorLaunched});
  const cGameEvent& launched = level.events[0];
  EXPECT_EQ(launched.objectId, 9);
  EXPECT_EQ(launched.x, 600);
  EXPECT_EQ(launched.y, 300);
  EXPECT_EQ(launched.x2, 299);
  EXPECT_EQ(launched.y2, -50);
  EXPECT_EQ(launched.value, 1);
  ASSERT_NE(meteor.fall, nullptr);
  // The count starts at one because the update that returns true ends the loop before the body can
  // count it.
  i32 steps = 1;
  while (!meteor.Update(25) && steps < 1000) {
    meteor.UpdateAnimation(25);
    ++steps;
  }
  EXPECT_GT(meteor.position.y, 300.0f);
  // Each 25 ms step moves the meteor 12 * 0.758, about 9.1 px, down. 350 / 9.1 is 38.5, so it
  // passes the target on step 39, at a height of about 305. The added 0.5 keeps the conversion to
  // an integer from losing a step.
  EXPECT_EQ(steps, i32(std::ceil(350.0f / (12.0f * meteor.direction.y)) + 0.5f));
  ASSERT_EQ(IdsOf(level.events), (std::vector<i32>{EventMeteorLaunched, EventMeteorImpact}));
  const cGameEvent& impact = level.events[1];
  EXPECT_EQ(impact.objectId, 9);
  // The impact names the object and the value but no place: x stays 0, unlike in the launch event.
  EXPECT_EQ(impact.x, 0);
  EXPECT_EQ(impact.value, 1);
  bool trail = false;
  // The trail lives in the child effects of the fall, so one child that still has particles is
  // enough.
  for (i32 i = 0; i < meteor.fall->ChildCount(); ++i) trail = trail || meteor.fall->Child(i)->HasParticles();
  EXPECT_TRUE(trail) << "the trail is stopped, not cleared";
  ASSERT_NE(meteor.boom, nullptr);
  meteor.UpdateAnimation(25);
  EXPECT_TRUE(meteor.boom->IsActive());
}

TEST_F(StrikeEffects, TheCarriersOfTheEffectsFileComeFromTheFactoryAsTheControllerMakesThem) {
  maptest::ScopedFactory factory;
  ASSERT_TRUE(Core::AnimationManager().Load("data/animations.xml"));
  cObjectList made;
  factory->CreateFromIni("data/fx/fx.ini", "Thunder", made, -1, {0, 0});
  factory->CreateFromIni("data/fx/fx.ini", "Meteor", made, -1, {0, 0});
  ASSERT_EQ(made.Count(), 2);
  // The list keeps the order of the two calls, so the bolt is first. The casts prove that the
  // factory chose the class from each section.
  auto* bolt = dynamic_cast<cThunder*>(made.At(0));
  auto* meteor = dynamic_cast<cMeteor*>(made.At(1));
  ASSERT_NE(bolt, nullptr);
  ASSERT_NE(meteor, nullptr);
  EXPECT_EQ(bolt->anims[0].FrameCount(), 4) << "a four-frame bolt";
  EXPECT_NE(bolt->anims[0].sprite, nullptr);
  EXPECT_EQ(meteor->vel, 12.0f);
  EXPECT_EQ(bolt->layer, 79);
  bolt->Strike({100, 200}, -1, 0);
  meteor->Launch({100, 200}, 0, -1);
  // The start height is -50 for a target at 200 just as for one at 300, so it does not depend on
  // the target.
  EXPECT_EQ(meteor->position.y, -50.0f);
  // The test destroys both objects itself, and does so before the animations they were loaded with
  // are cleared.
  for (Map::cObject* o : {static_cast<Map::cObject*>(bolt), static_cast<Map::cObject*>(meteor)}) Map::DestroyObject(o);
  Core::AnimationManager().Clear();
}

TEST(Meteor, AtSpeedZeroItNeverArrivesAndItsSpeedIsReadFromMapIniOnly) {
  cMeteor meteor;
  // The speed has not been set and is zero, so the position cannot change however many updates
  // follow.
  meteor.Launch({600, 300}, 0, -1);
  for (i32 i = 0; i < 1000; ++i) ASSERT_FALSE(meteor.Update(25));
  EXPECT_EQ(meteor.position.y, -50.0f);
  testsupport::TempDir dir;
  const std::string ini = dir.write("fx.ini", "[Meteor]\ntype=meteor\nvel=12\n");
  cMeteor loaded;
  ASSERT_TRUE(loaded.LoadIni(ini.c_str(), "Meteor"));
  EXPECT_EQ(loaded.vel, 12.0f);
  const std::string block = weathertest::BlockOf(loaded);
  cMeteor back;
  // LoadsWhole also requires the block to be read to its end, so saving and loading agree on its
  // layout even though the speed is not part of it.
  ASSERT_TRUE(weathertest::LoadsWhole(back, block));
  EXPECT_EQ(back.vel, 0.0f) << "map.bin keeps no speed";
  // This test has no fixture to drop the loaded ini files, so it does so itself.
  iniFreeAll();
}

}  // namespace
