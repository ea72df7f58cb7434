// The rain: its wait, fades and events; the drop system's rate, pool, wrap and draws; its two
// readers with their defaults and the order of its records; the darkness and the sound level.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/snd/snd.h"
#include "game/core/util/random_lcg.h"
#include "game/fx/weather/rain.h"
#include "tests/game/fx/fx_fixture.h"
#include "tests/game/fx/weather/weather_fixture.h"
#include "snd/snd_support.h"

namespace {

using Fx::cRain;
using Fx::cRainDrops;
using weathertest::WeatherTest;

// Runs a rain on simulated milliseconds. PostLoadInit begins its cycle with a wait that ends in a
// stop, then a second wait that ends in rain; equal wait bounds remove the random part, so event
// times are exact.
class Rain : public WeatherTest {
protected:
  // A rain of the period with pinned waits.
  void Configure(cRain& rain, i32 period, i32 wait) {
    // The six values are the maximum rate, fade share, dark opacity, period, and the least and
    // greatest wait.
    rain.settings = {150, 0.33f, 30, period, wait, wait};
    rain.PostLoadInit();
  }
  void Run(cRain& rain, i32 ms, i32 dt = 100) {
    for (i32 t = 0; t < ms; t += dt) {
      rain.Update(dt);
      rain.UpdateAnimation(dt);
    }
  }
};

TEST_F(Rain, TheFirstWaitEndsInAStopAndTheSecondInARainThatFadesInRainsAndFadesOut) {
  cRain rain;
  EXPECT_EQ(rain.layer, 80);
  EXPECT_FALSE(rain.Has(Map::ObjectFlags::Operable));
  // The fade is 0.33 * 30000 = 9900 ms, so the rain darkens until 9900, stays full until 30000 -
  // 9900 = 20100 and fades until 30000.
  Configure(rain, 30000, 1000);
  EXPECT_TRUE(rain.Falling()) << "created shown";
  Run(rain, 1000);
  EXPECT_FALSE(rain.Falling());
  EXPECT_EQ(Ids(), std::vector<i32>{EventRainEnded}) << "a stop without sound or emitter";
  Run(rain, 1000);
  ASSERT_TRUE(rain.Falling());
  EXPECT_EQ(Ids(), (std::vector<i32>{EventRainEnded, EventRainStarted}));
  Run(rain, 9800);
  EXPECT_LT(rain.darkness.current, 30.0f) << "fading in until 9900";
  Run(rain, 100);
  EXPECT_NEAR(rain.darkness.current, 30.0f, 0.01f);
  EXPECT_NEAR(rain.rateRamp.current, 150.0f, 0.01f);
  Run(rain, 10100);  // 20000 ms of rain
  EXPECT_NEAR(rain.darkness.current, 30.0f, 0.01f) << "full rain until 20100";
  Run(rain, 100);
  EXPECT_NEAR(rain.darkness.current, 30.0f - 30.0f / 9900.0f * 100.0f, 0.01f) << "the fade-out began at 20100";
  Run(rain, 9800);  // 29900 ms
  EXPECT_TRUE(rain.Falling());
  EXPECT_NEAR(rain.darkness.current, 0.0f, 0.01f);
  // The rate fades to 10, not to zero, while the darkness goes all the way down.
  EXPECT_NEAR(rain.rateRamp.current, 10.0f, 0.01f);
  Run(rain, 100);
  EXPECT_FALSE(rain.Falling());
  EXPECT_EQ(Ids(), (std::vector<i32>{EventRainEnded, EventRainStarted, EventRainEnded}));
  EXPECT_EQ(rain.Drops().AliveDrops(), 0) << "every drop dies with the stop";
}

TEST_F(Rain, ItsEventsCarryNoObjectsAndNoResource) {
  cRain rain;
  // With a wait of 100 ms, a run of 200 ms holds the stop and the start, one event for each.
  Configure(rain, 500, 100);
  Run(rain, 200);
  ASSERT_EQ(level.events.size(), 2u);
  for (const cGameEvent& e : level.events) {
    SCOPED_TRACE(e.id);
    EXPECT_EQ(e.objectId, -1);
    EXPECT_EQ(e.secondId, -1);
    EXPECT_EQ(e.resource, kNoResource);
    EXPECT_EQ(e.tag, 0u);
    EXPECT_EQ(e.x, 0);
    EXPECT_EQ(e.y, 0);
    EXPECT_EQ(e.amount, 0);
    EXPECT_EQ(e.value, 0);
  }
}

TEST_F(Rain, AZeroLengthFadeStartsAtItsEnd) {
  cRain rain;
  rain.settings = {150, 0.0f, 40, 1000, 0, 0};
  rain.StartRain(1000);
  // A ramp of no length has to take its end value when it starts, as it has no time left in which
  // a later step could carry it there.
  EXPECT_EQ(rain.rateRamp.current, 150.0f) << "a 0 ms fade-in leaves the rain wet";
  EXPECT_EQ(rain.darkness.current, 40.0f);
  Run(rain, 500);
  EXPECT_EQ(rain.DarknessAlpha(), 40);
  EXPECT_GT(rain.Drops().AliveDrops(), 0);
}

TEST(WeatherFade, ItsLengthIsTheTruncatedShareOfThePeriodWithin32Bits) {
  // The product is taken in single precision: 0.7f is a little below 0.7, and in double the result
  // would truncate to 6999. Values outside 32 bits go to the nearest limit and a NaN gives 0,
  // since converting them directly is undefined in C++.
  struct Case {
    f32 share;
    i32 period;
    i32 length;
  } cases[] = {{0.33f, 30000, 9900},
               {0.7f, 10000, 7000},  // the single-precision product is 7000 exactly
               {0.25f, -4000, -1000},
               {1e30f, 1000, 2147483647},
               {-1e30f, 1000, -2147483647 - 1},
               {std::nanf(""), 1000, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.share);
    EXPECT_EQ(Fx::FadeLength(c.share, c.period), c.length);
  }
}

TEST_F(Rain, TheDebugSwitchRainsAtOnceAndAgainForAHundredSeconds) {
  // Set before Configure, because PostLoadInit then starts the rain at once and skips the 50000 ms
  // wait.
  SetDebugSwitch(DebugSwitch::Game_Rain, 1);
  cRain rain;
  Configure(rain, 30000, 50000);
  EXPECT_TRUE(rain.Falling());
  EXPECT_EQ(rain.cycleTimer.period, 100000);
  EXPECT_EQ(Ids(), std::vector<i32>{EventRainStarted});
  Run(rain, 100000, 1000);
  EXPECT_TRUE(rain.Falling());
  EXPECT_EQ(Ids(), (std::vector<i32>{EventRainStarted, EventRainEnded, EventRainStarted}));
  EXPECT_EQ(rain.cycleTimer.period, 100000);
}

TEST_F(Rain, TheOverlayNeverPassesOpaqueAndTheSoundLevelFallsOverTheRain) {
  cRain rain;
  // The opacity of 1000 is beyond what a byte of alpha holds, so at full fade it has to be cut to
  // 255. The volume falls in a straight line: 0.5 after 5000 of 10000 ms, 0.01 after 9900.
  rain.settings = {150, 0.1f, 1000, 10000, 0, 0};
  rain.StartRain(10000);
  EXPECT_EQ(rain.volumeRamp.current, 1.0f);
  Run(rain, 5000);
  EXPECT_EQ(rain.DarknessAlpha(), 255);
  EXPECT_NEAR(rain.volumeRamp.current, 0.5f, 0.01f);
  Run(rain, 4900);
  EXPECT_NEAR(rain.volumeRamp.current, 0.01f, 0.005f);
}

TEST_F(Rain, NoRainSoundWhileObjectSoundsAreOff) {
  SetObjectSoundsOn(false);
  cRain rain;
  rain.settings = {150, 0.33f, 30, 1000, 0, 0};
  rain.StartRain(1000);
  EXPECT_EQ(rain.Sound(), nullptr);
  rain.SetActive(true);
  Run(rain, 200);
  EXPECT_EQ(rain.Sound(), nullptr);
  EXPECT_GT(rain.Drops().AliveDrops(), 0) << "the drops still fall";
}

TEST(RainDrops, RateOneHundredFiftyMakesSixDropsAStepUntilThePoolIsFull) {
  RandomLcgSeed(7);
  Fx::cDropStyle style;
  cRainDrops drops;
  // A step is 40 ms, so 150 a second gives 6 drops. After 83 steps 498 live, and the pool of 500
  // takes two more.
  Fx::cDropEmitter& e = drops.StartEmitter(150.0f, &style);
  // Set between StartEmitter and the first step, as a drop gets its life when it is made; a zero
  // range makes every life 3400 ms.
  e.lifeRange = 0;
  e.lifeMin = 3400;  // a drop dies on its 86th step
  drops.Step();
  EXPECT_EQ(drops.AliveDrops(), 6);
  for (i32 step = 2; step <= 83; ++step) drops.Step();
  EXPECT_EQ(drops.AliveDrops(), 498);
  drops.Step();
  EXPECT_EQ(drops.AliveDrops(), 500) << "two of the six due fit";
  EXPECT_EQ(e.emitted, 500);
  drops.Step();
  EXPECT_EQ(e.emitted, 500) << "none while 500 live";
  drops.Step();
  drops.Step();  // step 87: the first six died
  EXPECT_EQ(drops.AliveDrops(), 500);
  EXPECT_EQ(e.emitted, 506) << "the missing drops come as others die";
}

TEST(RainDrops, TheClockWrapsAtTenMinutesAndTheCountIsWorkedOutAgain) {
  RandomLcgSeed(7);
  Fx::cDropStyle style;
  cRainDrops drops;
  Fx::cDropEmitter& e = drops.StartEmitter(150.0f, &style);
  // One 40 ms step takes the clock to 600080, past the 600000 ms limit, and leaves 80. The count
  // has to follow the clock: 80 ms at 150 a second is 12.
  e.clock = 600040;
  e.emitted = 0;
  drops.Step();
  EXPECT_EQ(e.clock, 80);
  EXPECT_EQ(e.emitted, 12) << "6 counted for the 40 ms left, 6 made";
  EXPECT_EQ(drops.AliveDrops(), 6);
}

TEST(RainDrops, ADropDrawsADiscardedValueItsLifeTwoForItsPlaceAndOneForItsFall) {
  constexpr u32 kSeed = 99;
  RandomLcgSeed(kSeed);
  Fx::cDropStyle style;
  cRainDrops drops;
  drops.StartEmitter(25.0f, &style);  // one drop a step
  drops.Step();
  EXPECT_EQ(fxtest::DrawsSince(kSeed, RandomLcg()), 5);
  // v[0] is drawn and not used, yet it must stay in the sequence, or the later values would shift
  // by one.
  const std::vector<i32> v = fxtest::ValuesOf(kSeed, 5);
  const Fx::cDrop& d = drops.Drop(0);
  ASSERT_TRUE(d.alive);
  EXPECT_EQ(d.life, 1000 + v[1] * 2500 / 32768);
  const f32 r1 = f32(v[2]) / 32768.0f, r2 = f32(v[3]) / 32768.0f;
  // A pair whose sum reaches 1 is mirrored, which keeps the point in a triangle: 0.75 and 0.5
  // become 0.25 and 0.5.
  const f32 a = r1 + r2 < 1.0f ? r1 : 1.0f - r1;
  const f32 b = r1 + r2 < 1.0f ? r2 : 1.0f - r2;
  EXPECT_FLOAT_EQ(d.position.x, a * 1124.0f + b * 1124.0f);
  EXPECT_FLOAT_EQ(d.position.y, b * 100.0f);
  // One draw sets both parts of the fall, so they are tied together: the slowest drop, at 10 down,
  // drifts by -2.5, and faster ones drift less.
  const f32 r = f32(v[4]) / 32768.0f;
  EXPECT_FLOAT_EQ(d.velocity.x, -2.5f + r * 0.5f);
  EXPECT_FLOAT_EQ(d.velocity.y, 10.0f + r * 20.0f);
  EXPECT_EQ(d.age, 0);
}

TEST_F(Rain, MaxRateZeroIsTheDefaultInMapIniAndStaysZeroInMapBin) {
  // A zero in the ini counts as absent and gives 150, just as the keys left out give their
  // defaults. The binary record has every field, so its zero is kept.
  const std::string ini = MapIni("[Rain]\ntype=fx\nsubType=rain\nmaxRate=0\nperiod=30000\nstartPeriodMin=5\n"
                                 "startPeriodMax=9\nlayer=3\n");
  cRain fromIni;
  ASSERT_TRUE(fromIni.LoadIni(ini.c_str(), "Rain"));
  EXPECT_EQ(fromIni.settings.maxRate, 150);
  EXPECT_FLOAT_EQ(fromIni.settings.fadePeriod, 0.33f);
  EXPECT_EQ(fromIni.settings.darkOpacity, 30);
  EXPECT_EQ(fromIni.settings.period, 30000);
  EXPECT_EQ(fromIni.layer, 80) << "the map's layer is overridden";
  cRain zero;
  zero.settings = {};
  const std::string block = weathertest::BlockOf(zero);
  cRain fromBin;
  ASSERT_TRUE(weathertest::LoadsWhole(fromBin, block));
  EXPECT_EQ(fromBin.settings.maxRate, 0);
  EXPECT_EQ(fromBin.settings.fadePeriod, 0.0f);
  EXPECT_EQ(fromBin.settings.darkOpacity, 0);
}

TEST_F(Rain, BothRecordsHoldTheSixSettingsInOrder) {
  cRain rain;
  rain.SetName("Rain");
  rain.settings = {120, 0.25f, 40, 20000, 1000, 2000};
  const std::string block = weathertest::BlockOf(rain);
  // Just the end of the block is compared, because the fields of the base object come first.
  const std::string tail = maptest::Bytes().I32(120).F32(0.25f).I32(40).I32(20000).I32(1000).I32(2000).str();
  ASSERT_GE(block.size(), tail.size());
  EXPECT_EQ(block.substr(block.size() - tail.size()), tail);
  cRain back;
  ASSERT_TRUE(weathertest::LoadsWhole(back, block));
  EXPECT_EQ(back.settings.startPeriodMax, 2000);
  // Two bytes fewer cut the last setting in half, and the load has to fail.
  EXPECT_FALSE(weathertest::LoadsWhole(back, block.substr(0, block.size() - 2)));
  const std::string file = dir.file("saved.ini");
  rain.SaveIni(file.c_str());
  cRain fromIni;
  ASSERT_TRUE(fromIni.LoadIni(file.c_str(), "Rain"));
  EXPECT_EQ(fromIni.settings.maxRate, 120);
  EXPECT_FLOAT_EQ(fromIni.settings.fadePeriod, 0.25f);
  EXPECT_EQ(fromIni.settings.startPeriodMin, 1000);
  EXPECT_EQ(fromIni.settings.startPeriodMax, 2000);
}

}  // namespace

