#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/economy/score_bonus_spawner.h"
#include "game/core/util/allocator.h"
#include "game/core/util/name_hash.h"
#include "game/core/util/random_lcg.h"
#include "game/map/bonuses/bonus.h"
#include "game/map/bonuses/bonus_chest.h"
#include "game/map/core/child_templates.h"
#include "game/map/core/map.h"
#include "game/map/core/map_file.h"
#include "game/map/core/map_globals.h"
#include "game/map/core/object_factory.h"
#include "game/map/core/spawn_bonus.h"
#include "game/map/fog/dark.h"
#include "game/map/fog/fog.h"
#include "test_paths.h"
#include "tests/game/map/core/map_fixture.h"

namespace {

// The map start-up stages, a level of the test level 101 and the program's end, in the run
// folder (its data and the generated map.bin).
class MapGlobals : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(animations.Load("data/animations.xml")); }
  maptest::ScopedFolder folder{HV_RUN_DIR};
  maptest::Animations animations;
  maptest::LevelEvents level;
};

TEST_F(MapGlobals, StartUpLevelAndEnd) {
  AppInitMapStage(0);
  ASSERT_NE(gObjectFactory, nullptr);
  cChildTemplateCache* templates = gObjectFactory->Templates();
  EXPECT_EQ(templates->Count(HashString("data/buildings/icons.ini"), HashString("barn")), 4);
  EXPECT_EQ(templates->Count(HashString("data/buildings/icons.ini"), HashString("place")), 2);
  EXPECT_EQ(templates->Count(HashString("data/bonus/icons.ini"), HashString("stone")), 2);
  EXPECT_EQ(templates->Count(HashString("data/person/icons.ini"), HashString("worker")), 3);
  EXPECT_NE(gCausticTexture, nullptr);
  AppInitMapStage(1);
  ASSERT_NE(Map::gFog, nullptr);
  EXPECT_EQ((std::vector<i32>{Map::gFog->Columns(), Map::gFog->Rows()}), (std::vector<i32>{104, 78}));
  AppInitMapStage(2);
  for (i32 stage = 3; stage <= 6; ++stage) AppInitMapStage(stage);
  for (i32 i = 0; i < kMenuMapCount; ++i) EXPECT_NE(GetMenuMapSlot(i).map, nullptr) << i;
  EXPECT_EQ(GetMenuMapSlot(3).map, nullptr);
  EXPECT_NE(gWorldMap, nullptr);
  EXPECT_FALSE(gObjectFactory->IsMenuLoad());

  const i32 n = PrepareLevelMap(true, "dataTest/maps/101/map.bin", "dataTest/maps/101/map.ini");
  gObjectFactory->SetNextId(77);
  StartLevelMap();
  ASSERT_NE(gLevelMap, nullptr);
  EXPECT_NE(gObjectFactory->Allocator(), nullptr);
  EXPECT_EQ(gObjectFactory->Allocator(), gLevelArena);
  EXPECT_EQ(gScoreBonusMap != nullptr, true);
  for (i32 step = 0; step <= n + 2; ++step) cMap::LoadMapStep(step, true, "");
  EXPECT_EQ(gLevelMap->FindObjectByTag(HashString("Barn"))->id, 1);
  // The darkness, made in the level arena and destroyed in place, sized and added; the fog of
  // the map file covers the level's right side.
  auto* dark = dynamic_cast<Map::cDark*>(gLevelDark);
  ASSERT_NE(dark, nullptr);
  EXPECT_TRUE(dark->Has(Map::ObjectFlags::DestructOnRemove) && !dark->Has(Map::ObjectFlags::DeleteOnRemove));
  EXPECT_GE(static_cast<cArenaAllocator*>(gLevelArena)->Used(), u32(sizeof(Map::cDark)));
  EXPECT_EQ(gLevelMap->FindObject(Map::cDark::kObjectId), gLevelDark);
  EXPECT_EQ((std::vector<i32>{dark->Columns(), dark->Rows()}), (std::vector<i32>{104, 78}));
  EXPECT_EQ(gLevelMap->FindObject(Map::cFog::kObjectId), Map::gFog);
  EXPECT_TRUE(Map::gFog->IsCovered({1000, 300}));
  EXPECT_FALSE(Map::gFog->IsCovered({200, 300}));

  cSmallVector<i32, 10> places;
  gScoreBonusMap->ListBonusScorePlaces(places);
  ASSERT_EQ(places.Count(), 1);
  EXPECT_EQ(gScoreBonusMap->GetObjectPosition(places.At(0)), (FloatPoint{380.0f, 180.0f}));
  const i32 before = gLevelMap->Count();
  // A score bonus at the point, with the place's support points and the life time, running.
  const i32 id = gScoreBonusMap->SpawnBonusByName("Diamond1", {10, 10}, places.At(0), kScoreBonusLife);
  auto* diamond = dynamic_cast<Map::cBonus*>(gLevelMap->FindObject(id));
  ASSERT_NE(diamond, nullptr);
  const Map::cObject* place = gLevelMap->FindObject(places.At(0));
  EXPECT_EQ(diamond->RoundedPosition(), (Point{10, 10}));
  EXPECT_EQ(diamond->score, 100);
  for (i32 i = 0; i < Map::cObject::kSupportPoints; ++i) EXPECT_EQ(diamond->GetSupportPoint(i), place->GetSupportPoint(i));
  EXPECT_EQ(diamond->LifeTime(), kScoreBonusLife);
  EXPECT_FALSE(diamond->lifeTimer.Has(kTimerFinished));
  EXPECT_NE(diamond->attachedEffect, nullptr);  // its own copy of the "bonusAppear" effect
  EXPECT_GT(gLevelMap->Count(), before);  // the bonus and its child icons
  const i32 spawned = gLevelMap->Count();
  EXPECT_EQ(SpawnBonusByName("", {0, 0}, nullptr, 0), -1);
  EXPECT_EQ(SpawnBonusByName("NoSuchBonus", {0, 0}, nullptr, 0), 0);
  EXPECT_EQ(gLevelMap->Count(), spawned);

  // The score-bonus spawner drops its diamonds on the level's score place.
  cScoreBonusSpawner spawner;
  RandomLcgSeed(5);
  spawner.SetPeriod(25, 25);
  for (int i = 0; i < 10; ++i) spawner.Update(25);
  int drops = 0, chests = 0;
  for (i32 i = 0; i < gLevelMap->Count(); ++i) {
    const auto* bonus = dynamic_cast<const Map::cBonus*>(gLevelMap->At(i));
    if (bonus == nullptr || bonus == diamond || bonus->RoundedPosition() != (Point{380, 180})) continue;
    // A diamond has its score; a bonus chest draws its diamond when opened.
    if (dynamic_cast<const Map::cBonusChest*>(bonus) != nullptr) {
      ++chests;
    } else {
      EXPECT_GT(bonus->score, 0);
    }
    EXPECT_EQ(bonus->LifeTime(), kScoreBonusLife);
    ++drops;
  }
  EXPECT_EQ(drops, 10);
  EXPECT_GE(chests, 1);

  EndLevelMap();
  EXPECT_EQ(gLevelMap, nullptr);
  EXPECT_EQ(gLevelArena, nullptr);
  EXPECT_EQ(gScoreBonusMap, nullptr);
  EXPECT_EQ(gObjectFactory->Allocator(), nullptr);
  EXPECT_EQ(SpawnBonusByName("Diamond1", {0, 0}, nullptr, 0), 0);  // no level map
  ReleaseLevelMapFile();

  StartLevelMap();  // a level left before its map steps: its darkness and arena go with it
  EndLevelMap();

  ReleaseMapGlobals();
  EXPECT_EQ(gObjectFactory, nullptr);
  EXPECT_EQ(Map::gFog, nullptr);
  EXPECT_EQ(gWorldMap, nullptr);
  EXPECT_EQ(gCausticTexture, nullptr);
  for (i32 i = 0; i < kMenuMapCount; ++i) EXPECT_EQ(GetMenuMapSlot(i).map, nullptr);
}

}  // namespace
