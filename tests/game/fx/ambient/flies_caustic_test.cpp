// Flies: the push from the pointer and its decay, the box the dots keep to, the colour in both
// records. Caustic: the scroll along its direction, the default period, the alpha byte and its
// map.bin byte.
#include <gtest/gtest.h>

#include <cmath>

#include "game/core/util/random_lcg.h"
#include "game/fx/ambient/caustic.h"
#include "game/fx/ambient/flies.h"
#include "tests/game/fx/weather/weather_fixture.h"

namespace {

using Fx::cCaustic;
using Fx::cFlies;

// A hover sets the speed to 1 and each Update multiplies it by 0.7, so ten updates leave 0.7^10,
// about 0.028. The second half renews the push before every step.
TEST(Flies, TheHoverPushDecaysBySevenTenthsAStepAndTheDotsKeepToTheBox) {
  cFlies flies;
  EXPECT_TRUE(flies.Has(Map::ObjectFlags::Operable)) << "the swarm takes the pointer";
  flies.position = {100.0f, 100.0f};
  flies.amount = 20;
  RandomLcgSeed(3);
  flies.SetHalfSize({10, 5});
  flies.OnHover({400, 100});
  EXPECT_EQ(flies.speed, 1.0f);
  for (i32 i = 0; i < 10; ++i) flies.Update(25);
  EXPECT_LT(flies.speed, 0.03f);
  EXPECT_NEAR(flies.speed, std::pow(0.7f, 10.0f), 1e-6f);
  // These 200 steps of 25 ms push for 5 s from the same side, 300 px to the right of the swarm, so
  // dots that were not held back would leave the box.
  for (i32 i = 0; i < 200; ++i) {
    flies.OnHover({400, 100});
    flies.Update(25);
    flies.UpdateAnimation(25);
  }
  for (i32 i = 0; i < cFlies::kDots; ++i) {
    SCOPED_TRACE(i);
    // Dot positions count from the swarm's centre, so the half sizes 10 and 5 bound them on both
    // sides.
    EXPECT_LE(std::fabs(flies.Dot(i).x), 10.0f);
    EXPECT_LE(std::fabs(flies.Dot(i).y), 5.0f);
  }
}

// The half size -8 by -4 has to hold the dots just as 8 by 4 does; a limit that used the sign as
// it stands would have its ends the wrong way round.
TEST(Flies, ANegativeBoxCountsByItsSize) {
  cFlies flies;
  flies.amount = 20;
  flies.SetHalfSize({-8, -4});
  flies.OnHover({50, 50});
  for (i32 i = 0; i < 50; ++i) {
    flies.Update(25);
    flies.UpdateAnimation(25);
  }
  for (i32 i = 0; i < cFlies::kDots; ++i) {
    EXPECT_LE(std::fabs(flies.Dot(i).x), 8.0f);
    EXPECT_LE(std::fabs(flies.Dot(i).y), 4.0f);
  }
}

TEST(Flies, AnAmountPastTwentyIsKeptAndTheColourTravelsInBothRecords) {
  testsupport::TempDir dir;
  const std::string ini = dir.write("map.ini", "[Flies]\ntype=fx\nsubType=flies\nboundXS=30\nboundYS=20\n"
                                               "amount=25\nr=10\ng=20\nb=30\na=200\nanim0=MapA\n");
  cFlies flies;
  ASSERT_TRUE(flies.LoadIni(ini.c_str(), "Flies"));
  EXPECT_EQ(flies.amount, 20);
  // The packed colour holds alpha in the top byte, then red, green and blue: 200 is C8, 10 is 0A,
  // 20 is 14 and 30 is 1E.
  EXPECT_EQ(flies.colour, 0xC80A141Eu);
  EXPECT_EQ(flies.anims[0].idKey, 0u) << "the swarm reads no animations";
  const std::string block = weathertest::BlockOf(flies);
  // The last 8 bytes are the amount, already cut to 20, and then the four colour bytes in the
  // order r, g, b, a, which is not the order of the packed value.
  EXPECT_EQ(block.substr(block.size() - 8), maptest::Bytes().I32(20).U8(10).U8(20).U8(30).U8(200).str());
  cFlies back;
  ASSERT_TRUE(weathertest::LoadsWhole(back, block));
  EXPECT_EQ(back.colour, 0xC80A141Eu);
  const std::string saved = dir.file("saved.ini");
  flies.SaveIni(saved.c_str());
  cFlies fromIni;
  ASSERT_TRUE(fromIni.LoadIni(saved.c_str(), "Flies"));
  EXPECT_EQ(fromIni.colour, 0xC80A141Eu);
  EXPECT_EQ(fromIni.amount, 20);
  iniFreeAll();
}

// Each axis scrolls with the period divided by its share of the direction, cosine for x and sine
// for y. Direction 0 gives 10000 / 1 for x, while y has no share at all and gets period 0, which
// stands still.
TEST(Caustic, ItsRampsFollowTheDirectionAndPeriodZeroIsTenSeconds) {
  testsupport::TempDir dir;
  const std::string ini = dir.write("map.ini", "[C0]\ntype=fx\nsubType=caustic\ncausticDir=0\ncausticPeriod=0\n"
                                               "xScalePeriod=0\nyScalePeriod=2000\nyScaleAmplitude=0.1\n"
                                               "[C8]\ntype=fx\nsubType=caustic\ncausticDir=0.8\ncausticPeriod=5000\n"
                                               "alpha=300\n[CBack]\ntype=fx\nsubType=caustic\ncausticDir=3.1416\n");
  cCaustic flat;
  ASSERT_TRUE(flat.LoadIni(ini.c_str(), "C0"));
  EXPECT_EQ(flat.causticPeriod, 10000);
  EXPECT_EQ(flat.scrollX.timer.period, 10000);
  EXPECT_EQ(flat.scrollY.timer.period, 0) << "dir 0 scrolls only in x";
  for (i32 i = 0; i < 100; ++i) flat.UpdateAnimation(25);
  // 100 updates of 25 ms are 2500 ms, a quarter of the 10000 ms period.
  EXPECT_NEAR(flat.scrollX.current, 0.25f, 1e-4f);
  EXPECT_EQ(flat.scrollY.current, 0.0f);
  EXPECT_EQ(flat.waveX.phase.current, 0.0f) << "a wave of period 0 stands still";
  // After 2500 of 2000 ms the phase has wrapped once: 7.85 - 6.28 leaves 1.57.
  EXPECT_NEAR(flat.waveY.phase.current, 6.28f * 2500.0f / 2000.0f - 6.28f, 1e-3f);
  cCaustic slanted;
  ASSERT_TRUE(slanted.LoadIni(ini.c_str(), "C8"));
  // 5000 / cos(0.8) rounds to 7177 ms and 5000 / sin(0.8) to 6970 ms.
  EXPECT_EQ(slanted.scrollX.timer.period, i32(std::nearbyint(5000.0f / std::cos(0.8f))));
  EXPECT_EQ(slanted.scrollY.timer.period, i32(std::nearbyint(5000.0f / std::sin(0.8f))));
  // An alpha of 300 from the ini is limited to 255 when the byte is asked for; it does not wrap as
  // it does in map.bin.
  EXPECT_EQ(slanted.AlphaByte(), 255u);
  cCaustic back;
  ASSERT_TRUE(back.LoadIni(ini.c_str(), "CBack"));
  // The cosine of 3.1416 is about -1, so the period comes out negative and the ramp runs the other
  // way.
  EXPECT_EQ(back.scrollX.current, 1.0f) << "a negative length runs from 1 to 0";
  EXPECT_EQ(back.alpha, 0) << "a missing alpha";
  iniFreeAll();
}

TEST(Caustic, AScrollAlmostAcrossItsDirectionIsHeldWithin32Bits) {
  cCaustic caustic;
  caustic.causticPeriod = 2000000000;
  // 2000000000 / -4.4e-8 is about -4.5e16, far outside 32 bits. The period is held at the largest
  // i32 and the sign survives as the backward start at 1.
  caustic.causticDir = 1.5707964f;  // cos is -4.4e-8
  const std::string block = weathertest::BlockOf(caustic);
  cCaustic back;
  ASSERT_TRUE(weathertest::LoadsWhole(back, block));
  EXPECT_EQ(back.scrollX.timer.period, 2147483647) << "a length past 32 bits, backwards";
  EXPECT_EQ(back.scrollX.current, 1.0f);
  EXPECT_TRUE(std::isfinite(back.scrollX.rate));
  cCaustic lost;
  // A NaN passes through cosine and sine into both lengths; each period must then become 0 instead
  // of a converted NaN.
  lost.causticDir = std::nanf("");
  const std::string nan = weathertest::BlockOf(lost);
  cCaustic still;
  ASSERT_TRUE(weathertest::LoadsWhole(still, nan));
  EXPECT_EQ(still.scrollX.timer.period, 0) << "a direction that is not a number scrolls nowhere";
  EXPECT_EQ(still.scrollY.timer.period, 0);
}

// Only the low byte is written, and it is read back as signed. 300 is 0x12C, so 0x2C = 44 remains;
// 128 is 0x80 and returns as -128, yet AlphaByte still gives 128 for it.
TEST(Caustic, TheAlphaTravelsAsOneSignedByteInMapBin) {
  struct Case {
    i32 alpha;
    i32 read;
    u32 byte;
  } cases[] = {{300, 44, 44}, {-1, -1, 255}, {128, -128, 128}, {77, 77, 77}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alpha);
    cCaustic caustic;
    caustic.causticPeriod = 4000;
    caustic.causticDir = 0.5f;
    caustic.alpha = c.alpha;
    const std::string block = weathertest::BlockOf(caustic);
    // The record ends with six fields of 4 bytes and the single alpha byte, 25 bytes together.
    EXPECT_EQ(block.substr(block.size() - 25),
              maptest::Bytes().I32(4000).F32(0.5f).I32(0).I32(0).F32(0).F32(0).U8(u8(c.alpha & 0xFF)).str());
    cCaustic back;
    ASSERT_TRUE(weathertest::LoadsWhole(back, block));
    EXPECT_EQ(back.alpha, c.read);
    EXPECT_EQ(back.AlphaByte(), c.byte);
  }
}

}  // namespace
