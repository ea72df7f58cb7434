// The flow between the screens with recording screen creators: which screen follows which, the
// profile's level and highest level on the way, the loading hints, the finished game.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/sys/sys_main.h"
#include "game/core/app/screen_flow.h"
#include "game/core/debug/debug_switches.h"
#include "game/core/level/game_model.h"
#include "game/core/level/level_lifecycle.h"
#include "game/core/level/level_paths.h"
#include "game/core/players/player_list.h"
#include "game/core/util/app_screen.h"
#include "game/core/util/random_lcg.h"
#include "game/map/core/map.h"
#include "game/map/core/map_globals.h"
#include "game/map/core/map_object.h"
#include "tests/game/core/app/flow_fixture.h"

namespace flowtest {
namespace {

using Screens = std::vector<std::string>;

class ScreenFlow : public FlowTest {
protected:
  void SetUp() override {
    FlowTest::SetUp();
    gPlayerList.Add(u"Ann");
    gPlayerList.Select(gPlayerList.Find(u"Ann"));
    // Every game level has content (a map and a task list), so that the flow loads it.
    for (i32 level = 1; level <= kLastGameLevel; ++level) {
      writeFile(GetLevelTaskPath(level).Text(), "");
      writeFile(GetLevelMapPath(level, false).Text(), "");
    }
  }
  cPlayerProfile& profile() { return gPlayerList.Profile(); }
  void at(i32 level, i32 levelMax) {
    profile().level = level;
    profile().levelMax = levelMax;
  }
};

TEST_F(ScreenFlow, EachFlowFunctionShowsItsScreen) {
  struct Case {
    const char* name;
    std::function<void()> act;
    Screens screens;
  };
  const Case cases[] = {
      {"start", ShowStartScreens, {"logo"}},
      {"logo done", ShowAppLoading, {"app loading"}},
      {"start-up loaded", OnAppLoaded, {"main menu"}},
      {"map menu", OnGlobalMapMenu, {"main menu"}},
      {"map book", OnGlobalMapBook, {"book 2"}},
      {"book of the map closed", [] { OnBookClosed(2); }, {"global map"}},
      {"book of the main menu closed", [] { OnBookClosed(0); }, {}},
      {"exit confirmed", OnExitConfirmed, {"last"}},
      {"exit from a level", ExitToMainMenu, {"main menu"}},
      {"win screen done", OnWinScreenDone, {"scores Ann 0 1"}},
      {"final scores closed", OnFinalScoresClosed, {"book 1"}},
      {"comics 5 done", [] { OnComicsDone(5); }, {"win"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    takeScreens();
    c.act();
    EXPECT_EQ(takeScreens(), c.screens);
  }
}

TEST_F(ScreenFlow, AWonLevelLeadsOnByItsNumber) {
  struct Case {
    i32 level, levelMax;
    Screens screens;
    i32 nextLevel, nextMax;
  };
  const Case cases[] = {
      {5, 5, {"global map"}, 6, 6},
      {5, 9, {"global map"}, 6, 9},
      {10, 10, {"comics 3"}, 11, 11},
      {20, 20, {"comics 4"}, 21, 21},
      {29, 29, {"global map"}, 30, 30},
      {30, 30, {"comics 5"}, 1, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    at(c.level, c.levelMax);
    profile().SetTipsShown(c.level, false);
    takeScreens();
    OnLevelWon();
    EXPECT_EQ(takeScreens(), c.screens);
    EXPECT_EQ(profile().level, c.nextLevel);
    EXPECT_EQ(profile().levelMax, c.nextMax);
    EXPECT_TRUE(profile().GetTipsShown(c.level));
  }
}

TEST_F(ScreenFlow, Level10IsFollowedByComics3ThenTheLoadingOfLevel11) {
  at(10, 10);
  OnLevelWon();
  OnComicsDone(3);
  const Screens screens = takeScreens();
  ASSERT_EQ(screens.size(), 2u);
  EXPECT_EQ(screens[0], "comics 3");
  const i32 hint = std::stoi(screens[1].substr(std::string("loading ").size()));
  EXPECT_TRUE(hint >= 5 && hint <= 12) << screens[1];
  EXPECT_EQ(profile().level, 11);
}

TEST_F(ScreenFlow, TheFinishedGameEndsInTheBookThatMakesTheProfileExpertOnce) {
  at(30, 30);
  profile().SetScore(30, 4321);
  OnLevelWon();
  OnComicsDone(5);
  OnWinScreenDone();
  OnFinalScoresClosed();
  profile().SetScore(3, 77);
  OnBookClosed(1);
  EXPECT_EQ(takeScreens(), (Screens{"comics 5", "win", "scores Ann 4321 1", "book 1", "main menu"}));
  EXPECT_EQ(profile().expert, 1);
  EXPECT_EQ(profile().GetScore(3), 0);
  EXPECT_EQ(profile().level, 1);
  // A profile that is expert already keeps its progress.
  profile().SetScore(3, 77);
  profile().level = 4;
  OnBookClosed(1);
  EXPECT_EQ(takeScreens(), Screens{"main menu"});
  EXPECT_EQ(profile().GetScore(3), 77);
  EXPECT_EQ(profile().level, 4);
}

TEST_F(ScreenFlow, Level2WhileItIsTheHighestShowsComics2And6BeforeLoading) {
  struct Case {
    i32 level, levelMax;
    Screens screens;
  };
  const Case cases[] = {
      {2, 2, {"comics 2"}},
      {2, 3, {"loading 4"}},
      {3, 3, {"loading 3"}},
      {1, 2, {"loading 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " of " + std::to_string(c.levelMax));
    at(c.level, c.levelMax);
    takeScreens();
    OnGlobalMapPlay();
    EXPECT_EQ(takeScreens(), c.screens);
  }
  at(2, 2);
  OnGlobalMapPlay();
  OnComicsDone(2);
  OnComicsDone(6);
  EXPECT_EQ(takeScreens(), (Screens{"comics 2", "comics 6", "loading 4"}));
  RestartLevel();
  EXPECT_EQ(takeScreens(), Screens{"loading 4"});
}

// A menu-map object that notes when the map is switched on or off.
class MenuObject : public Map::cObject {
public:
  void SetActive(bool on) override { leveltest::Note(std::string("menu map ") + (on ? "on" : "off")); }
};

TEST_F(ScreenFlow, StartLeadsToComics1OnlyBeforeTheFirstLevelIsWonAndStopsTheMenuMaps) {
  cMap menuMap;
  menuMap.AddObject(new MenuObject);
  GetMenuMapSlot(1).map = &menuMap;
  at(1, 1);
  OnStartPressed();
  at(1, 2);
  OnStartPressed();
  GetMenuMapSlot(1).map = nullptr;
  EXPECT_EQ(takeScreens(), (Screens{"comics 1", "global map"}));
  EXPECT_EQ(leveltest::Journal(), (std::vector<std::string>{"menu map off", "menu map off"}));
}

TEST_F(ScreenFlow, ATestLevelSwitchSetsTheLevelBeforeTheLogo) {
  at(3, 7);
  SetDebugSwitch(DebugSwitch::Game_Test_Level, 5);
  ShowStartScreens();
  EXPECT_EQ(profile().level, 5);
  EXPECT_EQ(profile().levelMax, 7);
  SetDebugSwitch(DebugSwitch::Game_Test_Level, 101);
  ShowStartScreens();
  EXPECT_EQ(profile().level, 101);
  EXPECT_EQ(profile().levelMax, 101);
}

// A level without content is refused before its loading screen: back to the main menu, the
// refusal (naming the folder) in gerr.log, the program's status untouched.
TEST_F(ScreenFlow, WithTheMenusALevelWithoutContentLeadsBackToTheMainMenu) {
  struct Case {
    i32 level;
    const char* folder;
  } cases[] = {{31, "data/maps/31/"}, {-5, "data/maps/-5/"}, {999, "dataTest/maps/999/"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    at(c.level, 5);
    takeScreens();
    OnGlobalMapPlay();
    EXPECT_EQ(takeScreens(), Screens{"main menu"});
    RestartLevel();
    EXPECT_EQ(takeScreens(), Screens{"main menu"});
    EXPECT_NE(testsupport::readFile(run_->file("gerr.log"))
                  .find("Level " + std::to_string(c.level) + " cannot be played: " + c.folder + " holds no map"),
              std::string::npos);
  }
  EXPECT_EQ(sysShell().exitStatus, 0);
}

// The comics, win, scores, book and last screens still to come: an unset creator acts as its
// screen ending at once, so the flow goes on to what follows it.
TEST_F(ScreenFlow, AnUnsetCreatorActsAsItsScreenEndingAtOnce) {
  cScreenCreators c = GetScreenCreators();
  c.comics = nullptr;
  c.winScreen = nullptr;
  c.scoresDialog = nullptr;
  c.book = nullptr;
  c.lastScreen = nullptr;
  SetScreenCreators(c);
  struct Case {
    const char* name;
    i32 level, levelMax;
    std::function<void()> act;
    Screens screens;
  };
  const Case cases[] = {
      {"start before the first win", 1, 1, OnStartPressed, {"loading 1"}},
      {"play at 2 of 2", 2, 2, OnGlobalMapPlay, {"loading 4"}},
      {"book of the map", 3, 3, OnGlobalMapBook, {"global map"}},
      {"the last level won", 30, 30, OnLevelWon, {"main menu"}},
      {"exit", 3, 3, OnExitConfirmed, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    at(k.level, k.levelMax);
    takeScreens();
    k.act();
    EXPECT_EQ(takeScreens(), k.screens);
  }
  EXPECT_EQ(GetScreenRoot(), nullptr);  // the exit quit the program
}

// A level whose successor has no map or task list ends the game when won, as the last level
// does; Play on a level without them stays on the map.
TEST_F(ScreenFlow, ALevelThatCannotEndIsNeverBegun) {
  std::remove(GetLevelMapPath(8, false).Text());
  at(7, 7);
  OnLevelWon();
  EXPECT_EQ(takeScreens(), Screens{"comics 5"});
  at(8, 30);
  OnGlobalMapPlay();
  EXPECT_EQ(takeScreens(), Screens{});
  EXPECT_NE(testsupport::readFile(run_->file("gerr.log")).find("Level 8 cannot be played"), std::string::npos);
}

TEST_F(ScreenFlow, LoadingHints) {
  struct Fixed {
    i32 level, hint;
  };
  for (const Fixed f : {Fixed{1, 1}, Fixed{2, 4}, Fixed{3, 3}, Fixed{4, 2}}) EXPECT_EQ(PickLoadingHint(f.level), f.hint);
  struct Range {
    i32 level, low, high;
  };
  for (const Range r : {Range{7, 5, 12}, Range{12, 5, 12}, Range{15, 1, 12}, Range{13, 1, 12}}) {
    SCOPED_TRACE(r.level);
    std::set<i32> seen;
    PresentationRandom().Seed(7);
    for (i32 i = 0; i < 400; ++i) seen.insert(PickLoadingHint(r.level));
    EXPECT_EQ(*seen.begin(), r.low);
    EXPECT_EQ(*seen.rbegin(), r.high);
    EXPECT_EQ(i32(seen.size()), r.high - r.low + 1);
  }
  // The hints are drawn from the presentation generator: the game's generator stays.
  RandomLcgSeed(99);
  PickLoadingHint(8);
  EXPECT_EQ(RandomLcgState(), 99u);
}

}  // namespace
}  // namespace flowtest