namespace {

// The engine's sound library on a headless device with one looping "rain" sound.
class RainSound : public sndtest::SoundLibrary {
protected:
  void SetUp() override {
    SoundLibrary::SetUp();
    numberedWav("rain.wav", 44100);
    writeFile("sounds.ini", "[main]\nmaxvolume=1.0\n[rain]\nname=" + dir.file("rain.wav") + "\nloop=1\n");
    sndLoadScript(dir.file("sounds.ini").c_str());
  }
  void TearDown() override {
    // The switch is global and the test turns it off, so it is put back before the library goes
    // down.
    SetObjectSoundsOn(true);
    SoundLibrary::TearDown();
  }
};

TEST_F(RainSound, ItLoopsWhileItRainsPausesWhenInactiveAndGoesWithTheRain) {
  maptest::LevelEvents level;
  Fx::cRain rain;
  rain.settings = {150, 0.25f, 30, 2000, 1000, 1000};
  rain.StartRain(2000);
  ASSERT_NE(rain.Sound(), nullptr);
  rain.UpdateAnimation(25);
  EXPECT_TRUE(sndIsPlaying(rain.Sound()));
  rain.SetActive(false);
  EXPECT_FALSE(sndIsPlaying(rain.Sound()));
  rain.SetActive(true);
  EXPECT_TRUE(sndIsPlaying(rain.Sound()));
  // 2000 ms in 25 ms steps is the whole rain, so the loop carries it to its stop.
  for (i32 t = 0; t < 2000; t += 25) {
    rain.Update(25);
    rain.UpdateAnimation(25);
  }
  EXPECT_FALSE(rain.Falling());
  EXPECT_EQ(rain.Sound(), nullptr) << "stopped and released with the rain";
  rain.SetActive(true);
  EXPECT_EQ(rain.Sound(), nullptr);
  SetObjectSoundsOn(false);
  rain.StartRain(2000);
  EXPECT_EQ(rain.Sound(), nullptr) << "silent in a fast playback";
}

}  // namespace
