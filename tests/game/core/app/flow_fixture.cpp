/*
 * Replaces the program's screen creators with ones that make a bare window and append its name to
 * one process-wide list, so a test can compare a run of screens as plain strings. Set-up starts
 * with the level fixture, because the user folder and the hints file sit in its run folder, and
 * has the hooks and creators in place before the screen root is made. Tear-down deletes the root
 * first, then puts back empty tables and an empty player list, as these globals outlive each test.
 */
#include "tests/game/core/app/flow_fixture.h"

#include <vector>

#include "engine/sys/ini.h"
#include "engine/sys/user.h"
#include "engine/ui/ui_wnd.h"
#include "game/core/util/app_flow.h"
#include "game/core/util/app_screen.h"
#include "game/core/app/screen_flow.h"
#include "game/core/players/player_list.h"
#include "game/core/players/player_list_name.h"

namespace flowtest {

namespace {

std::vector<std::string>& Screens() {
  static std::vector<std::string> screens;
  return screens;
}

UIWnd* Screen(const std::string& name) {
  Screens().push_back(name);
  UIWnd* w = new UIWnd;
  w->SetSectionName(name.c_str());
  return w;
}

std::string Narrow(const wchar16* text) {
  char narrow[32];
  WideToNarrowCopy(narrow, text, sizeof narrow);
  return narrow;
}

}  // namespace

void InstallRecordingScreens() {
  cScreenCreators c;
  c.startLogo = [] { return Screen("logo"); };
  c.appLoading = [] { return Screen("app loading"); };
  c.mainMenu = [] { return Screen("main menu"); };
  c.globalMap = [] { return Screen("global map"); };
  c.levelLoading = [](i32 hint) { return Screen("loading " + std::to_string(hint)); };
  c.comics = [](i32 n) { return Screen("comics " + std::to_string(n)); };
  c.winScreen = [] { return Screen("win"); };
  c.scoresDialog = [](const wchar16* name, i32 score, i32 mode) {
    return Screen("scores " + Narrow(name) + " " + std::to_string(score) + " " + std::to_string(mode));
  };
  // The first argument is left out of the note, so a test sees the mode alone, as in "book 2".
  c.book = [](const i32*, i32 mode) { return Screen("book " + std::to_string(mode)); };
  c.lastScreen = [] { return Screen("last"); };
  SetScreenCreators(c);
}

void FlowTest::SetUp() {
  LevelTest::SetUp();
  sysUseUserFolder(run_->file("user").c_str());
  // The list is static, so names left by an earlier test would otherwise show up in this one.
  Screens().clear();
  cAppFlow flow;
  flow.showLevelLoading = ShowLevelLoading;
  SetAppFlow(flow);
  InstallRecordingScreens();
  ForgetLoadingHintsMax();
  writeFile("data/menu/LoadingHints/hints.ini", "[Main]\nhintsMax=12\n");
  CreateScreenRoot();
}

void FlowTest::TearDown() {
  DeleteScreenRoot();
  SetScreenCreators(cScreenCreators{});
  SetAppFlow(cAppFlow{});
  ForgetLoadingHintsMax();
  gPlayerList = cPlayerList{};
  LevelTest::TearDown();
}

std::vector<std::string> FlowTest::takeScreens() {
  std::vector<std::string> taken;
  // Swapping with an empty vector also empties the static list, so the next call returns just the
  // screens made after this one.
  taken.swap(Screens());
  return taken;
}

void FlowTest::writePlayers(const std::string& text) const { writeFile("user/profgame.ini", text); }

std::string FlowTest::userFile(const char* name) const { return std::string(sysUserFolder()) + "/" + name; }

}  // namespace flowtest
