// The loading screens: one start-up stage per update once the fade-in has ended, the bar at k of
// the step total, the prompt that waits for a key or a click and the fade-out to the flow; the
// level screen's step total, its one thread start and its progress; the hint panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sys/ini.h"
#include "game/core/util/app_loading.h"
#include "game/core/util/app_screen.h"
#include "game/core/util/app_text.h"
#include "game/core/util/menu_flow.h"
#include "game/ui/menu/game_loading.h"
#include "game/ui/menu/level_loading.h"
#include "game/ui/menu/loading_hint.h"
#include "tests/game/ui/widget_fixture.h"

namespace uitest {
namespace {

// The hooks below append one entry per call, so a test can check which hooks ran and also in what
// order. SetUp empties the list, because the hooks are plain functions and can share state only
// through globals.
std::vector<std::string> gCalls;
// Handed to the level screen by prepare(). The start-up screen reaches its total of 11 without it:
// its log is still empty after creation and fade-in, so prepare() was not called.
i32 gStepTotal = 11;

void noteStage(i32 stage) { gCalls.push_back("stage " + std::to_string(stage)); }
void noteAppLoaded() { gCalls.push_back("app loaded"); }
void noteLevelLoaded() { gCalls.push_back("level loaded"); }
i32 prepare() {
  gCalls.push_back("prepare");
  return gStepTotal;
}
void start() { gCalls.push_back("start"); }

const char* kBar = "[Bar]\ntype=progress\nstage=1\nx=0\ny=0\nxs=100\nys=10\n";
const char* kPrompt = "[PressAnyKey]\ntype=sprite\nstage=1\nisIgnore=1\nx=0\ny=20\nxs=10\nys=10\n";
const char* kMain = "[Main]\nx=0\ny=0\nxs=1024\nys=768\n";

class LoadingScreen : public WidgetSoftTest {
protected:
  // The flow has to be installed before a test creates a screen, since the level screen calls
  // prepare() during its creation. The shared load progress is set back to 0 here because it
  // outlives a single test.
  void SetUp() override {
    WidgetSoftTest::SetUp();
    enterTestFolder();
    gCalls.clear();
    gStepTotal = 11;
    cMenuFlow flow;
    flow.appInitStage = noteStage;
    flow.onAppLoaded = noteAppLoaded;
    flow.onLevelLoaded = noteLevelLoaded;
    flow.prepareLevelLoad = prepare;
    flow.startLevelLoading = start;
    SetMenuFlow(flow);
    LoadingThreadSync().progress = 0;
    text("data/menu/LoadingHints/hints.ini", std::string(kMain) + "[Frame]\ntype=sprite\nstage=1\nx=0\ny=0\nxs=10\nys=10\n");
  }
  // An empty flow goes back in first, so no later test can reach these hooks. Retired windows are
  // deleted while the base fixture is still set up.
  void TearDown() override {
    SetMenuFlow(cMenuFlow{});
    DeleteRetiredWindows();
    iniFreeAll();
    WidgetSoftTest::TearDown();
  }
  // The loaded ini files are dropped after the write; otherwise a screen could still be built from
  // an earlier text under the same name.
  void appFile(bool prompt) {
    text(Menu::kAppLoadingFile, std::string(kMain) + kBar + (prompt ? kPrompt : ""));
    iniFreeAll();
  }
  void levelFile(bool prompt) {
    text(Menu::kLevelLoadingFile, std::string(kMain) + kBar + (prompt ? kPrompt : ""));
    iniFreeAll();
  }
  // 40 updates of 25 ms make 1000 ms, exactly the fade-in. The next update is the first one that
  // does loading work.
  static void fadeIn(UIWnd* s) {
    for (int i = 0; i < 40; ++i) s->Update(25);
  }
  // The file in use must hold a [Bar] section, as the child found is used without a null check.
  static f32 bar(UIWnd* s) { return FindChildByName(s, "Bar")->GetValue(); }
  // Updates until the flow hears of the close; the updates taken, or -1.
  static int updatesUntil(UIWnd* s, const char* call, int limit) {
    for (int i = 1; i <= limit; ++i) {
      s->Update(25);
      // Only the newest entry is compared. If the awaited call were already last on entry, the
      // result would be 1 whatever the update did, so callers start from another last entry.
      if (!gCalls.empty() && gCalls.back() == call) return i;
    }
    return -1;
  }
};

TEST_F(LoadingScreen, StartUpRunsOneStagePerUpdateOnlyAfterTheFadeIn) {
  appFile(true);
  std::unique_ptr<Menu::UIGameLoading> s(Menu::CreateAppLoadingScreen());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->stepTotal, 11);
  fadeIn(s.get());
  EXPECT_TRUE(gCalls.empty());  // the fade-in's 40 updates ran no stage
  EXPECT_EQ(s->menuState, 1);
  for (int k = 1; k <= 11; ++k) {
    SCOPED_TRACE(k);
    s->Update(25);
    ASSERT_EQ(gCalls.size(), size_t(k));
    // Stages count from 0 while the bar counts finished ones: the first update logs "stage 0" and
    // shows 1/11, the eleventh logs "stage 10" and shows 11/11.
    EXPECT_EQ(gCalls.back(), "stage " + std::to_string(k - 1));
    EXPECT_FLOAT_EQ(bar(s.get()), f32(k) / 11.0f);
  }
  // No update lies between the last stage and this check, so the update that runs stage 10 also
  // switches to waiting and reveals the prompt.
  EXPECT_EQ(s->phase, Menu::UILoadingMenu::kWaiting);
  EXPECT_FALSE(FindChildByName(s.get(), "PressAnyKey")->IsHidden());
  for (int i = 0; i < 200; ++i) s->Update(25);  // no time-out
  EXPECT_EQ(gCalls.size(), 11u);
  EXPECT_EQ(s->phase, Menu::UILoadingMenu::kWaiting);
}

TEST_F(LoadingScreen, AKeyOrAClickOnThePromptFadesOutToTheFlow) {
  for (u32 key : {u32(32), u32(1), u32(2), u32(4)}) {
    SCOPED_TRACE(key);
    gCalls.clear();
    appFile(true);
    std::unique_ptr<Menu::UIGameLoading> s(Menu::CreateAppLoadingScreen());
    fadeIn(s.get());
    // Eleven updates run all the stages; a key sent before that would not close the screen.
    for (int k = 0; k < 11; ++k) s->Update(25);
    s->OnKeyDown(key, 0);
    EXPECT_EQ(s->phase, Menu::UILoadingMenu::kClosing);
    EXPECT_EQ(s->menuState, 2);
    // The key press itself takes no time off the fade-out: all 40 updates, 1000 ms, are still to
    // come.
    EXPECT_EQ(updatesUntil(s.get(), "app loaded", 100), 40);
  }
}

TEST_F(LoadingScreen, KeysWhileLoadingOnlyPassOn) {
  appFile(true);
  std::unique_ptr<Menu::UIGameLoading> s(Menu::CreateAppLoadingScreen());
  // Neither this early key nor the one after the first stage may be remembered. If one were, the
  // screen would close after the last stage instead of waiting for a new key.
  s->OnKeyDown(32, 0);  // in the fade-in
  fadeIn(s.get());
  s->Update(25);
  s->OnKeyDown(1, 0);  // after one stage
  EXPECT_EQ(s->phase, Menu::UILoadingMenu::kLoading);
  EXPECT_EQ(s->menuState, 1);
  // One stage has already run, so ten more complete the eleven; the keys in between neither ran
  // nor skipped a stage.
  for (int k = 0; k < 10; ++k) s->Update(25);
  EXPECT_EQ(s->phase, Menu::UILoadingMenu::kWaiting);
}

TEST_F(LoadingScreen, WithoutAPromptTheScreenLeavesAtOnceAndWithoutABarItStillLoads) {
  // The file holds neither a bar nor a prompt, so the stages must advance without a widget to show
  // them, and the last one has nothing to wait for.
  text(Menu::kAppLoadingFile, kMain);
  iniFreeAll();
  std::unique_ptr<Menu::UIGameLoading> s(Menu::CreateAppLoadingScreen());
  fadeIn(s.get());
  for (int k = 0; k < 10; ++k) s->Update(25);
  EXPECT_EQ(s->phase, Menu::UILoadingMenu::kLoading);
  s->Update(25);
  EXPECT_EQ(gCalls.size(), 11u);
  EXPECT_EQ(s->phase, Menu::UILoadingMenu::kClosing);
  EXPECT_EQ(updatesUntil(s.get(), "app loaded", 100), 39);  // the closing update ran the fade once
}

TEST_F(LoadingScreen, TheLevelScreenPreparesOnCreationAndStartsTheLoadOnceAfterTheFadeIn) {
  levelFile(true);
  // Stands for the progress an earlier load left behind. Creation must set it to 0, or the bar
  // would begin at 7/11.
  LoadingThreadSync().progress = 7;
  std::unique_ptr<Menu::UILevelLoading> s(Menu::CreateLevelLoadingScreen({}, 0));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(gCalls, std::vector<std::string>{"prepare"});
  EXPECT_EQ(s->stepTotal, 11);
  EXPECT_EQ(LoadingThreadSync().stepCount.load(), 11);
  EXPECT_EQ(LoadingThreadSync().progress.load(), 0);
  fadeIn(s.get());
  EXPECT_EQ(gCalls.size(), 1u);
  // The start hook of this test loads nothing, so the bar stays at 0 until the test moves the
  // progress itself.
  s->Update(25);
  EXPECT_EQ(gCalls.back(), "start");
  EXPECT_FLOAT_EQ(bar(s.get()), 0.0f);
  for (int k = 1; k <= 11; ++k) {
    SCOPED_TRACE(k);
    // The test plays the loading thread here. The screen reads the progress on each update, and
    // the update that sees 11 of 11 already goes on to waiting.
    LoadingThreadSync().progress = k;
    s->OnKeyDown(32, 0);  // passes on while loading
    s->Update(25);
    EXPECT_FLOAT_EQ(bar(s.get()), f32(k) / 11.0f);
    EXPECT_EQ(s->phase, k < 11 ? Menu::UILoadingMenu::kLoading : Menu::UILoadingMenu::kWaiting);
  }
  // Twelve updates have followed the fade-in, yet the load was started a single time.
  EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "start"), 1);
  s->OnKeyDown(1, 0);
  EXPECT_EQ(updatesUntil(s.get(), "level loaded", 100), 40);
}

