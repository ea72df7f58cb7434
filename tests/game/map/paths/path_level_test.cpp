/*
 * Loads a real level through the same steps as the game and checks that its path finder ends up
 * with the terrain, the obstacles and the barn as base object. The suite runs once with the binary
 * map and once with the ini map, and both must give the same results. Map::gFog and the level map
 * are global, so TearDown has to undo them before the next test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "game/core/util/name_hash.h"
#include "game/map/core/child_templates.h"
#include "game/map/core/map.h"
#include "game/map/core/map_file.h"
#include "game/map/core/map_globals.h"
#include "game/map/core/map_object.h"
#include "game/map/fog/fog.h"
#include "game/map/paths/path_finder.h"
#include "support/temp_dir.h"
#include "test_paths.h"
#include "tests/game/map/core/map_fixture.h"

namespace {

// Test level 101 loaded step by step, as a level load does, with the level's own path finder.
class LevelPaths : public ::testing::TestWithParam<bool> {
protected:
  void SetUp() override {
    folder_ = std::make_unique<maptest::ScopedFolder>(HV_RUN_DIR);
    ASSERT_TRUE(animations_.Load("data/animations.xml"));
    cChildTemplateCache* templates = factory_->Templates();
    for (const char* file : {"data/buildings/icons.ini", "data/bonus/icons.ini", "data/obstacles/icons.ini",
                             "data/person/icons.ini"}) {
      templates->SetFactory(&*factory_);
      templates->Load(file);
    }
    fog_.Resize(1024, 768);
    Map::gFog = &fog_;
    const bool binary = GetParam();
    const i32 n = PrepareLevelMap(binary, "dataTest/maps/101/map.bin", "dataTest/maps/101/map.ini");
    StartLevelMap();
    // The bound is inclusive: n counts what PrepareLevelMap returned, and the load takes the steps
    // 0 to n + 2.
    for (i32 step = 0; step <= n + 2; ++step) cMap::LoadMapStep(step, binary, "dataTest/maps/101/map.ini");
  }
  void TearDown() override {
    // The level ends while gFog still points at a live fog; the pointer is then cleared because
    // fog_ dies with the fixture.
    EndLevelMap();
    Map::gFog = nullptr;
    ReleaseLevelMapFile();
  }
  Map::cObject* Named(const char* name) { return gLevelMap->FindObjectByTag(HashString(name)); }

  std::unique_ptr<maptest::ScopedFolder> folder_;
  maptest::Animations animations_;
  maptest::ScopedFactory factory_;
  Map::cFog fog_;
};

TEST_P(LevelPaths, TheLevelsFinderHoldsItsGridObstaclesAndBarn) {
  cPathFinder* finder = LevelPathFinder();
  ASSERT_NE(finder, nullptr);
  EXPECT_EQ(gLevelMap->PathFinder(), finder);
  ASSERT_EQ(finder->Cols(), 103);
  ASSERT_EQ(finder->Rows(), 77);
  std::istringstream grid(testsupport::readFile("dataTest/maps/101/grid.txt"));
  std::string line;
  for (i32 y = 0; std::getline(grid, line) && y < 77; ++y) {
    for (i32 x = 0; x < 103 && x < i32(line.size()); ++x) {
      // Compared in both directions: a '#' must be terrain, and any other character must not be.
      ASSERT_EQ((finder->CellFlags(x, y) & CellFlagTerrain) != 0, line[size_t(x)] == '#') << x << "," << y;
    }
  }
  const Map::cObject* barn = Named("Barn");
  const Map::cObject* mill = Named("SawMill");
  ASSERT_NE(barn, nullptr);
  ASSERT_NE(mill, nullptr);
  EXPECT_EQ(finder->BaseObjectId(), barn->id);
  EXPECT_EQ(finder->CellBlockingId(20, 40), barn->id);  // the barn's obstacle, round (200, 400)
  EXPECT_EQ(finder->CellBlockingId(46, 28), mill->id);
  EXPECT_EQ(finder->WaitingList().IndexOf(mill->id), -1);  // reached from the barn at load
  Path path;
  finder->FindPathToObject(path, barn, mill);
  ASSERT_GT(path.Count(), 1);
  // Path points are cell centres, so (205, 465) stands for cell (20, 46), just below the barn's
  // obstacle.
  EXPECT_EQ(path.At(0), (Point{205, 465}));
}

INSTANTIATE_TEST_SUITE_P(BothFiles, LevelPaths, ::testing::Values(true, false));

// Needs no fixture: StartLevelMap alone creates the finder and EndLevelMap takes it away. The
// first check relies on earlier tests having ended their level.
TEST(LevelPathFinder, LivesWithTheLevel) {
  EXPECT_EQ(LevelPathFinder(), nullptr);
  StartLevelMap();
  EXPECT_NE(LevelPathFinder(), nullptr);
  EXPECT_EQ(gLevelMap->PathFinder(), LevelPathFinder());
  EndLevelMap();
  EXPECT_EQ(LevelPathFinder(), nullptr);
}

}  // namespace
