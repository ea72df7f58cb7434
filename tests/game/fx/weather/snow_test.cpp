// The snow: its cycle with events 37 and 38 over the registry's "snow" flakes, a timed stop that
// lets the flakes fall, a destroyed snow that clears them, and its darkness.
#include <gtest/gtest.h>

#include <memory>

#include "game/fx/effects/spread_effect.h"
#include "game/fx/particles/particle_emitter.h"
#include "game/fx/registry/effect_registry.h"
#include "game/fx/weather/snow.h"
#include "test_paths.h"
#include "tests/game/fx/fx_fixture.h"
#include "tests/game/fx/weather/weather_fixture.h"

namespace {

using Fx::cSnow;

// The run folder's effects on the recording graphics layer, with a recording level dispatcher.
class Snow : public fxtest::FxTest {
protected:
  // The folder must be entered before LoadEffects, since the effects are read from the run folder.
  // A failed assertion here makes gtest skip the test body, so the tests can use FxManager::Snow()
  // without checking it again.
  void SetUp() override {
    FxTest::SetUp();
    folder_ = std::make_unique<maptest::ScopedFolder>(HV_RUN_DIR);
    FxManager::LoadEffects();
    ASSERT_NE(FxManager::Snow(), nullptr);
  }
  // The registry's effects outlive any one snow, so they are freed here, before the base fixture
  // goes. The debug switch is global and is put back even after tests that never set it.
  void TearDown() override {
    FxManager::FreeEffects();
    folder_.reset();
    SetDebugSwitch(DebugSwitch::Game_Rain, 0);
    FxTest::TearDown();
  }
  std::vector<i32> Ids() const {
    std::vector<i32> ids;
    for (const cGameEvent& e : level.events) ids.push_back(e.id);
    return ids;
  }
  // Both updates run with the same step. The count of steps is ms / dt rounded up, so 1000 ms at
  // the default 100 is ten steps, and an ms that is no multiple of dt overshoots.
  static void Run(cSnow& snow, i32 ms, i32 dt = 100) {
    for (i32 t = 0; t < ms; t += dt) {
      snow.Update(dt);
      snow.UpdateAnimation(dt);
    }
  }

  maptest::LevelEvents level{{EventSnowStarted, EventSnowEnded}};
  std::unique_ptr<maptest::ScopedFolder> folder_;
};

TEST_F(Snow, TheCycleStopsFirstThenSnowsWithItsDarknessAndStopsLettingTheFlakesFall) {
  cSnow snow;
  EXPECT_EQ(snow.layer, 80);
  // The last two values bound the random wait; with both at 1000 the wait is exact and the events
  // can be checked at fixed times.
  snow.settings = {0, 0.2f, 60, 10000, 1000, 1000};
  snow.PostLoadInit();
  // The first wait ends with the "ended" event although nothing has fallen yet; only the second
  // wait of 1000 ms starts the snow.
  Run(snow, 1000);
  EXPECT_EQ(Ids(), std::vector<i32>{EventSnowEnded});
  Run(snow, 1000);
  ASSERT_TRUE(snow.Falling());
  EXPECT_EQ(Ids(), (std::vector<i32>{EventSnowEnded, EventSnowStarted}));
  Run(snow, 2000);
  EXPECT_TRUE(FxManager::Snow()->IsActive());
  EXPECT_EQ(snow.DarknessAlpha(), 60);
  EXPECT_TRUE(FxManager::Snow()->HasParticles());
  // With the 2000 ms already run this completes the 10000 ms period, so the stop comes from the
  // timer and not from a call.
  Run(snow, 8000);
  EXPECT_FALSE(snow.Falling());
  EXPECT_EQ(Ids(), (std::vector<i32>{EventSnowEnded, EventSnowStarted, EventSnowEnded}));
  ASSERT_NE(FxManager::Snow()->Emitter(), nullptr);
  EXPECT_EQ(FxManager::Snow()->Emitter()->Age(), kEmitterStopped);
  EXPECT_TRUE(FxManager::Snow()->HasParticles()) << "a timed stop lets the last flakes fall";
}

TEST_F(Snow, DestroyedWhileSnowingItClearsTheFlakesAndReportsTheEnd) {
  auto snow = std::make_unique<cSnow>();
  snow->settings = {0, 0.33f, 30, 60000, 0, 0};
  snow->StartSnow(60000);
  Run(*snow, 2000);
  ASSERT_TRUE(FxManager::Snow()->HasParticles());
  // The destructor has to clear the flakes itself: they belong to the registry's effect, which
  // stays alive when the snow is gone.
  snow.reset();
  EXPECT_FALSE(FxManager::Snow()->HasParticles());
  EXPECT_EQ(Ids(), (std::vector<i32>{EventSnowStarted, EventSnowEnded}));
}

TEST_F(Snow, TheDebugSwitchSnowsAtOnceAgainAndAgain) {
  SetDebugSwitch(DebugSwitch::Game_Rain, 1);
  cSnow snow;
  // Both waits are 90000 ms, so snow that falls right after PostLoadInit can only come from the
  // switch.
  snow.settings = {0, 0.33f, 30, 5000, 90000, 90000};
  snow.PostLoadInit();
  EXPECT_TRUE(snow.Falling());
  Run(snow, 100000, 1000);
  EXPECT_TRUE(snow.Falling());
  EXPECT_EQ(Ids(), (std::vector<i32>{EventSnowStarted, EventSnowEnded, EventSnowStarted}));
}

TEST(SnowWithoutEffects, StartsAndStopsWithoutThePrototype) {
  maptest::LevelEvents level{{EventSnowStarted, EventSnowEnded}};
  cSnow snow;
  // A darkness of 300 does not fit a byte of alpha, which makes the upper bound of DarknessAlpha
  // visible.
  snow.settings = {0, 0.33f, 300, 1000, 0, 0};
  snow.StartSnow(1000);
  for (i32 t = 0; t < 500; t += 100) {
    snow.Update(100);
    snow.UpdateAnimation(100);
  }
  EXPECT_EQ(snow.DarknessAlpha(), 255) << "held within 255";
  cMapDrawContext context;
  snow.Draw(&context);
  // Only 500 of the 1000 ms have passed, so the second event comes from this call and not from the
  // timer.
  snow.StopSnow(false);
  EXPECT_EQ(level.events.size(), 2u);
}

}  // namespace
