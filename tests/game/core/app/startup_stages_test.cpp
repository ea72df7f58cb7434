// The start-up stages (once each, in order), the direct start with its player "Test", the
// direct play from level to level, and the shutdown's order.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "engine/sys/ini.h"
#include "engine/sys/sys.h"
#include "engine/sys/sys_main.h"
#include "engine/sys/user.h"
#include "game/core/app/screen_flow.h"
#include "game/core/app/startup_stages.h"
#include "game/core/debug/debug_switches.h"
#include "game/core/debug/game_log.h"
#include "game/core/economy/level_balance.h"
#include "game/core/economy/resource_names.h"
#include "game/core/economy/score_bonus_spawner.h"
#include "game/core/level/game_model.h"
#include "game/core/level/level_lifecycle.h"
#include "game/core/level/score_values.h"
#include "game/core/players/player_list.h"
#include "game/core/tasks/level_task_factory.h"
#include "game/core/util/app_flow.h"
#include "game/core/util/app_screen.h"
#include "game/map/core/map_globals.h"
#include "game/map/fog/fog.h"
#include "game/ui/cursor/game_interface.h"
#include "test_paths.h"
#include "tests/game/core/app/flow_fixture.h"

namespace flowtest {
namespace {

// Runs the real start-up and shutdown inside the flow fixture's world. Each test chooses switches,
// player files and level folders first, since OnAppInit acts on them, and then calls OnAppInit
// itself.
class Startup : public FlowTest {
protected:
  void SetUp() override {
    FlowTest::SetUp();
    // The start-up makes its own program-wide objects.
    gLevelBalance = nullptr;
    gScoreValues = nullptr;
    gScoreBonusSpawner = nullptr;
    DestroyResourceNameTable();
    StartupHooks() = cStartupHooks{};
  }
  void TearDown() override {
    // Shutdown goes before the base tear-down, while the user folder, screen root and player list
    // it works with still exist. It also runs after tests that have already shut down, so a second
    // call has to be harmless.
    ShutdownGameFlow();
    // Cleared after the shutdown, which still calls releaseAchievements, and before the next test
    // can meet a hook left by this one.
    StartupHooks() = cStartupHooks{};
    GameLogClose();
    FlowTest::TearDown();
  }
  std::string currentName() const {
    char narrow[16];
    WideToNarrowCopy(narrow, gPlayerList.GetName(gPlayerList.CurrentIndex()).text, sizeof narrow);
    return narrow;
  }
  // A level folder the direct play can load: balance, task list and an empty text map.
  void writePlayableLevel(i32 level) const {
    writeBalance(level, "tBonusTime=1000\ntLevelTime=1000");
    // The refusals expected further down name dataTest/maps for level 999 but data/maps for 31, 5
    // and -5, so this helper suits the test levels such as 100 and 101.
    const std::string folder = "dataTest/maps/" + std::to_string(level) + "/";
    writeFile(folder + "task.ini", "");
    writeFile(folder + "map.ini", "");
  }
};

TEST_F(Startup, EveryStageRunsOnceInOrder) {
  // The log has to be open before OnAppInit, because the labels checked below are written while
  // the stages run.
  ASSERT_TRUE(GameLogOpen("log.txt"));
  SetDebugSwitch(DebugSwitch::Game_Dump_Memory_Statistics, 1);
  // Static storage lets the hook's lambda reach the counter without a capture. The explicit reset
  // matters when the test is repeated in one process.
  static i32 achievementsMade;
  achievementsMade = 0;
  StartupHooks().createAchievements = [] { ++achievementsMade; };
  OnAppInit();
  OnAppInit();
  for (i32 stage = 0; stage < kStartupStageCount; ++stage) EXPECT_TRUE(StartupStageDone(stage)) << stage;
  // The log is still open here, so it is flushed before its file is read back.
  GameLogFlush();
  const std::string log = testsupport::readFile(run_->file("log.txt"));
  std::vector<std::string> labels;
  // Captures the text without blanks between "[Heap][ " and " ]", so brackets that belong to the
  // label itself stay in the result.
  const std::regex label(R"(\[Heap\]\[ (\S+) \])");
  for (std::sregex_iterator m(log.begin(), log.end(), label), end; m != end; ++m) labels.push_back((*m)[1]);
  // With n stages the first call logs n + 3 labels (two starts, the stages, the end) and the
  // second n + 2, which makes 2n + 5 in all.
  std::vector<std::string> expected = {"OnAppInit:Start", "[OnAppInit:Start]"};
  for (i32 stage = 0; stage < kStartupStageCount; ++stage) expected.push_back("[OnAppInit:Stage" + std::to_string(stage));
  expected.push_back("[OnAppInit:Fin]");
  // The second call runs no stage again: its stage 0 label is missing.
  expected.push_back("OnAppInit:Start");
  for (i32 stage = 0; stage < kStartupStageCount; ++stage) expected.push_back("[OnAppInit:Stage" + std::to_string(stage));
  expected.push_back("[OnAppInit:Fin]");
  EXPECT_EQ(labels, expected);
  // The stage labels are logged by both calls, so this counter is what shows that the work behind
  // them was done once.
  EXPECT_EQ(achievementsMade, 1);
  EXPECT_NE(gLevelBalance, nullptr);
  EXPECT_NE(gScoreValues, nullptr);
  EXPECT_NE(gScoreBonusSpawner, nullptr);
  EXPECT_TRUE(HasResourceNameTable());
  EXPECT_NE(Task::gLevelTaskFactory, nullptr);
  EXPECT_NE(Map::gFog, nullptr);
  EXPECT_NE(GetMouseCursor(), nullptr);
}

TEST_F(Startup, TheDirectStartAddsAndSelectsTestOnTheTestLevel) {
  writePlayers("[Players]\namount=2\nplayer1=Ann\nplayer2=Bob\ncurrent=1\n");
  // Level 100 needs no folder here: the test stops after OnAppInit and loads no level.
  SetDebugSwitch(DebugSwitch::Game_Test_Level, 100);
  OnAppInit();
  // The two stored players stay and "Test" becomes the third. It takes over from Bob, whom the
  // file names as current by the zero-based index 1.
  EXPECT_EQ(gPlayerList.Count(), 3);
  EXPECT_EQ(currentName(), "Test");
  EXPECT_EQ(gPlayerList.Profile().level, 100);
  EXPECT_EQ(gPlayerList.Profile().levelMax, 100);
}

TEST_F(Startup, AFullPlayerListKeepsItsCurrentPlayer) {
  // The stored list already holds eight players, so "Test" is not added: the count stays 8, the
  // stored current player remains and the log tells why.
  writePlayers(testsupport::readFile(HV_TEST_DATA "/flow/profgame_eight.ini"));
  OnAppInit();
  EXPECT_EQ(gPlayerList.Count(), 8);
  EXPECT_EQ(currentName(), "Cid");
  EXPECT_NE(testsupport::readFile(run_->file("gerr.log")).find("the player list is full"), std::string::npos);
}

TEST_F(Startup, WithoutTheMenusAWonLevelLoadsTheNextAndTheLastEndsTheGame) {
  SetDebugSwitch(DebugSwitch::Game_No_Menu, 1);
  // writePlayableLevel writes the map as text (map.ini) only, so the binary load is switched off.
  SetDebugSwitch(DebugSwitch::Game_No_Binary_Load, 1);
  writePlayableLevel(100);
  writePlayableLevel(101);
  OnAppInit();
  gPlayerList.Profile().level = 100;
  LoadLevelNow();
  ASSERT_NE(Game::gGameModel, nullptr);
  OnLevelWon();
  ASSERT_NE(Game::gGameModel, nullptr);
  // The next level is loaded within OnLevelWon itself: the model is already that of 101 when the
  // call returns, and no screen was made on the way.
  EXPECT_EQ(Game::gGameModel->levelNumber, 101);
  EXPECT_EQ(gPlayerList.Profile().level, 101);
  EXPECT_EQ(takeScreens(), std::vector<std::string>{});
  // Level 102 has no folder: 101 is the last.
  OnLevelWon();
  EXPECT_EQ(Game::gGameModel, nullptr);
  // Winning the last level sends the profile back to level 1 but keeps levelMax at 101, not 102,
  // as there is no such level to unlock.
  EXPECT_EQ(gPlayerList.Profile().level, 1);
  EXPECT_EQ(gPlayerList.Profile().levelMax, 101);
  EXPECT_EQ(takeScreens(), std::vector<std::string>{"comics 5"});
}

// Without the menus a level without content, named by the test level or stored as the current
// one, is refused before loading: no level and no screen (the program ends), a failure status,
// the refusal naming the folder in gerr.log, and the stored progress as it was.
TEST_F(Startup, WithoutTheMenusALevelWithoutContentEndsTheProgramAndKeepsTheProgress) {
  struct Case {
    i32 testLevel;
    const char* refusal;
  } cases[] = {
      {31, "Level 31 cannot be played: data/maps/31/ holds no map, balance.ini or task.ini\n"},
      {999, "Level 999 cannot be played: dataTest/maps/999/ holds no map, balance.ini or task.ini\n"},
      {-5, "Level -5 cannot be played: data/maps/-5/ holds no map, balance.ini or task.ini\n"},
      {0, "Level 5 cannot be played: data/maps/5/ holds no map, balance.ini or task.ini\n"},
  };
  cAppFlow flow = GetAppFlow();
  // The fixture's flow sets only showLevelLoading. The refusal hook is added here because the
  // failure status is checked below.
  flow.levelRefused = OnLevelRefused;
  SetAppFlow(flow);
  SetDebugSwitch(DebugSwitch::Game_No_Menu, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.testLevel);
    writePlayers("[Players]\r\namount=1\r\nplayer1=Test\r\ncurrent=0\r\n");
    writeFile("user/profile.ini", "[Test]\r\nTest_version=0\r\nTest_level=5\r\nTest_levelMax=5\r\n");
    // Drops ini contents kept from the previous round, so OnAppInit reads the two files just
    // written.
    iniFreeAll();
    SetDebugSwitch(DebugSwitch::Game_Test_Level, i16(c.testLevel));
    // The status belongs to the whole process: without the reset, the failure of one case would
    // satisfy the check in the next.
    sysSetExitStatus(0);
    OnAppInit();
    LoadLevelNow();
    EXPECT_EQ(Game::gGameModel, nullptr);
    EXPECT_EQ(GetCurrentScreen(), nullptr);
    EXPECT_EQ(sysShell().exitStatus, EXIT_FAILURE);
    // Shutting down inside the loop gives the program its chance to save the profile, which is
    // what the checks below look at, and clears the stages so that the next round's OnAppInit runs
    // them again.
    ShutdownGameFlow();
    iniFreeAll();
    const std::string profile = testsupport::readFile(userFile("profile.ini"));
    EXPECT_NE(profile.find("Test_level=5\r\n"), std::string::npos) << profile;
    EXPECT_NE(profile.find("Test_levelMax=5\r\n"), std::string::npos) << profile;
    // The log may still hold earlier refusals, but each case names a different level, so one
    // cannot pass for another.
    EXPECT_NE(testsupport::readFile(run_->file("gerr.log")).find(c.refusal), std::string::npos);
  }
  sysSetExitStatus(0);
}

TEST_F(Startup, ShutdownLeavesTheLevelBeforeReleasingTheStartUpAndTheInterfaceAndMapsLast) {
  SetDebugSwitch(DebugSwitch::Game_No_Binary_Load, 1);
  writePlayableLevel(100);
  static std::vector<std::string> seen;
  seen.clear();
  // The hook serves as a probe in the middle of the shutdown. What it finds gone or saved was
  // handled before it, and what it finds alive is released later, as the null checks after the
  // shutdown confirm.
  StartupHooks().releaseAchievements = [] {
    seen.push_back(Game::gGameModel == nullptr ? "level left" : "level still loaded");
    seen.push_back(GetMouseCursor() != nullptr ? "interface kept" : "interface gone");
    seen.push_back(Map::gFog != nullptr ? "map globals kept" : "map globals gone");
    // Starting from 0 makes a failed read count as not saved. The expected 1 is the player "Test"
    // that the start-up added to an empty list.
    i32 players = 0;
    profGameGetInt("Players", "amount", &players);
    seen.push_back(players == 1 ? "players saved" : "players not saved");
  };
  OnAppInit();
  gPlayerList.Profile().level = 100;
  LoadLevelNow();
  ShutdownGameFlow();
  EXPECT_EQ(seen, (std::vector<std::string>{"level left", "interface kept", "map globals kept", "players saved"}));
  EXPECT_EQ(gLevelBalance, nullptr);
  EXPECT_EQ(gScoreValues, nullptr);
  EXPECT_EQ(gScoreBonusSpawner, nullptr);
  EXPECT_FALSE(HasResourceNameTable());
  EXPECT_EQ(Task::gLevelTaskFactory, nullptr);
  EXPECT_EQ(GetMouseCursor(), nullptr);
  EXPECT_EQ(Map::gFog, nullptr);
  EXPECT_EQ(GetFlyingTextFont(), nullptr);
  // Cleared marks are what let a later OnAppInit run every stage again.
  for (i32 stage = 0; stage < kStartupStageCount; ++stage) EXPECT_FALSE(StartupStageDone(stage)) << stage;
}

TEST_F(Startup, AShutdownBeforeTheStartUpKeepsTheStoredPlayers) {
  const std::string players = "[Players]\namount=1\nplayer1=Ann\ncurrent=0\n";
  writePlayers(players);
  // No start-up has read the file, so the list in memory is empty. Saving it now would wipe out
  // Ann, hence the comparison of the whole text.
  ShutdownGameFlow();
  iniFreeAll();
  EXPECT_EQ(testsupport::readFile(userFile("profgame.ini")), players);
}

}  // namespace
}  // namespace flowtest
