// The buildings of the sample test levels, loaded as the game loads a level and played through
// the model's commands: the barn's owed worker, the broken saw mill repaired, the building place
// built out; and test level 102's burning tower, fire sources, frozen mill and sign.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/controllers/operations_queue.h"
#include "game/core/controllers/workers_controller.h"
#include "game/core/economy/resource_store.h"
#include "game/map/buildings/barn.h"
#include "game/map/buildings/building_fire.h"
#include "game/map/buildings/building_place.h"
#include "game/map/buildings/building_table.h"
#include "tests/game/map/buildings/building_level.h"

namespace leveltest {
namespace {

using namespace Map;

TEST_F(BuildingLevel, TheBrokenMillIsRepairedAndThePlaceBuiltOutWithTheStockPaidAsOffered) {
  Load(101);
  auto* barn = Named<cBarn>("Barn");
  auto* mill = Named<cBuilding>("SawMill");
  auto* place = Named<cBuildingPlace>("Place1");
  ASSERT_NE(barn, nullptr);
  ASSERT_NE(mill, nullptr);
  ASSERT_NE(place, nullptr);
  EXPECT_EQ(barn->upgradeLevel, 1);
  EXPECT_EQ(mill->state, BuildingBroken);
  EXPECT_EQ(mill->currentAnimation, 6u);
  EXPECT_EQ(place->options.Count(), 2);
  // The barn's upgrade of the load brings its worker with the first step: three in all.
  Game::gGameModel->Update(25);
  EXPECT_EQ(Game::gWorkersController->GetWorkerCount(), 3);
  EXPECT_EQ(gResourceStore->Amount(ResourceWorker), 3);
  EXPECT_EQ(gResourceStore->Amount(ResourceWood), 10);

  Command(kCommandOperateObject, mill->id);
  EXPECT_EQ(gResourceStore->Amount(ResourceWood), 9);
  ASSERT_GE(StepUntil([&] { return mill->state == BuildingBeingRepaired; }), 0);
  ASSERT_GE(StepUntil([&] { return mill->state == BuildingNormal; }), 0);
  EXPECT_EQ(mill->currentAnimation, 0u);
  ASSERT_EQ(recorder_.Ids({EventObjectRepaired}).size(), 1u);

  recorder_.events.clear();
  Command(kCommandOperateObject, place->id);  // opens the build menu, orders nothing
  EXPECT_EQ(recorder_.Ids({EventBuildChoiceOpened}), std::vector<i32>{EventBuildChoiceOpened});
  EXPECT_EQ(place->options.At(0).limitReached, 0);  // waterTower: 1 allowed, none yet
  EXPECT_EQ(place->options.At(1).limitReached, 1);  // quarry: none allowed
  EXPECT_EQ(place->options.At(0).affordable, 1);
  const i32 placeId = place->id;
  Command(kCommandBuild, placeId, HashString("waterTower"));
  ASSERT_EQ(Game::gOperationsQueue->Count(), 1);
  const i32 siteId = Game::gOperationsQueue->At(0).objectId;
  auto* tower = dynamic_cast<cBuilding*>(gLevelMap->FindObject(siteId));
  ASSERT_NE(tower, nullptr);
  EXPECT_EQ(tower->state, BuildingSite);
  EXPECT_EQ(gResourceStore->Amount(ResourceWood), 6);  // the offer's 3 wood and 1 stone
  EXPECT_EQ(gResourceStore->Amount(ResourceStone), 4);
  ASSERT_GE(StepUntil([&] { return tower->state == BuildingNormal; }), 0);
  EXPECT_EQ(gLevelMap->FindObject(placeId), nullptr);  // the place went when the tower stood
  EXPECT_EQ(tower->upgradeLevelMax, 1);
  EXPECT_EQ(tower->isBreak, 1);
  // The menu opened for the place, the tower built once, then the place removed.
  int opened = -1, builtAt = -1, removedAt = -1, builtCount = 0;
  for (int i = 0; i < int(recorder_.events.size()); ++i) {
    const cGameEvent& e = recorder_.events[size_t(i)];
    if (e.id == EventBuildChoiceOpened && e.objectId == placeId) opened = i;
    if (e.id == EventObjectRemoved && e.objectId == placeId) removedAt = i;
    if (e.id != EventBuildingBuilt) continue;
    builtAt = i;
    builtCount += 1;
    EXPECT_EQ(e.objectId, siteId);
    EXPECT_EQ(e.type, HashString("waterTower"));
    EXPECT_EQ(e.value, 0);
  }
  EXPECT_EQ(builtCount, 1);
  EXPECT_LT(opened, builtAt);
  EXPECT_LT(builtAt, removedAt);
  EXPECT_EQ(Game::gWorkersController->GetWorkerCount(), 3);
}

TEST_F(BuildingLevel, TheSecondTestLevelHoldsABurningTowerWithItsSourcesAFrozenMillAndASign) {
  Load(102);
  auto* tower = Named<cBuilding>("WaterTower");
  auto* small = Named<cBuildingFire>("TowerFire1");
  auto* large = Named<cBuildingFire>("TowerFire2");
  auto* mill = Named<cBuilding>("SawMill");
  auto* sign = Named<cBuildingTable>("WoodSign");
  ASSERT_NE(tower, nullptr);
  ASSERT_NE(small, nullptr);
  ASSERT_NE(large, nullptr);
  ASSERT_NE(mill, nullptr);
  ASSERT_NE(sign, nullptr);
  EXPECT_EQ(CurrentWorkersSkin(), 1);
  EXPECT_STREQ(tower->workSet.file.c_str(), "data/buildings/anim/waterTower2.ini");  // the second skin's script
  EXPECT_EQ(tower->state, BuildingOnFire);
  EXPECT_EQ(tower->inactive, 1);
  EXPECT_EQ((std::vector<f32>{small->scaleX, small->scaleY, large->scaleX, large->scaleY}),
            (std::vector<f32>{1.0f, 1.0f, 1.5f, 1.5f}));
  EXPECT_EQ(small->parentId, tower->id);
  EXPECT_EQ(mill->state, BuildingFrozen);
  EXPECT_EQ(sign->resource, ResourceWood);

  for (auto* source : {small, large}) {
    Command(kCommandOperateObject, source->id);
    const i32 id = source->id;
    ASSERT_GE(StepUntil([&] { return gLevelMap->FindObject(id) == nullptr; }), 0);
  }
  EXPECT_EQ(tower->fireSourcesOut, 2);
  EXPECT_EQ(tower->inactive, 0);
  Command(kCommandOperateObject, tower->id);
  ASSERT_GE(StepUntil([&] { return tower->state != BuildingOnFire && tower->state != BuildingPuttingOutFire; }), 0);
  EXPECT_EQ(tower->state, BuildingBroken);  // isStateNormalAfterFire 0
  Command(kCommandOperateObject, mill->id);
  ASSERT_GE(StepUntil([&] { return mill->state == BuildingNormal; }), 0);
  EXPECT_EQ(recorder_.Ids({EventFireSourceOut, EventBuildingBroken, EventBuildingWarmed}),
            (std::vector<i32>{EventFireSourceOut, EventFireSourceOut, EventFireSourceOut, EventBuildingBroken,
                              EventBuildingWarmed}));
}

}  // namespace
}  // namespace leveltest
