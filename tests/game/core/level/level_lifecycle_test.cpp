// The level folder, the load steps and stages, leaving and unloading.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/sys/ini.h"
#include "engine/ui/ui_wnd.h"
#include "game/core/anim/animation_manager.h"
#include "game/core/util/app_flow.h"
#include "game/core/util/app_screen.h"
#include "game/core/debug/debug_switches.h"
#include "game/core/economy/resource_store.h"
#include "game/core/events/event_dispatcher.h"
#include "game/core/level/game_model.h"
#include "game/core/level/level_lifecycle.h"
#include "game/core/level/level_paths.h"
#include "game/core/level/level_playback.h"
#include "game/core/players/player_list.h"
#include "game/core/util/binary_stream.h"
#include "game/core/util/name_hash.h"
#include "game/map/core/map.h"
#include "game/map/core/map_globals.h"
#include "test_paths.h"
#include "tests/game/core/level/level_fixture.h"

namespace leveltest {
namespace {

TEST(LevelPaths, GameAndTestLevels) {
  struct Case {
    i32 level;
    const char* testIni;
    const char* mapBin;
    const char* mapIni;
    const char* balance;
    const char* task;
    const char* sounds;
  };
  const Case cases[] = {
      {7, "data/maps/7/test.ini", "data/maps/7/map.bin", "data/maps/7/map.ini", "data/maps/7/balance.ini",
       "data/maps/7/task.ini", "data/maps/7/sounds.ini"},
      {99, "data/maps/99/test.ini", "data/maps/99/map.bin", "data/maps/99/map.ini", "data/maps/99/balance.ini",
       "data/maps/99/task.ini", "data/maps/99/sounds.ini"},
      {100, "dataTest/maps/100/test.ini", "dataTest/maps/100/map.bin", "dataTest/maps/100/map.ini",
       "dataTest/maps/100/balance.ini", "dataTest/maps/100/task.ini", "data/maps/100/sounds.ini"},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(GetLevelTestIniPath(c.level).Text(), c.testIni);
    EXPECT_STREQ(GetLevelMapPath(c.level, true).Text(), c.mapBin);
    EXPECT_STREQ(GetLevelMapPath(c.level, false).Text(), c.mapIni);
    EXPECT_STREQ(GetLevelBalancePath(c.level).Text(), c.balance);
    EXPECT_STREQ(GetLevelTaskPath(c.level).Text(), c.task);
    EXPECT_STREQ(GetLevelSoundsPath(c.level).Text(), c.sounds);
  }
}

// Each test starts with the profile on level 100, which has a balance file but no map unless the
// test writes one. A load is PrepareLevelLoad followed by LevelLoadStep for 0, 1, 2 and so on,
// either through runSteps or in one go through LoadLevelNow, and LeaveLevel undoes it from
// whatever step it reached.
class Lifecycle : public LevelTest {
protected:
  void SetUp() override {
    LevelTest::SetUp();
    gPlayerList.Profile().level = 100;
    // The second argument holds the level settings, the third the resource sections. The shortest
    // and longest score bonus periods are equal, so the spawner's period can be checked as exactly
    // 4000. Stone has no line under ResourceHarvest, which makes it the resource that may not be
    // harvested.
    writeBalance(100,
                 "tBonusTime=1000\ntLevelTime=2000\ntDarkTime=3000\niWorkersSkin=1\niBuildingBrokenOnThunder1=11\n"
                 "iBuildingBrokenOnThunder5=55\ntScoreBonusPeriodMin=4000\ntScoreBonusPeriodMax=4000",
                 "[Resources]\nWorker=3\nWood=12\nStone=0\n[ResourceHarvest]\nWood=1\nWater=1\n");
  }
  // Steps 0 to n - 1 of the current level.
  void runSteps(i32 n) {
    // Preparing comes first on every call, so n = 0 still leaves a prepared load with no step run,
    // and n = LevelLoadStepTotal() is a complete load.
    PrepareLevelLoad();
    for (i32 i = 0; i < n; ++i) LevelLoadStep(i);
  }
  // The recording stream must have neither data nor an open file. gLevelMap is not looked at here,
  // so a test that loads a real map has to check it separately.
  bool levelGone() const {
    return gEventDispatcher == nullptr && gResourceStore == nullptr && Game::gGameModel == nullptr &&
           Game::gLevelPlayback == nullptr && !gRecordingStream.HasData() && !gRecordingStream.HasFile();
  }
};

TEST_F(Lifecycle, ALevelWithoutAMapHasElevenSteps) {
  PrepareLevelLoad();
  EXPECT_EQ(LevelMapStepCount(), 3);
  EXPECT_EQ(LevelLoadStepTotal(), 11);
}

// M = objects + 3 and M + 8 steps, from the map.bin header or the text map's sections.
TEST_F(Lifecycle, StepCountsFromTheMapFile) {
  // The first four bytes are the count 40, low byte first, and 40 blocks of 240 zero bytes follow.
  // That gives 40 + 3 = 43 map steps and 43 + 8 = 51 in all.
  std::string header = {40, 0, 0, 0};
  writeFile("dataTest/maps/100/map.bin", header + std::string(40 * 240, '\0'));
  PrepareLevelLoad();
  EXPECT_EQ(LevelMapStepCount(), 43);
  EXPECT_EQ(LevelLoadStepTotal(), 51);
  std::string sections = "[Include]\n0=dataTest/maps/100/more.ini\n";
  // Nine object sections, the Include section and the two sections of more.ini make 12, so the map
  // takes 12 + 3 = 15 steps and the load 15 + 8 = 23.
  for (i32 i = 0; i < 9; ++i) sections += "[Object" + std::to_string(i) + "]\ntype=simple\n";
  writeFile("dataTest/maps/100/map.ini", sections);
  writeFile("dataTest/maps/100/more.ini", "[Extra1]\ntype=simple\n[Extra2]\ntype=simple\n");
  // map.bin is still on disk with its 40 objects, so the text map is counted only because this
  // switch turns the binary one off.
  SetDebugSwitch(DebugSwitch::Game_No_Binary_Load, 1);
  PrepareLevelLoad();
  EXPECT_EQ(LevelMapStepCount(), 15) << "12 sections, Include and the included ones counted";
  EXPECT_EQ(LevelLoadStepTotal(), 23);
}

TEST_F(Lifecycle, StagesInOrderWithTheStartingStock) {
  // The hooks go in before the load, because the journal only holds what the hooks note while the
  // steps run.
  InstallJournalHooks();
  LoadLevelNow();
  const std::vector<std::string> expected = {
      "tasks reload dataTest/maps/100/task.ini",
      "view create",
      "key quests cleared",
      "workers create Worker2",
      "queue create",
      "thunder create 11 55",
      "tasks subscribe",
      "all-tasks create",
      "sounds create data/maps/100/sounds.ini",
      "workers start 100 3",
      "task panels",
  };
  // Lines about delivered events are dropped, which leaves the making and starting of the level's
  // parts. Comparing the whole vector then fails on a missing, extra or misplaced line.
  std::vector<std::string> parts;
  for (const std::string& line : Journal())
    if (line.find(" event ") == std::string::npos) parts.push_back(line);
  EXPECT_EQ(parts, expected);
  ASSERT_NE(gResourceStore, nullptr);
  EXPECT_EQ(gResourceStore->Amount(ResourceWorker), 3);
  EXPECT_EQ(gResourceStore->Amount(ResourceWood), 12);
  EXPECT_TRUE(gResourceStore->HarvestAllowed(ResourceWood));
  EXPECT_TRUE(gResourceStore->HarvestAllowed(ResourceWater));
  EXPECT_FALSE(gResourceStore->HarvestAllowed(ResourceStone));
  EXPECT_EQ(CurrentWorkersSkin(), 1);
  ASSERT_NE(Game::gGameModel, nullptr);
  EXPECT_EQ(Game::gGameModel->state, Game::kModelPlaying);
  EXPECT_EQ(Game::gGameModel->levelNumber, 100);
  EXPECT_EQ(Game::gGameModel->clock.period, 3000);
  EXPECT_EQ(Game::gGameModel->achievementCounters, gPlayerList.Profile().achievements);
  EXPECT_TRUE(spawner_.Armed());
  EXPECT_EQ(spawner_.timer.period, 4000);
  // The last stage's subscriptions: model first, view and interface root as their lists say.
  const Game::cLevelHooks& h = Game::LevelHooks();
  // Copies an event's observers in list order, so the comparisons below check the order of
  // delivery as well as who is subscribed.
  const auto list = [](i32 id) {
    std::vector<Game::cObserver*> observers;
    cEventDispatcher::List& l = gEventDispatcher->GetList(id);
    for (i32 i = 0; i < l.Count(); ++i) observers.push_back(l.At(i));
    return observers;
  };
  EXPECT_EQ(list(EventLevelBegun),
            (std::vector<Game::cObserver*>{h.thunder.observer(), h.ui.observer(), h.view.observer()}));
  EXPECT_EQ(list(EventAllTasksCompleted), (std::vector<Game::cObserver*>{Game::gGameModel, h.allTasks.observer(),
                                                                           h.sounds.observer(), h.view.observer()}));
}

TEST_F(Lifecycle, ManyResourcesAndExpertFromTheSwitches) {
  SetDebugSwitch(DebugSwitch::Game_Many_Resources, 1);
  SetDebugSwitch(DebugSwitch::Game_Expert, 1);
  LoadLevelNow();
  // The switch overrides the balance file for each resource: Wood would be 12 and Stone 0, and
  // Stone could not be harvested.
  for (i32 i = 0; i < kResourceCount; ++i) {
    EXPECT_EQ(gResourceStore->Amount(i), 200) << i;
    EXPECT_TRUE(gResourceStore->HarvestAllowed(i)) << i;
  }
  EXPECT_EQ(Game::gGameModel->timeLimited, 1);
}

TEST_F(Lifecycle, TipsOnlyWhenOnAndNotShownYet) {
  InstallJournalHooks();
  gPlayerList.Profile().tipsOn = 1;
  LoadLevelNow();
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "tips 100"), 1);
  LeaveLevel();
  // Without this the "tips 100" line of the first load would still be there and the second count
  // would be 1.
  Journal().clear();
  gPlayerList.Profile().tipsOn = 0;
  LoadLevelNow();
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "tips 100"), 0);
}

