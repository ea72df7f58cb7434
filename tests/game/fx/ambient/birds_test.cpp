// Birds: a crossing at 0.5 px per ms, a launch's draws in order, the pauses, amount 0 and a
// clamped amount, and both records in their orders.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "game/core/util/random_lcg.h"
#include "game/fx/ambient/birds.h"
#include "tests/game/fx/fx_fixture.h"
#include "tests/game/fx/weather/weather_fixture.h"

namespace {

using Fx::cBird;
using Fx::cBirds;

// The way from -100 to 1124 is 1224 px, which takes 2448 ms at 0.5 px per ms. At 2448 ms the bird
// stands exactly on 1124 and is still active; it has to be past that point, so the loop counts one
// update more.
TEST(Birds, ABirdAtHalfAPixelPerMillisecondCrossesIn2448Ms) {
  cBird bird;
  cAnimation picture;
  // The loop looks at the coming value through a copy of the generator and steps the real one
  // until that value sends the bird right. 16384 * 100 / 32768 is 50 and passes, 16383 gives 49 in
  // whole numbers and does not. The draw itself is left for Launch.
  RandomLcgSeed(2);  // the side: a value of 16384 or more flies right
  while (cRandomLcg(RandomLcgState()).Next() * 100 / 32768 < 50) RandomLcgNext();
  bird.Launch(picture, 1.0f, 1.0f, 0.0f, 1000, 0.5f);
  ASSERT_EQ(bird.x, -100.0f);
  ASSERT_EQ(bird.speed, 0.5f);
  i32 t = 0;
  // The limit on t keeps a bird that never lands from hanging the test.
  while (bird.active != 0 && t < 10000) {
    const i32 result = bird.Update(1);
    ++t;
    if (bird.active == 0) {
      EXPECT_EQ(result, cBird::kLanded);
    }
  }
  EXPECT_EQ(t, 2449) << "past 1124 at the first update after 2448 ms";
}

// Each property is worked out again from the raw values of the same seed, so a draw added, dropped
// or moved in the launch shifts the values after it and fails here. The order is part of what is
// tested.
TEST(Birds, ALaunchDrawsPictureScaleFactorAmplitudePeriodSpeedSideAndHeight) {
  cBirds birds;
  birds.anims[0].SetFrameCount(2);
  birds.anims[1].SetFrameCount(3);
  birds.scaleMin = 1.0f, birds.scaleMax = 2.0f;
  birds.animFactorMin = 0.5f, birds.animFactorMax = 1.5f;
  birds.sinAmplMin = 10.0f, birds.sinAmplMax = 20.0f;
  birds.sinPeriodMin = 1000, birds.sinPeriodMax = 3000;
  birds.velMin = 20.0f, birds.velMax = 40.0f;
  birds.startTimeOutMin = birds.startTimeOutMax = 100;
  birds.timeOutMin = birds.timeOutMax = 500;
  birds.firstBirdProbability = 50;
  birds.amount = 1;
  constexpr u32 kSeed = 31;
  RandomLcgSeed(kSeed);
  // The pause of 100 ms runs out within the single update of 100 ms below, which therefore
  // launches this bird.
  birds.Bird(0).pause = {0, 100, 0};
  birds.UpdateAnimation(100);
  EXPECT_EQ(fxtest::DrawsSince(kSeed, RandomLcg()), 8);
  const std::vector<i32> v = fxtest::ValuesOf(kSeed, 8);
  // Dividing by 32768 means the upper bound is never drawn, as the largest value is 32767. The
  // period and the height further down divide by 32767 instead and do reach their upper ends, 3000
  // and 668.
  auto U = [](f32 a, f32 b, i32 r) { return a + (b - a) * f32(r) / 32768.0f; };
  const cBird& b = std::as_const(birds).Bird(0);
  EXPECT_EQ(b.active, 1);
  EXPECT_EQ(b.animation.FrameCount(), v[0] * 100 / 32768 < 50 ? 2 : 3);
  EXPECT_FLOAT_EQ(b.scale, U(1.0f, 2.0f, v[1]));
  EXPECT_FLOAT_EQ(b.animFactor, U(0.5f, 1.5f, v[2]));
  EXPECT_FLOAT_EQ(b.amplitude, U(10.0f, 20.0f, v[3]));
  EXPECT_EQ(b.phase.timer.period, 1000 + i32(std::nearbyint(f32(v[4]) / 32767.0f * 2000.0f)));
  const bool left = v[6] * 100 / 32768 < 50;
  // The drawn velocity is divided by 40, so 20 becomes 0.5 px per ms; the sign carries the side.
  EXPECT_FLOAT_EQ(b.speed, (left ? -1.0f : 1.0f) * U(20.0f, 40.0f, v[5]) / 40.0f);
  // A bird flying left starts beyond the right edge and has its picture mirrored.
  EXPECT_EQ(b.x, left ? 1124.0f : -100.0f);
  EXPECT_EQ(b.animation.Has(kAnimFlipX), left);
  EXPECT_EQ(b.y, 100.0f + std::nearbyint(f32(v[7]) / 32767.0f * 568.0f));
}

TEST(Birds, AmountZeroDrawsNothingAndAnAmountPastTenIsKeptToTen) {
  testsupport::TempDir dir;
  const std::string ini = dir.write("map.ini", "[B0]\ntype=fx\nsubType=birds\namount=0\n"
                                               "[B12]\ntype=fx\nsubType=birds\namount=12\n"
                                               "[Bneg]\ntype=fx\nsubType=birds\namount=-3\n");
  cBirds none;
  ASSERT_TRUE(none.LoadIni(ini.c_str(), "B0"));
  // Seeding after LoadIni leaves out whatever loading draws, so the state compared below covers
  // the 100 updates alone.
  RandomLcgSeed(1);
  for (i32 i = 0; i < 100; ++i) none.UpdateAnimation(100);
  EXPECT_EQ(RandomLcgState(), cRandomLcg(1).State()) << "no bird is launched";
  // The amount is held to 0..10 from both ends: 12 becomes 10 and -3 becomes 0.
  for (const auto& [section, kept] : {std::pair{"B12", 10}, std::pair{"Bneg", 0}}) {
    cBirds birds;
    ASSERT_TRUE(birds.LoadIni(ini.c_str(), section));
    EXPECT_EQ(birds.amount, kept) << section;
  }
  iniFreeAll();
}

// Nearly every key gets a number of its own, so two fields swapped in either record would show up
// in the comparison.
TEST(Birds, MapIniReadsZeroForMissingKeysAndBothRecordsKeepTheirOrder) {
  testsupport::TempDir dir;
  const std::string ini = dir.write("map.ini", "[Birds]\ntype=fx\nsubType=birds\ntimeOutMin=1\ntimeOutMax=2\n"
                                               "velMin=3\nvelMax=4\nsinPeriodMin=5\nsinPeriodMax=6\nsinAmplMin=7\n"
                                               "sinAmplMax=8\nanimFactorMin=9\nanimFactorMax=10\n"
                                               "startTimeOutMin=11\nstartTimeOutMax=12\nscaleMin=0\n"
                                               "scaleMax=14\namount=3\n");
  cBirds birds;
  EXPECT_EQ(birds.firstBirdProbability, 50) << "a new object's";
  ASSERT_TRUE(birds.LoadIni(ini.c_str(), "Birds"));
  EXPECT_EQ(birds.firstBirdProbability, 0) << "a missing key reads 0";
  EXPECT_EQ(birds.scaleMin, 0.0f);
  // The starting pauses are drawn from startTimeOutMin..startTimeOutMax, here 11 to 12, and are
  // already set after LoadIni.
  for (i32 i = 0; i < cBirds::kBirds; ++i) EXPECT_EQ(birds.Bird(i).pause.period >= 11, true);
  birds.PostLoadInit();
  EXPECT_EQ(birds.scaleMin, 1.0f) << "0 becomes 1 after loading";
  const std::string block = weathertest::BlockOf(birds);
  // Sixteen fields of 4 bytes make a tail of 64 bytes. It ends with the amount 3, the probability
  // 0 from the missing key, the scaleMin that was raised to 1, and scaleMax.
  const std::string tail = maptest::Bytes()
                               .I32(1).I32(2).F32(3).F32(4).I32(5).I32(6).F32(7).F32(8).F32(9).F32(10)
                               .I32(11).I32(12).I32(3).I32(0).F32(1).F32(14)
                               .str();
  ASSERT_GE(block.size(), tail.size());
  // Only the end of the block is compared, because other data may stand in front of the birds' own
  // fields.
  EXPECT_EQ(block.substr(block.size() - tail.size()), tail);
  cBirds back;
  ASSERT_TRUE(weathertest::LoadsWhole(back, block));
  EXPECT_EQ(back.amount, 3);
  EXPECT_EQ(back.scaleMax, 14.0f);
  const std::string saved = dir.file("saved.ini");
  birds.SaveIni(saved.c_str());
  // This object gets no PostLoadInit, so its scaleMin of 1 can only come from the saved file.
  cBirds fromIni;
  ASSERT_TRUE(fromIni.LoadIni(saved.c_str(), "Birds"));
  const std::string again = weathertest::BlockOf(fromIni);
  EXPECT_EQ(again.substr(again.size() - tail.size()), tail) << "every key written and read back";
  iniFreeAll();
}

}  // namespace
