// The rain with a bolt on the software device, from the run folder's art with both generators
// seeded, against a golden picture (HV_UPDATE_GOLDEN=1 writes it instead of comparing).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/gr/grprim.h"
#include "game/core/anim/animation_manager.h"
#include "game/core/util/random_lcg.h"
#include "game/fx/weather/rain.h"
#include "game/fx/weather/thunder.h"
#include "game/fx/weather/weather_sprites.h"
#include "test_paths.h"
#include "tests/game/fx/fx_fixture.h"
#include "tests/game/map/core/map_fixture.h"
#include "tests/ui/sample_run.h"

namespace {

class WeatherGolden : public fxtest::FxSoftTest {
protected:
  void SetUp() override {
    FxSoftTest::SetUp();
    folder_ = std::make_unique<maptest::ScopedFolder>(HV_RUN_DIR);
    ASSERT_TRUE(Core::AnimationManager().Load("data/animations.xml"));
    Fx::LoadWeatherSprites();
    ASSERT_NE(Fx::RainDropStyle()->sprite, nullptr);
  }
  void TearDown() override {
    Fx::ReleaseWeatherSprites();
    Core::AnimationManager().Clear();
    folder_.reset();
    FxSoftTest::TearDown();
  }
  std::unique_ptr<maptest::ScopedFolder> folder_;
  testsupport::TempDir out_;
};

TEST_F(WeatherGolden, RainAtFullWithABoltStruckAtTheMiddleOfTheScreen) {
  RandomLcgSeed(41);
  PresentationRandom().Seed(41);
  Fx::cRain rain;
  rain.settings = {150, 0.25f, 60, 20000, 0, 0};
  rain.StartRain(20000);
  for (i32 t = 0; t < 8000; t += 25) {
    rain.Update(25);
    rain.UpdateAnimation(25);
  }
  Fx::cThunder bolt;
  bolt.anims[0].Assign(*Core::AnimationManager().Get("Fx_Lightning"));
  bolt.Strike({512, 500}, -1, 0);
  cMapDrawContext context;
  context.target = &context;
  grFillRect(0, 0, 1024, 768, 0xFF407040);
  bolt.Draw(&context);
  rain.Draw(&context);
  EXPECT_EQ(uitest::compareWithGolden(std::string(HV_TEST_DATA) + "/fx/rain_bolt.png", out_.path()),
            uitest::kGoldenMatch);
}

}  // namespace
