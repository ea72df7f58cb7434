/*
 * Checks that the spawner, once given a period, drops a bonus each time it runs out, and that zero
 * periods switch it off. The fixture installs a fake map through a global; it lists the places and
 * writes down each bonus. Period, place and kind all draw from one random generator, so the
 * expected values depend on the seed and on the order of the draws.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/util/random_lcg.h"
#include "game/core/economy/score_bonus_spawner.h"

namespace {

class FakeMap : public cScoreBonusMap {
public:
  void ListBonusScorePlaces(cSmallVector<i32, 10>& ids) override {
    for (i32 id : places) ids.Append(id);
  }
  // Place 4 lies at (42.0, 2.5); the bonus is expected at 42,2, so the fraction is lost on the way
  // to a Point.
  FloatPoint GetObjectPosition(i32 id) override { return {f32(id) * 10.5f, 2.5f}; }
  i32 SpawnBonusByName(const char* name, Point point, i32 sourceId, i32 lifeMs) override {
    spawned.push_back(std::string(name) + " " + std::to_string(point.x) + "," + std::to_string(point.y) + " " +
                      std::to_string(sourceId) + " " + std::to_string(lifeMs));
    return 1;
  }
  std::vector<i32> places;
  std::vector<std::string> spawned;
};

class SpawnerTest : public ::testing::Test {
protected:
  void SetUp() override { gScoreBonusMap = &map_; }
  void TearDown() override { gScoreBonusMap = nullptr; }
  FakeMap map_;
};

TEST_F(SpawnerTest, IdleUntilArmedAndDisarmedByZeroPeriods) {
  cScoreBonusSpawner spawner;
  EXPECT_FALSE(spawner.Armed());
  spawner.SetPeriod(5000, 5000);
  EXPECT_TRUE(spawner.Armed());
  spawner.Update(3000);
  // The next level has no score bonus: the old timer must not run on.
  spawner.SetPeriod(0, 0);
  EXPECT_FALSE(spawner.Armed());
  map_.places = {4};
  for (int i = 0; i < 10; ++i) spawner.Update(25);
  EXPECT_TRUE(map_.spawned.empty());
  // A new level starts the period afresh.
  spawner.SetPeriod(5000, 5000);
  // The 3000 ms counted before the timer was disarmed are not carried over.
  EXPECT_EQ(spawner.timer.value, 0);
}

TEST_F(SpawnerTest, DropsEveryPeriodAtADrawnPlace) {
  cScoreBonusSpawner spawner;
  map_.places = {4};
  RandomLcgSeed(1);
  // The period is drawn even when both bounds are equal, which moves the shuffle and the kind on
  // to the second and third numbers of the sequence.
  spawner.SetPeriod(5000, 5000);  // draws 41
  EXPECT_EQ(spawner.timer.period, 5000);
  spawner.Update(4999);
  EXPECT_TRUE(map_.spawned.empty());
  spawner.Update(1);
  // Shuffle of one place draws 18467; the kind draws 6334 -> 6334 * 8 / 32768 = 1 (Diamond2).
  ASSERT_EQ(map_.spawned.size(), 1u);
  EXPECT_EQ(map_.spawned[0], "Diamond2 42,2 4 20000");
  EXPECT_TRUE(spawner.Armed());
  // The timer repeats without a new SetPeriod.
  spawner.Update(5000);
  EXPECT_EQ(map_.spawned.size(), 2u);
}

TEST_F(SpawnerTest, PeriodIsDrawnBetweenTheBounds) {
  cScoreBonusSpawner spawner;
  RandomLcgSeed(1);
  // Uses up the 41, so that SetPeriod gets 18467.
  RandomLcgNext();
  spawner.SetPeriod(1000, 2000);  // 18467 / 32767 * 1000 = 563.58 -> 564
  EXPECT_EQ(spawner.timer.period, 1564);
}

TEST_F(SpawnerTest, NoPlacesNoBonus) {
  cScoreBonusSpawner spawner;
  spawner.SetPeriod(100, 100);
  spawner.Update(100);
  EXPECT_TRUE(map_.spawned.empty());
  // A period that ends without a place, or without a map as below, is simply lost and the next one
  // runs.
  EXPECT_TRUE(spawner.Armed());
  gScoreBonusMap = nullptr;
  spawner.Update(100);
  EXPECT_TRUE(spawner.Armed());
}

}  // namespace
