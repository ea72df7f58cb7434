// The weather fixture map in both forms: the map tool's map.bin (written from what map.ini loads,
// defaults included) and the map.ini load the same objects with the same fields, but for the
// caustic alpha that map.bin keeps in one byte.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/core/util/name_hash.h"
#include "game/core/util/random_lcg.h"
#include "game/fx/ambient/birds.h"
#include "game/fx/ambient/caustic.h"
#include "game/fx/ambient/flies.h"
#include "game/fx/ambient/flying_message.h"
#include "game/fx/weather/rain.h"
#include "game/fx/weather/snow.h"
#include "game/map/core/map.h"
#include "game/map/core/map_globals.h"
#include "test_paths.h"
#include "tests/game/map/core/staged_map_fixture.h"

namespace {

// Loads the weather map in either form and turns its objects into lines of text. Two loads can
// then be compared as two lists of strings, and these stay valid after the map they came from has
// ended.
class WeatherFiles : public maptest::StagedMapTest {
protected:
  WeatherFiles() : StagedMapTest({}, {EventRainStarted, EventRainEnded, EventSnowStarted, EventSnowEnded}) {}
  // The flag picks the form: true loads map.bin and false loads map.ini.
  void Load(bool binary) { LoadMap(std::string(HV_MAP_FIXTURES) + "/weather", binary, 11); }
  // The flying messages on the level map (they keep no name).
  static i32 Messages() {
    i32 n = 0;
    for (i32 i = 0; i < gLevelMap->Count(); ++i) n += dynamic_cast<Fx::cFlyingMessage*>(gLevelMap->At(i)) ? 1 : 0;
    return n;
  }
  // The stored fields of the fixture's objects as lines.
  std::vector<std::string> Fields() {
    std::vector<std::string> lines;
    auto* rain = Named<Fx::cRain>("Rain");
    auto* snow = Named<Fx::cSnow>("Snow");
    auto* birds = Named<Fx::cBirds>("Birds");
    auto* flies = Named<Fx::cFlies>("Flies");
    auto* bright = Named<Fx::cCaustic>("CausticBright");
    auto* dim = Named<Fx::cCaustic>("CausticDim");
    // The drop area has no fields to compare here, so only its presence is checked.
    EXPECT_NE(Named<Fx::cRainDropArea>("Drops"), nullptr);
    EXPECT_EQ(Messages(), 2);
    // A gtest ASSERT cannot be used in a function that returns a value. The failure is recorded by
    // hand instead, and the empty list is returned before a null object is read.
    if (rain == nullptr || snow == nullptr || birds == nullptr || flies == nullptr || bright == nullptr ||
        dim == nullptr) {
      ADD_FAILURE() << "an object of the fixture is missing";
      return lines;
    }
    // A braced list needs one element type, so both pointers are cast to the base class that holds
    // the settings.
    for (const Fx::cWeather* w : {static_cast<Fx::cWeather*>(rain), static_cast<Fx::cWeather*>(snow)}) {
      std::ostringstream s;
      const Fx::cWeatherSettings& k = w->settings;
      s << w->name.Text() << " " << k.maxRate << " " << k.fadePeriod << " " << k.darkOpacity << " " << k.period << " "
        << k.startPeriodMin << " " << k.startPeriodMax << " layer " << w->layer;
      lines.push_back(s.str());
    }
    std::ostringstream b;
    b << "birds " << birds->timeOutMin << " " << birds->timeOutMax << " " << birds->velMin << " " << birds->velMax << " "
      << birds->sinPeriodMin << " " << birds->sinPeriodMax << " " << birds->sinAmplMin << " " << birds->sinAmplMax
      << " " << birds->animFactorMin << " " << birds->animFactorMax << " " << birds->startTimeOutMin << " "
      << birds->startTimeOutMax << " " << birds->scaleMin << " " << birds->scaleMax << " " << birds->amount << " "
      << birds->firstBirdProbability;
    lines.push_back(b.str());
    std::ostringstream f;
    // The switch to hex comes after the amount, so 20 stays decimal and only the colour is written
    // in hex.
    f << "flies " << flies->amount << " " << std::hex << flies->colour;
    lines.push_back(f.str());
    for (const Fx::cCaustic* c : {bright, dim}) {
      std::ostringstream s;
      // The line holds AlphaByte and not the stored alpha, which the test checks separately,
      // because -1 and 300 both show as 255 when read from map.ini.
      s << c->name.Text() << " " << c->causticPeriod << " " << c->causticDir << " " << c->xScalePeriod << " "
        << c->yScalePeriod << " " << c->xScaleAmplitude << " " << c->yScaleAmplitude << " byte " << c->AlphaByte();
      lines.push_back(s.str());
    }
    return lines;
  }
};

TEST_F(WeatherFiles, BothFormsLoadTheSameFieldsButTheCausticAlpha) {
  Load(false);
  // The lines and the count are taken before End, because the second load replaces the map and its
  // objects.
  const std::vector<std::string> fromText = Fields();
  const i32 textCount = gLevelMap->Count();
  ASSERT_NE(Named<Map::cObject>("LateDrops"), nullptr);
  // -1 is what a caustic holds when its section gives no alpha; it draws as the full 255.
  EXPECT_EQ(Named<Fx::cCaustic>("CausticDim")->alpha, -1);
  EXPECT_EQ(Named<Fx::cCaustic>("CausticBright")->alpha, 300);
  End();
  Load(true);
  const std::vector<std::string> fromBinary = Fields();
  EXPECT_EQ(gLevelMap->Count(), textCount) << "the messages' records end where the next begins";
  EXPECT_NE(Named<Map::cObject>("LateDrops"), nullptr);
  // A byte keeps 300 modulo 256, which is 44, and that is small enough to stay positive when
  // signed.
  EXPECT_EQ(Named<Fx::cCaustic>("CausticBright")->alpha, 44) << "300 in one signed byte";
  const std::vector<std::string> expectedText = {
      "Rain 150 0.33 400 3000 500 500 layer 80",
      "Snow 10 0.5 50 4000 700 900 layer 80",
      "birds 100 200 20 40 500 900 5 10 1 2 100 300 1 2 10 30",
      "flies 20 ffc86432",
      "CausticBright 10000 0.8 3000 0 0.2 0.3 byte 255",
      "CausticDim 4000 0 0 0 0 0 byte 255",
  };
  EXPECT_EQ(fromText, expectedText);
  // The map tool writes what map.ini loads, its defaults included.
  std::vector<std::string> expectedBinary = expectedText;
  // Only the bright caustic differs: its 300 is held at 255 when it comes from text, but is
  // already 44 when it comes from map.bin.
  expectedBinary[4] = "CausticBright 10000 0.8 3000 0 0.2 0.3 byte 44";
  EXPECT_EQ(fromBinary, expectedBinary);
}

TEST_F(WeatherFiles, TheLoadedWeatherStopsAfterItsFirstWaitsAndFallsAfterItsSecond) {
  Load(true);
  // Rain waits 500 ms twice and starts near 1000 ms. Snow waits 700 to 900 ms twice and starts
  // between 1400 and 1800 ms. Rain lasts 3000 ms and snow 4000 ms, so at 3500 ms both still fall
  // and neither has sent a second end.
  for (i32 t = 0; t < 3500; t += 25) {
    gLevelMap->UpdateAnimations(25);
    gLevelMap->Update(25);
  }
  std::vector<i32> ids;
  for (const cGameEvent& e : level.events) {
    // The range test relies on the four weather ids lying next to each other, from
    // EventRainStarted to EventSnowEnded.
    if (e.id >= EventRainStarted && e.id <= EventSnowEnded) ids.push_back(e.id);
  }
  EXPECT_EQ(ids, (std::vector<i32>{EventRainEnded, EventSnowEnded, EventRainStarted, EventSnowStarted}));
  EXPECT_TRUE(Named<Fx::cRain>("Rain")->Falling());
  EXPECT_GT(Named<Fx::cRain>("Rain")->Drops().AliveDrops(), 0);
  EXPECT_EQ(Messages(), 2) << "a message never given its text never starts its fade";
}

}  // namespace
