// The buildings of the sample test levels, loaded as the game loads a level and played through
// the model's commands: the barn's owed worker, the broken saw mill repaired, the building place
// built out; and test level 102's burning tower, fire sources, frozen mill and sign.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/sys/ini.h"
#include "game/core/controllers/controller_hooks.h"
#include "game/core/controllers/operations_queue.h"
#include "game/core/controllers/workers_controller.h"
#include "game/core/debug/debug_switches.h"
#include "game/core/economy/resource_store.h"
#include "game/core/events/event_dispatcher.h"
#include "game/core/level/game_model.h"
#include "game/core/level/level_lifecycle.h"
#include "game/core/level/player_command.h"
#include "game/core/players/player_list.h"
#include "game/core/util/name_hash.h"
#include "game/map/buildings/barn.h"
#include "game/map/buildings/building_fire.h"
#include "game/map/buildings/building_hooks.h"
#include "game/map/buildings/building_place.h"
#include "game/map/buildings/building_table.h"
#include "game/map/buildings/work_sound_list.h"
#include "game/map/core/map.h"
#include "game/map/core/map_globals.h"
#include "test_paths.h"
#include "tests/game/core/anim/anim_fixture.h"
#include "tests/game/core/level/level_fixture.h"

namespace leveltest {
namespace {

using namespace Map;

// The events of the buildings and the stock during play.
class Recorder : public Game::cObserver {
public:
  void OnEvent(const cGameEvent& event) override { events.push_back(event); }
  // The result follows arrival order and keeps repeats: events 5, 7, 5 filtered by {7, 5} give 5,
  // 7, 5. An id listed twice in the filter would be counted twice.
  std::vector<i32> Ids(const std::vector<i32>& only) const {
    std::vector<i32> ids;
    for (const cGameEvent& e : events) {
      for (i32 id : only) {
        if (e.id == id) ids.push_back(e.id);
      }
    }
    return ids;
  }
  std::vector<cGameEvent> events;
};

class BuildingLevel : public LevelTest {
protected:
  void SetUp() override {
    LevelTest::SetUp();
    const std::filesystem::path source = std::filesystem::path(HV_CONTENT_DIR).parent_path();
    // The run folder's own copies must go before the links are made, since creating a symlink
    // fails on a path that exists. On a leftover link, remove_all drops the link and leaves the
    // source tree alone.
    std::filesystem::remove_all(run_->file("data"));
    std::filesystem::remove_all(run_->file("dataTest"));
    std::filesystem::create_directory_symlink(source / "data", run_->file("data"));
    std::filesystem::create_directory_symlink(source / "dataTest", run_->file("dataTest"));
    iniFreeAll();
    WorkSoundList().Clear();
    Core::SetAnimationSpriteLayer(&sprites_);
    ASSERT_TRUE(Core::AnimationManager().Load("data/animations.xml"));
    AppInitMapStage(0);
    AppInitMapStage(1);
    SetDebugSwitch(DebugSwitch::Game_No_Binary_Load, 1);
    Game::InstallControllerHooks();
    InstallBuildingHooks();
  }
  void TearDown() override {
    // The level is left while the map globals, animations and sprite layer it was loaded with are
    // still in place; those are released after it.
    LeaveLevel();
    ReleaseMapGlobals();
    WorkSoundList().Clear();
    SetCurrentWorkersSkin(0);
    Core::AnimationManager().Clear();
    // The layer was registered by address and is a member of this fixture, so the global pointer
    // is cleared before the fixture is destroyed.
    Core::SetAnimationSpriteLayer(nullptr);
    LevelTest::TearDown();
  }

  // The ASSERT here ends only this helper, not the test that called it. The start command goes
  // last so that its events reach the recorder.
  void Load(i32 level) {
    gPlayerList.Profile().level = level;
    LoadLevelNow();
    ASSERT_NE(gEventDispatcher, nullptr);
    for (i32 id = 0; id < kGameEventCount; ++id) gEventDispatcher->Subscribe(id, &recorder_);
    Command(kCommandStart, -1);
  }
  void Command(i32 type, i32 objectId, u32 key = 0) {
    cPlayerCommand c;
    c.Init(type);
    c.objectId = objectId;
    c.flag = 1;
    c.nameKey = key;
    ExecutePlayerCommand(c, Game::gGameModel);
  }
  // Checks before each update, so a condition already true costs no step and returns 0. The last
  // check after the loop catches one that became true in the final update and then returns the
  // limit. Callers test for a result of at least 0, since -1 means it never held.
  template <class F>
  int StepUntil(F done, int limit = 4000) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return i;
      Game::gGameModel->Update(25);
    }
    return done() ? limit : -1;
  }
  // Null can mean that the cast to the asked type failed as well as that no object was found, so
  // the tests assert the result before using it.
  template <class T>
  T* Named(const char* name) {
    return dynamic_cast<T*>(gLevelMap->FindObjectByTag(HashString(name)));
  }