TEST_F(Lifecycle, UnloadOrder) {
  InstallJournalHooks();
  LoadLevelNow();
  // Only the lines of the unload remain after this. Their order is not simply the creation order
  // reversed: the workers are made before the queue and the thunder, yet they also go before both.
  Journal().clear();
  LeaveLevel();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"task panels cleared", "sounds destroy", "all-tasks destroy",
                                                 "tasks free", "view destroy", "workers destroy", "thunder destroy",
                                                 "queue destroy"}));
  EXPECT_TRUE(levelGone());
}

TEST_F(Lifecycle, LeavingAfterAnyStep) {
  InstallJournalHooks();
  // With saving on, the load also deals with the recording, so levelGone has a stream to check.
  // The data folder made on the next line is where save.bin goes.
  SetDebugSwitch(DebugSwitch::Game_Save, 1);
  writeFile("data/.keep", "");
  PrepareLevelLoad();
  const i32 total = LevelLoadStepTotal();
  // Both ends are included: k = 0 leaves a level that was only prepared, k = total one that was
  // fully loaded.
  for (i32 k = 0; k <= total; ++k) {
    SCOPED_TRACE(k);
    Journal().clear();
    runSteps(k);
    LeaveLevel();
    EXPECT_TRUE(levelGone());
    // Each part made is deleted once.
    for (const char* part : {"workers", "queue", "thunder", "all-tasks", "sounds", "view"}) {
      // Creation lines may carry arguments, as in "workers create Worker2", so they are matched by
      // their beginning, while the destroy lines are matched whole. A part whose step was not
      // reached passes with 0 on both sides.
      const auto made = std::count_if(Journal().begin(), Journal().end(), [&](const std::string& l) {
        return l.rfind(std::string(part) + " create", 0) == 0;
      });
      EXPECT_EQ(made, std::count(Journal().begin(), Journal().end(), std::string(part) + " destroy")) << part;
    }
  }
  LeaveLevel();
  EXPECT_TRUE(levelGone()) << "leaving without a level does nothing";
}

