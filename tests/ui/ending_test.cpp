// The end of the game in this process with the program's own screens and flow, on the sample
// content: from the last level's end the comics 5, the win screen, the final scores with the
// player's row, the achievements book after them and, once it is closed, the main menu with the
// profile restarted as expert.
#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <string>

#include "engine/gr/sprite_list.h"
#include "engine/sys/ini.h"
#include "engine/sys/user.h"
#include "game/core/achievements/achievement_hooks.h"
#include "game/core/achievements/achievements.h"
#include "game/core/anim/animation_manager.h"
#include "game/core/app/game_flow_install.h"
#include "game/core/app/screen_flow.h"
#include "game/core/players/player_list.h"
#include "game/core/util/app_flow.h"
#include "game/core/util/app_screen.h"
#include "game/core/util/app_text.h"
#include "game/core/util/menu_flow.h"
#include "game/core/util/screen_calls.h"
#include "game/fx/registry/effect_registry.h"
#include "game/ui/menu/book.h"
#include "game/ui/menu/book_medals.h"
#include "game/ui/menu/comics.h"
#include "game/ui/menu/end_screens.h"
#include "game/ui/menu/main_menu.h"
#include "game/ui/menu/scores.h"
#include "test_paths.h"
#include "tests/gr/gr_fixture.h"
#include "tests/ui/sample_run.h"

namespace uitest {
namespace {

// Milliseconds of game time handed to each Update, so the limits given to until() count simulated
// time, not the clock on the wall.
constexpr int kStep = 25;

class Ending : public grtest::GrTest {
protected:
  void SetUp() override {
    software = true;
    install();
    ASSERT_EQ(init(), 0);
    ASSERT_TRUE(makeSampleRunFolder(dir));
    // The old folder is noted before chdir, since TearDown has to go back to it. getcwd gives null
    // when the path does not fit the buffer, and SetUp stops there.
    ASSERT_NE(getcwd(home, sizeof home), nullptr);
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    sysUseUserFolder(dir.file("user").c_str());
    grLoadSpriteList("data/fonts/fonts.ini");
    ASSERT_TRUE(Core::AnimationManager().Load());
    FxManager::LoadEffects();
    InstallGameFlow();
    Game::InstallAchievementHooks();
    Game::gAchievements = new Game::cAchievements();
    Game::gAchievements->Init();
    // The player list is global: it starts empty here so that index 0 is surely Rowan, the profile
    // the test then changes.
    gPlayerList = cPlayerList{};
    gPlayerList.Add(u"Rowan");
    gPlayerList.Select(0);
    CreateScreenRoot();
  }
  void TearDown() override {
    // The screens go first, while the achievements, effects and animations loaded in SetUp still
    // exist. The hooks are then replaced by empty ones, so none installed here reaches the next
    // test in this process.
    DeleteScreenRoot();
    delete Game::gAchievements;
    Game::gAchievements = nullptr;
    FxManager::FreeEffects();
    Core::AnimationManager().Clear();
    SetScreenCreators({});
    SetScreenCalls({});
    SetMenuFlow({});
    SetAppFlow({});
    Menu::SetBookMedals({});
    gPlayerList = cPlayerList{};
    iniFreeAll();
    EXPECT_EQ(chdir(home), 0);
    GrTest::TearDown();
  }
  // Frames until the condition holds; false past the limit (a never-true one runs the time).
  bool until(const std::function<bool()>& holds, int limitMs) {
    // The condition is tested before each frame, so one that already holds runs none. A limit of
    // 500 gives t = 0, 25 ... 500, which is 21 frames, and the return below tests once more after
    // the last.
    for (int t = 0; t <= limitMs; t += kStep) {
      if (holds()) return true;
      if (GetScreenRoot() == nullptr) return false;
      GetScreenRoot()->Update(kStep);
      DeleteRetiredWindows();
      grBeginFrame();
      // Update may have removed the root, hence the second null test.
      if (GetScreenRoot() != nullptr) GetScreenRoot()->Draw();
    }
    return holds();
  }
  template <class Screen>
  Screen* current() {
    // The cast gives null both for no screen and for one of another type, so the result serves as
    // a test of which screen is up.
    return dynamic_cast<Screen*>(GetCurrentScreen());
  }
  // The pointer onto the named child of the current screen, a left click there.
  static void click(const char* name) {
    UIWnd* screen = GetCurrentScreen();
    UIWnd* button = screen != nullptr ? FindChildByName(screen, name) : nullptr;
    // A failed ASSERT leaves only click(); the test body goes on with its next line.
    ASSERT_NE(button, nullptr) << name;
    const u32 at = uiPoint(button->x + button->xs / 2, button->y + button->ys / 2);
    screen->OnMouseMove(0, at);
    screen->OnKeyDown(kUIKeyLeftButton, at);
    screen->OnKeyUp(kUIKeyLeftButton, at);
    // The click can retire the screen it landed on, so pointers taken before it must be fetched
    // again through current().
    DeleteRetiredWindows();
  }
  static bool rowShows(UIWnd* scores, const char* section, const std::u16string& text) {
    for (int i = 0; i < scores->ChildCount(); ++i) {
      UIWnd* w = scores->Child(i);
      // Name and text must match on the same direct child; a child with the right name but another
      // text does not end the search.
      if (IsWindowNamed(w, section) && std::u16string(w->text) == text) return true;
    }
    return false;
  }

  testsupport::TempDir dir;
  char home[4096] = {};
};

TEST_F(Ending, TheLastLevelLeadsThroughTheEndingScreensToTheMainMenuAsExpert) {
  cPlayerProfile& profile = gPlayerList.Profile();
  profile.levelMax = kLastGameLevel;
  profile.SetCurrentLevel(kLastGameLevel);
  profile.SetScore(kLastGameLevel, 95000);
  ASSERT_EQ(profile.expert, 0);
  OnGameEnded();
  DeleteRetiredWindows();
  auto* comics = current<Menu::UIComics>();
  ASSERT_NE(comics, nullptr);
  EXPECT_EQ(comics->number, 5);
  EXPECT_EQ(profile.level, 1);
  ASSERT_TRUE(until([&] { return current<Menu::UIWin>() != nullptr; }, 30000));
  ASSERT_TRUE(until([&] { return current<Menu::UIScores>() != nullptr; }, 10000));
  Menu::UIScores* scores = current<Menu::UIScores>();
  EXPECT_EQ(scores->mode, Menu::UIScores::kFinal);
  EXPECT_TRUE(rowShows(scores, "PlayerScores", u"Rowan"));
  EXPECT_TRUE(rowShows(scores, "PlayerStr", u"95000"));
  // A condition that never holds just runs the frames, so the false it returns is ignored.
  until([] { return false; }, 500);
  click("ScoresOk");
  Menu::UIBook* book = current<Menu::UIBook>();
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(book->mode, Menu::UIBook::kAfterScores);
  // Still 0 with the book open: it is closing the book that makes the profile expert.
  EXPECT_EQ(profile.expert, 0);
  until([] { return false; }, 500);
  click("BookClose");
  ASSERT_NE(current<Menu::UIMainMenu>(), nullptr);
  EXPECT_EQ(profile.expert, 1);
  until([] { return false; }, 200);  // the main menu goes on running
  EXPECT_NE(current<Menu::UIMainMenu>(), nullptr);
}

}  // namespace
}  // namespace uitest
