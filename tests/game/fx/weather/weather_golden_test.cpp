// The rain with a bolt over light on a pond on the software device, from the run folder's art
// with both generators seeded, against a golden picture (HV_UPDATE_GOLDEN=1 writes it instead of
// comparing).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/gr/grprim.h"
#include "engine/gr/texture.h"
#include "game/core/anim/animation_manager.h"
#include "game/core/util/random_lcg.h"
#include "game/fx/ambient/caustic.h"
#include "game/fx/weather/rain.h"
#include "game/fx/weather/thunder.h"
#include "game/fx/weather/weather_sprites.h"
#include "test_paths.h"
#include "game/map/core/map_globals.h"
#include "tests/game/fx/fx_fixture.h"
#include "tests/game/fx/weather/weather_fixture.h"
#include "tests/game/map/core/map_fixture.h"
#include "tests/ui/sample_run.h"

namespace {

// Draws on the software device, so the picture can be compared with a stored one. The animations,
// the weather sprites and the caustic texture are global; SetUp loads them from the run folder and
// TearDown releases them before the device goes.
class WeatherGolden : public fxtest::FxSoftTest {
protected:
  void SetUp() override {
    FxSoftTest::SetUp();
    folder_ = std::make_unique<maptest::ScopedFolder>(HV_RUN_DIR);
    ASSERT_TRUE(Core::AnimationManager().Load("data/animations.xml"));
    Fx::LoadWeatherSprites();
    ASSERT_NE(Fx::RainDropStyle()->sprite, nullptr);
    gCausticTexture = grLoadTexture("data/fx/caustic.png", nullptr, 1, 1);
    ASSERT_NE(gCausticTexture, nullptr);
  }
  void TearDown() override {
    grReleaseTexture(gCausticTexture);
    // The pointer is global, so it is cleared to keep later tests from using a released texture.
    gCausticTexture = nullptr;
    Fx::ReleaseWeatherSprites();
    Core::AnimationManager().Clear();
    folder_.reset();
    FxSoftTest::TearDown();
  }
  std::unique_ptr<maptest::ScopedFolder> folder_;
  testsupport::TempDir out_;
};

TEST_F(WeatherGolden, RainAtFullWithABoltStruckAtTheMiddleOfTheScreenAndLightOnAPond) {
  // Both generators are seeded before any object is made, because a number drawn earlier from
  // either one would change the picture.
  RandomLcgSeed(41);
  PresentationRandom().Seed(41);
  Fx::cRain rain;
  rain.settings = {150, 0.25f, 60, 20000, 0, 0};
  rain.StartRain(20000);
  // 320 steps reach 8000 of the 20000 ms, so the rain is still falling when it is drawn.
  for (i32 t = 0; t < 8000; t += 25) {
    rain.Update(25);
    rain.UpdateAnimation(25);
  }
  Fx::cCaustic light;
  light.position = {250.0f, 600.0f};
  light.anims[0].Assign(*Core::AnimationManager().Get("Fx_PondWater"));
  light.causticPeriod = 6000;
  light.causticDir = 0.8f;
  light.xScalePeriod = 4000;
  light.yScalePeriod = 3000;
  light.xScaleAmplitude = 0.2f;
  light.yScaleAmplitude = 0.3f;
  light.alpha = 200;
  const std::string block = weathertest::BlockOf(light);
  ASSERT_TRUE(weathertest::LoadsWhole(light, block));  // sets its ramps
  // 1500 ms is a quarter of the light's 6000 ms period, so the picture shows it moved away from
  // its starting state.
  for (i32 t = 0; t < 1500; t += 25) light.UpdateAnimation(25);
  Fx::cThunder bolt;
  bolt.anims[0].Assign(*Core::AnimationManager().Get("Fx_Lightning"));
  // The bolt gets no update after this and is therefore drawn as it stands at the very start of
  // its fall.
  bolt.Strike({512, 500}, -1, 0);
  cMapDrawContext context;
  context.target = &context;
  // The fill covers the whole 1024 by 768 screen. The draws that follow lie over one another in
  // this order: pond, light, bolt and rain, so changing the order changes the picture.
  grFillRect(0, 0, 1024, 768, 0xFF407040);
  light.anims[0].Draw({250, 600});
  light.Draw(&context);
  bolt.Draw(&context);
  rain.Draw(&context);
  EXPECT_EQ(uitest::compareWithGolden(std::string(HV_TEST_DATA) + "/fx/rain_bolt.png", out_.path()),
            uitest::kGoldenMatch);
}

}  // namespace