TEST_F(Lifecycle, TheLevelsTestIniReplacesEverySwitch) {
  SetDebugSwitch(DebugSwitch::Game_Show_Fps, 1);
  SetDebugSwitch(DebugSwitch::Game_Many_Resources, 1);
  PrepareLevelLoad();
  EXPECT_EQ(GetDebugSwitch(DebugSwitch::Game_Show_Fps), 1) << "no test.ini: the switches stay";
  // The file names Game_Save only. The two switches set above must therefore fall back to 0 and
  // not keep their 1.
  writeFile("dataTest/maps/100/test.ini", "[main]\nGame_Save=1\n");
  PrepareLevelLoad();
  EXPECT_EQ(GetDebugSwitch(DebugSwitch::Game_Save), 1);
  EXPECT_EQ(GetDebugSwitch(DebugSwitch::Game_Show_Fps), 0);
  EXPECT_EQ(GetDebugSwitch(DebugSwitch::Game_Many_Resources), 0);
}

TEST_F(Lifecycle, SkinGroupKeptOrSwapped) {
  Core::cAnimationManager& registry = Core::AnimationManager();
  // Loading skin 7 first gives a known group that differs from those tested below. It is still
  // reported after LeaveLevel, so the skin group outlives the level.
  writeBalance(101, "iWorkersSkin=7");
  gPlayerList.Profile().level = 101;
  LoadLevelNow();
  LeaveLevel();
  ASSERT_EQ(LoadedSkinGroup(), 7);
  registry.Clear();
  registry.AddRecord("WorkerA", "skin1");
  registry.AddRecord("WorkerC", "skin3");
  // The records are sorted before refs looks any of them up by the hash of its name.
  registry.SortRecords();
  const auto refs = [&](const char* id) { return registry.Record(registry.FindIndex(HashString(id))).refCount.load(); };
  struct Step {
    i32 skin;
    i32 skin1Refs, skin3Refs;
  };
  // Skin 0 uses the group skin1 and skin 2 the group skin3. Loading skin 0 again keeps the count
  // at 1 instead of raising it to 2, and changing to skin 2 releases skin1 and takes skin3.
  const Step steps[] = {{0, 1, 0}, {0, 1, 0}, {2, 0, 1}};
  for (const Step& s : steps) {
    writeBalance(101, "iWorkersSkin=" + std::to_string(s.skin));
    LoadLevelNow();
    LeaveLevel();
    EXPECT_EQ(LoadedSkinGroup(), s.skin);
    EXPECT_EQ(refs("WorkerA"), s.skin1Refs) << s.skin;
    EXPECT_EQ(refs("WorkerC"), s.skin3Refs) << s.skin;
  }
  registry.Clear();
}