TEST_F(LoadingScreen, ALoadDoneAtTheFirstStepWithoutAPromptClosesAtOnce) {
  levelFile(false);
  std::unique_ptr<Menu::UILevelLoading> s(Menu::CreateLevelLoadingScreen({}, 0));
  fadeIn(s.get());
  // This has to come after creation, which resets the progress. The next update finds the load
  // complete, so it begins the fade-out and spends its first 25 ms, leaving 39 updates.
  LoadingThreadSync().progress = 11;  // a load run on the main thread
  s->Update(25);
  EXPECT_EQ(s->phase, Menu::UILoadingMenu::kClosing);
  EXPECT_EQ(updatesUntil(s.get(), "level loaded", 100), 39);
}

TEST_F(LoadingScreen, TheHintPanelHoldsTheHintsWidgetsBeforeItsFrame) {
  text("data/menu/LoadingHints/hint3.ini",
       "[Main]\n[A]\ntype=sprite\nstage=1\nxs=5\nys=5\n[Include]\n0=data/menu/LoadingHints/more.ini\n");
  text("data/menu/LoadingHints/more.ini", "[B]\ntype=sprite\nstage=1\nxs=5\nys=5\n");
  text("data/menu/LoadingHints/hint4.ini", "[Main]\nx=3\n");
  // Hints 0 and 9 have no file and hint 4 has no widgets, so just the frame from hints.ini
  // remains. Hint 3 gives A, then B from the included file, and the frame last.
  struct Case {
    i32 hint;
    std::vector<std::string> children;
  } cases[] = {
      {0, {"Frame"}}, {4, {"Frame"}}, {9, {"Frame"}}, {3, {"A", "Include", "B", "Frame"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hint);
    iniFreeAll();
    std::unique_ptr<Menu::UILoadingHint> h(Menu::CreateLoadingHint(c.hint));
    ASSERT_NE(h, nullptr);
    EXPECT_STREQ(h->GetSectionName(), "Hint");
    std::vector<std::string> names;
    for (int i = 0; i < h->ChildCount(); ++i) names.push_back(h->Child(i)->GetSectionName());
    // The section that names the included file is removed from both lists, so the comparison
    // covers the order of the real widgets only.
    std::erase(names, "Include");
    std::vector<std::string> expected = c.children;
    std::erase(expected, "Include");
    EXPECT_EQ(names, expected);
  }
}

}  // namespace
}  // namespace uitest
