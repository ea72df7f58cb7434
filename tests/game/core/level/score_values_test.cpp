// The score values of data/scores.ini.
#include <gtest/gtest.h>

#include <string>

#include "engine/sys/ini.h"
#include "game/core/level/score_values.h"
#include "support/temp_dir.h"
#include "test_paths.h"

namespace {

TEST(ScoreValues, ReadByKeyWithZeroForMissingOnes) {
  testsupport::TempDir dir;
  const std::string file =
      dir.write("scores.ini", "[Main]\nBuilding_Buit=200\nTask_Completed=-3\nStatistics_For_One_Person_Pixel=7\n");
  cScoreValues values;
  values.values[0] = 99;
  values.Read(file.c_str());
  EXPECT_EQ(values.At(kScoreBuildingBuilt), 200);
  EXPECT_EQ(values.At(kScoreTaskCompleted), -3);
  EXPECT_EQ(values.At(kScoreForOnePersonPixel), 7);
  EXPECT_EQ(values.At(kScoreForNormalTime), 0);
  EXPECT_EQ(values.At(-1), 0);
  EXPECT_EQ(values.At(kScoreValueCount), 0);
  iniFreeAll();
}

// Every value of the sample content is set: a key spelt otherwise would read 0.
TEST(ScoreValues, SampleContentSetsAllEighteen) {
  const std::string file = std::string(HV_CONTENT_DIR) + "/scores.ini";
  for (i32 i = 0; i < kScoreValueCount; ++i) {
    EXPECT_NE(iniGetInt(file.c_str(), "Main", ScoreValueKey(i), 0), 0) << ScoreValueKey(i);
  }
  EXPECT_EQ(ScoreValueKey(kScoreValueCount), nullptr);
  iniFreeAll();
}

}  // namespace