  animtest::FakeSpriteLayer sprites_;
  Recorder recorder_;
};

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

  // The price is taken when the order is given, not when the work ends: wood falls from 10 to 9
  // before the model takes another step.
  Command(kCommandOperateObject, mill->id);
  EXPECT_EQ(gResourceStore->Amount(ResourceWood), 9);
  // Waiting for the repair state first proves that the mill passed through it and did not jump
  // straight to normal.
  ASSERT_GE(StepUntil([&] { return mill->state == BuildingBeingRepaired; }), 0);
  ASSERT_GE(StepUntil([&] { return mill->state == BuildingNormal; }), 0);
  EXPECT_EQ(mill->currentAnimation, 0u);
  ASSERT_EQ(recorder_.Ids({EventObjectRepaired}).size(), 1u);

  // Drops the repair's events, so the indexes compared at the end cover just the build.
  recorder_.events.clear();
  Command(kCommandOperateObject, place->id);  // opens the build menu, orders nothing
  EXPECT_EQ(recorder_.Ids({EventBuildChoiceOpened}), std::vector<i32>{EventBuildChoiceOpened});
  EXPECT_EQ(place->options.At(0).limitReached, 0);  // waterTower: 1 allowed, none yet
  EXPECT_EQ(place->options.At(1).limitReached, 1);  // quarry: none allowed
  EXPECT_EQ(place->options.At(0).affordable, 1);
  // The id is copied because the place is removed from the map once the tower stands, and its
  // pointer must not be read after that.
  const i32 placeId = place->id;
  Command(kCommandBuild, placeId, HashString("waterTower"));
  ASSERT_EQ(Game::gOperationsQueue->Count(), 1);
  // The site is an object of its own with a new id, found through the single queued order; the
  // place stays on the map beside it during the work.
  const i32 siteId = Game::gOperationsQueue->At(0).objectId;
  auto* tower = dynamic_cast<cBuilding*>(gLevelMap->FindObject(siteId));
  ASSERT_NE(tower, nullptr);
  EXPECT_EQ(tower->state, BuildingSite);
  // Wood was 9 after the repair, so the offer leaves 9 - 3 = 6.
  EXPECT_EQ(gResourceStore->Amount(ResourceWood), 6);  // the offer's 3 wood and 1 stone
  EXPECT_EQ(gResourceStore->Amount(ResourceStone), 4);
  ASSERT_GE(StepUntil([&] { return tower->state == BuildingNormal; }), 0);
  EXPECT_EQ(gLevelMap->FindObject(placeId), nullptr);  // the place went when the tower stood
  EXPECT_EQ(tower->upgradeLevelMax, 1);
  EXPECT_EQ(tower->isBreak, 1);
  // The menu opened for the place, the tower built once, then the place removed.
  int opened = -1, builtAt = -1, removedAt = -1, builtCount = 0;
  // Notes the position of each event of interest, so that the order can be checked by comparing
  // indexes. The removal test stands above the continue, which skips everything but built events.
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
  // Also proves that the removal was recorded: with one build counted, builtAt is at least 0, so a
  // removedAt still at -1 would fail.
  EXPECT_LT(builtAt, removedAt);
  // The same three workers as after the first step: neither the repair nor the build changed the
  // crew.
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
  // One vector comparison covers both fires, so a failure prints all four scales together: 1.0 for
  // the small source and 1.5 for the large.
  EXPECT_EQ((std::vector<f32>{small->scaleX, small->scaleY, large->scaleX, large->scaleY}),
            (std::vector<f32>{1.0f, 1.0f, 1.5f, 1.5f}));
  EXPECT_EQ(small->parentId, tower->id);
  EXPECT_EQ(mill->state, BuildingFrozen);
  EXPECT_EQ(sign->resource, ResourceWood);

  // The sources are put out one after the other, and the loop waits until the first has left the
  // map before ordering the second.
  for (auto* source : {small, large}) {
    Command(kCommandOperateObject, source->id);
    // Copied before stepping, because the wait ends when the object is gone and the pointer can no
    // longer be used.
    const i32 id = source->id;
    ASSERT_GE(StepUntil([&] { return gLevelMap->FindObject(id) == nullptr; }), 0);
  }
  EXPECT_EQ(tower->fireSourcesOut, 2);
  // With both sources counted the tower accepts orders again, which the next command relies on.
  EXPECT_EQ(tower->inactive, 0);
  Command(kCommandOperateObject, tower->id);
  // Both fire states are excluded, since a wait for the end of BuildingOnFire alone would stop as
  // soon as the extinguishing began. The final state is left open here and checked on the next
  // line.
  ASSERT_GE(StepUntil([&] { return tower->state != BuildingOnFire && tower->state != BuildingPuttingOutFire; }), 0);
  EXPECT_EQ(tower->state, BuildingBroken);  // isStateNormalAfterFire 0
  Command(kCommandOperateObject, mill->id);
  ASSERT_GE(StepUntil([&] { return mill->state == BuildingNormal; }), 0);
  // Three fire-out events are expected although the tower counted two sources. The mill's warming
  // comes last because it is ordered after the tower's fire has ended.
  EXPECT_EQ(recorder_.Ids({EventFireSourceOut, EventBuildingBroken, EventBuildingWarmed}),
            (std::vector<i32>{EventFireSourceOut, EventFireSourceOut, EventFireSourceOut, EventBuildingBroken,
                              EventBuildingWarmed}));
}

}  // namespace
}  // namespace leveltest
