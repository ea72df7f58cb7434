// The test levels' task files as the run folder holds them: what each level's list holds, the
// tasks whose objects exist checked against the level's map, and every objectsName translated.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sys/file.h"
#include "engine/sys/ini.h"
#include "game/core/economy/resource_names.h"
#include "game/core/level/level_paths.h"
#include "game/core/tasks/level_task_factory.h"
#include "game/core/tasks/level_task_list.h"
#include "game/core/util/name_hash.h"
#include "game/map/core/map.h"
#include "game/map/core/map_file.h"
#include "game/map/core/map_globals.h"
#include "test_paths.h"
#include "tests/game/core/tasks/task_fixture.h"
#include "tests/game/map/core/map_fixture.h"

namespace {

// The members are built before SetUp and destroyed after TearDown, so the run folder is current
// while the relative data paths are read and while the level is torn down.
class TaskContent : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(animations_.Load("data/animations.xml"));
    CreateResourceNameTable();
    Task::CreateLevelTaskFactory();
    AppInitMapStage(0);
    AppInitMapStage(1);
  }
  // Takes things down in the reverse of their setup: the tasks go first, then the map, the factory
  // and the resource names. The first test has already ended its last map by then, so the map
  // calls also run with no level map left.
  void TearDown() override {
    Task::FreeLevelTasks(Task::gLevelTaskList);
    EndLevelMap();
    ReleaseLevelMapFile();
    ReleaseMapGlobals();
    Task::DeleteLevelTaskFactory();
    DestroyResourceNameTable();
  }
  // The level's map, when it has one, as the level's load steps build it from map.ini.
  void LoadMap(i32 level) {
    // A level with no map.ini leaves here quietly and gLevelMap is not set up. A test that needs
    // the map has to check the pointer itself.
    const cLevelPath ini = GetLevelMapPath(level, false);
    if (!fileExists(ini.Text())) return;
    const i32 n = PrepareLevelMap(false, "", ini.Text());
    StartLevelMap();
    // The steps run from 0 to n + 2 inclusive, which is n + 3 calls. With n = 4 that means steps 0
    // to 6.
    for (i32 step = 0; step <= n + 2; ++step) cMap::LoadMapStep(step, false, ini.Text());
  }
  // Gives out the global list, not a copy, so a reference taken for one level must not be used
  // after the next level is loaded.
  Task::cLevelTaskList& LoadTasks(i32 level) {
    Task::ReloadLevelTasks(GetLevelTaskPath(level).Text());
    return *Task::gLevelTaskList;
  }
  // A key that is absent and a key with an empty text both count as untranslated.
  static bool Translated(const std::string& key) {
    const wchar16* text = iniGetKeyW("data/translation.ini", key.c_str());
    return text != nullptr && text[0] != 0;
  }

  maptest::ScopedFolder folder_{HV_RUN_DIR};
  maptest::Animations animations_;
  maptest::LevelEvents events_;
};

TEST_F(TaskContent, TestLevelsHoldTheirTasksInOrder) {
  struct Case {
    i32 level;
    std::vector<std::string> names;
    std::vector<std::string> validated;  // the tasks whose objects exist
  };
  const Case cases[] = {
      {101, {"BuildSawMills", "RepairSawMill"}, {"BuildSawMills", "RepairSawMill"}},
      {102,
       {"PickStones", "RemoveStump", "RepairBuildings", "LightFire", "WarmWorkers", "CollectClothes"},
       {"RepairBuildings", "CollectClothes"}},
      {103, {"BuildBalloon"}, {"BuildBalloon"}},
      {104, {"BuildSledge"}, {"BuildSledge"}},
      {105, {"BuildShip"}, {"BuildShip"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // The map has to stand before Validate is called below, because a task's tag is looked up
    // among the map's objects.
    LoadMap(c.level);
    const Task::cLevelTaskList& list = LoadTasks(c.level);
    EXPECT_EQ(tasktest::TaskNames(list), c.names);
    // Tasks left out of validated are checked by name and order only. Level 102 lists six tasks
    // and validates two of them.
    for (const std::string& name : c.validated) {
      const Task::cLevelTask* task = Task::FindLevelTask(&list, HashString(name.c_str()));
      ASSERT_NE(task, nullptr) << name;
      // The lookup through a const list gives a const task while Validate is not const, hence the
      // cast.
      EXPECT_TRUE(const_cast<Task::cLevelTask*>(task)->Validate()) << name;
    }
    for (i32 i = 0; i < list.Count(); ++i) {
      const std::string key = list.At(i)->objectsName.Text();
      // A task without an objectsName has nothing to translate. One that has it needs two entries,
      // the key itself and the key with _CASE added.
      if (key.empty()) continue;
      EXPECT_TRUE(Translated(key)) << key;
      EXPECT_TRUE(Translated(key + "_CASE")) << key;
    }
    // Ends this level's map before the next turn, so a level without a map.ini is not checked
    // against the objects of the level before it.
    EndLevelMap();
    ReleaseLevelMapFile();
  }
}

TEST_F(TaskContent, TheRepairOnLevel101NamesTheBrokenSawMill) {
  LoadMap(101);
  ASSERT_NE(gLevelMap, nullptr);
  const Task::cLevelTaskList& list = LoadTasks(101);
  const Task::cLevelTask* repair = Task::FindLevelTask(&list, HashString("RepairSawMill"));
  ASSERT_NE(repair, nullptr);
  // Follows the task's tag key to a real object, so a tag renamed in either the task file or the
  // map fails here.
  const Map::cObject* mill = gLevelMap->FindObjectByTag(repair->objectTagKey);
  ASSERT_NE(mill, nullptr);
  EXPECT_STREQ(mill->subType.Text(), "sawMill");
  EXPECT_TRUE(repair->isHidden);
  EXPECT_STREQ(repair->appearTask.Text(), "BuildSawMills");
}

}  // namespace