// The view becomes the only screen; leaving takes it off the root without deleting it.
TEST_F(Lifecycle, TheLevelScreenShownThenDetached) {
  // It is static so that the hook's lambda can return it without a capture.
  static UIWnd* view;
  view = new UIWnd;
  Game::LevelHooks().view.window = [] { return view; };
  CreateScreenRoot();
  // Another screen is shown first, so a child count of 1 after the load proves that the level's
  // view replaced it and was not added beside it.
  SetCurrentScreen(new UIWnd);
  LoadLevelNow();
  EXPECT_EQ(GetCurrentScreen(), view);
  EXPECT_EQ(GetScreenRoot()->ChildCount(), 1);
  LeaveLevel();
  EXPECT_EQ(GetCurrentScreen(), nullptr);
  DeleteScreenRoot();
  // The view was detached before the root was deleted, so the test still owns it and has to delete
  // it.
  delete view;
}

TEST_F(Lifecycle, RestartAtOnceOrThroughTheLoadingScreen) {
  LoadLevelNow();
  // The score marks the old model: a restart that reused it would still show 77.
  Game::gGameModel->levelScore.score = 77;
  SetDebugSwitch(DebugSwitch::Game_No_Menu, 1);
  RestartLevel();
  ASSERT_NE(Game::gGameModel, nullptr);
  EXPECT_EQ(Game::gGameModel->levelScore.score, 0) << "a new model";
  EXPECT_EQ(Game::gGameModel->state, Game::kModelPlaying);
  // With the menu back on, RestartLevel unloads the level and only calls showLevelLoading. The
  // hook here loads nothing, so there is no model afterwards.
  SetDebugSwitch(DebugSwitch::Game_No_Menu, 0);
  cAppFlow flow;
  flow.showLevelLoading = [] { Note("loading screen"); };
  SetAppFlow(flow);
  Journal().clear();
  RestartLevel();
  SetAppFlow(cAppFlow{});
  EXPECT_EQ(Game::gGameModel, nullptr);
  EXPECT_EQ(Journal(), std::vector<std::string>{"loading screen"});
}

// The sample level 101 from its text map, left after each of its steps: whatever was made goes.
TEST_F(Lifecycle, LeavingTheSampleLevelAfterAnyStep) {
  const std::filesystem::path source = std::filesystem::path(HV_CONTENT_DIR).parent_path();
  // The fixture has already written files into these folders, and a link cannot be created where a
  // folder exists, so they are removed first.
  std::filesystem::remove_all(run_->file("data"));
  std::filesystem::remove_all(run_->file("dataTest"));
  std::filesystem::create_directory_symlink(source / "data", run_->file("data"));
  std::filesystem::create_directory_symlink(source / "dataTest", run_->file("dataTest"));
  iniFreeAll();
  AppInitMapStage(0);
  AppInitMapStage(1);
  SetDebugSwitch(DebugSwitch::Game_No_Binary_Load, 1);
  gPlayerList.Profile().level = 101;
  PrepareLevelLoad();
  const i32 total = LevelLoadStepTotal();
  EXPECT_GT(LevelMapStepCount(), 3) << "the level has objects";
  for (i32 k = 0; k <= total; ++k) {
    SCOPED_TRACE(k);
    runSteps(k);
    if (k == total) {
      ASSERT_NE(gLevelMap, nullptr);
      // The step count less 3 is the number of sections counted in the map files. The loaded map
      // must hold more objects than that.
      EXPECT_GT(gLevelMap->Count(), LevelMapStepCount() - 3);
    }
    LeaveLevel();
    EXPECT_TRUE(levelGone());
    EXPECT_EQ(gLevelMap, nullptr);
  }
  // Pairs with the two AppInitMapStage calls. The map globals serve all the rounds above, so they
  // are released once, after the last level is gone.
  ReleaseMapGlobals();
}

}  // namespace
}  // namespace leveltest
