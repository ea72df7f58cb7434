// The comics, win and last screens: presses during the fade-in only pass on, the first press
// finishes the text and the second leaves, the 3,000 ms stay after the text, comics 6's second
// page, the flow told once after the fade-out; the win screen's fixed 5,000 ms and the last
// screen's skip; the fire's flicker from the presentation generator.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sys/ini.h"
#include "game/core/util/app_screen.h"
#include "game/core/util/app_text.h"
#include "game/core/util/random_lcg.h"
#include "game/core/util/screen_calls.h"
#include "game/ui/menu/comics.h"
#include "game/ui/menu/comics_fire.h"
#include "game/ui/menu/end_screens.h"
#include "game/ui/widgets/fade.h"
#include "game/ui/widgets/typing_text.h"
#include "tests/game/ui/widget_fixture.h"

namespace uitest {
namespace {

std::vector<std::string> gCalls;
void comicsDone(i32 n) { gCalls.push_back("comics " + std::to_string(n)); }
void winDone() { gCalls.push_back("win"); }

constexpr int kStep = 25;

class StoryScreens : public WidgetSoftTest {
protected:
  void SetUp() override {
    WidgetSoftTest::SetUp();
    enterTestFolder();
    std::string comics = "[Main]\nxs=1024\nys=768\n[Fire]\ntype=comicsFire\nstage=1\nx=500\ny=400\nnormal=fire.tga\n";
    for (int n = 1; n <= 7; ++n) {
      comics += "[Back" + std::to_string(n) + "]\ntype=sprite\nstage=1\nxs=1024\nys=768\nnormal=back.tga\n";
      // Two characters 100 ms apart, reported 200 ms after the last.
      comics += "[Text" + std::to_string(n) + "]\ntype=typingText\nxs=300\nys=40\nname=AB\nperiod=100\ntimeout=200\n";
    }
    text("data/menu/comics.ini", comics);
    text("data/menu/win.ini", "[Main]\nxs=1024\nys=768\n[Back]\ntype=sprite\nstage=1\nnormal=back.tga\n");
    text("data/menu/last.ini", "[Main]\nxs=1024\nys=768\n[Back]\ntype=sprite\nstage=1\nnormal=back.tga\n");
    solid("back.tga", 64, 64, 0x808080);
    solid("fire.tga", 40, 60, 0xFF8000);
    iniFreeAll();
    cScreenCalls calls;
    calls.onComicsDone = comicsDone;
    calls.onWinScreenDone = winDone;
    SetScreenCalls(calls);
    gCalls.clear();
    CreateScreenRoot();
  }
  void TearDown() override {
    SetScreenCalls({});
    DeleteScreenRoot();
    WidgetSoftTest::TearDown();
  }
  // Updates the screen root until the flow has been told something, the program ended or the
  // limit passed; the milliseconds, or -1.
  int msUntilDone(int limitMs) {
    for (int t = kStep; t <= limitMs; t += kStep) {
      if (GetScreenRoot() == nullptr) return -1;
      GetScreenRoot()->Update(kStep);
      DeleteRetiredWindows();
      if (!gCalls.empty() || GetScreenRoot() == nullptr) return t;
    }
    return -1;
  }
  template <class Pred>
  int msUntil(Pred pred, int limitMs) {
    for (int t = kStep; t <= limitMs; t += kStep) {
      GetScreenRoot()->Update(kStep);
      if (pred()) return t;
    }
    return -1;
  }
  void run(int ms) {
    for (int t = 0; t < ms; t += kStep) GetScreenRoot()->Update(kStep);
  }
  template <class Screen>
  Screen* show(Screen* screen) {
    SetCurrentScreen(screen);
    return screen;
  }
  static UIWnd* child(UIWnd* w, const char* name) { return FindChildByName(w, name); }
  static std::u16string shown(UIWnd* w) { return w->text; }
};

TEST_F(StoryScreens, ChildrenByNumber) {
  struct Case {
    i32 number;
    std::vector<std::string> children;
  } cases[] = {
      {1, {"Fade", "Fire", "Text1", "Back1"}},
      {3, {"Fade", "Text3", "Back3"}},
      {6, {"Fade", "Text7", "Text6", "Back7", "Back6"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    Menu::UIComics* comics = Menu::CreateComicsScreen(c.number);
    std::vector<std::string> names;
    for (int i = 0; i < comics->ChildCount(); ++i) names.push_back(comics->Child(i)->GetSectionName());
    EXPECT_EQ(names, c.children);
    if (c.number == 6) {
      EXPECT_TRUE(child(comics, "Text7")->IsHidden());
      EXPECT_TRUE(child(comics, "Back7")->IsHidden());
    }
    delete comics;
  }
}

TEST_F(StoryScreens, APressDuringTheFadeInOnlyPassesOn) {
  Menu::UIComics* comics = show(Menu::CreateComicsScreen(1));
  run(500);
  comics->OnKeyDown(' ', 0);
  EXPECT_EQ(comics->menuState, 0);
  EXPECT_FALSE(comics->textComplete);
  EXPECT_TRUE(comics->stayTimer.Has(kTimerFinished));
  EXPECT_EQ(msUntil([&] { return comics->menuState == 1; }, 1000), 500);
  // The text types and reports; the page then stays 3,000 ms and fades out over 1,000 ms.
  EXPECT_GT(msUntil([&] { return !comics->stayTimer.Has(kTimerFinished); }, 2000), 0);
  EXPECT_EQ(msUntil([&] { return comics->menuState == 2; }, 5000), 3000);
  EXPECT_TRUE(gCalls.empty());
  EXPECT_EQ(msUntilDone(2000), 1000);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"comics 1"}));
}

TEST_F(StoryScreens, FirstPressFinishesTheTextSecondLeaves) {
  Menu::UIComics* comics = show(Menu::CreateComicsScreen(3));
  run(1025);
  comics->OnKeyDown(kUIKeyLeftButton, 0);
  EXPECT_TRUE(comics->textComplete);
  EXPECT_EQ(shown(child(comics, "Text3")), u"AB");
  EXPECT_EQ(comics->menuState, 1);
  run(300);  // the text has reported
  comics->OnKeyDown(' ', 0);
  EXPECT_EQ(comics->menuState, 2);
  EXPECT_EQ(msUntilDone(5000), 1000 + kStep);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"comics 3"}));
}

TEST_F(StoryScreens, ComicsSixFadesInItsSecondPage) {
  Menu::UIComics* comics = show(Menu::CreateComicsScreen(6));
  run(1025);
  comics->OnKeyDown(' ', 0);  // Text6 finished, the second page starts
  EXPECT_FALSE(comics->textComplete);
  EXPECT_EQ(shown(child(comics, "Text6")), u"AB");
  run(500);
  UIWnd* back7 = child(comics, "Back7");
  EXPECT_FALSE(back7->IsHidden());
  // Text6's own report, 200 ms after the press, starts the fade again.
  EXPECT_NEAR(static_cast<int>(back7->color >> 24), 255 * 275 / 1000, 8);
  EXPECT_TRUE(child(comics, "Text7")->IsHidden());
  comics->OnKeyDown(' ', 0);  // during the fade: the page at once, Text7 whole
  EXPECT_TRUE(comics->textComplete);
  EXPECT_EQ(back7->color, 0xFFFFFFFFu);
  EXPECT_FALSE(child(comics, "Text7")->IsHidden());
  EXPECT_EQ(shown(child(comics, "Text7")), u"AB");
  run(500);
  EXPECT_EQ(back7->color, 0xFFFFFFFFu);  // the stopped fade no longer colours it
  comics->OnKeyDown(' ', 0);
  EXPECT_EQ(comics->menuState, 2);
  EXPECT_GE(msUntilDone(5000), 1000);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"comics 6"}));
}

TEST_F(StoryScreens, ComicsSixWithoutPresses) {
  Menu::UIComics* comics = show(Menu::CreateComicsScreen(6));
  UIWnd* back7 = child(comics, "Back7");
  UIWnd* text7 = child(comics, "Text7");
  EXPECT_GT(msUntil([&] { return !comics->page7Fade.timer.Has(kTimerFinished); }, 3000), 1000);
  EXPECT_TRUE(text7->IsHidden());
  EXPECT_EQ(msUntil([&] { return !text7->IsHidden(); }, 3000), 1000);  // after the page's fade
  EXPECT_EQ(back7->color >> 24, 255u);
  EXPECT_TRUE(comics->stayTimer.Has(kTimerFinished));
  EXPECT_GT(msUntil([&] { return !comics->stayTimer.Has(kTimerFinished); }, 2000), 0);  // Text7's report
  EXPECT_EQ(msUntil([&] { return comics->menuState == 2; }, 5000), 3000);
  EXPECT_GE(msUntilDone(2000), 1000);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"comics 6"}));
}

TEST_F(StoryScreens, WinStaysFiveSecondsWhateverIsPressed) {
  Menu::UIWin* win = show(Menu::CreateWinScreen());
  run(2000);
  win->OnKeyDown(' ', 0);
  win->OnKeyDown(kUIKeyLeftButton, 0);
  EXPECT_EQ(2000 + msUntilDone(10000), 1000 + 5000 + 1000);  // fade-in, stay, fade-out
  EXPECT_EQ(gCalls, (std::vector<std::string>{"win"}));
}

TEST_F(StoryScreens, LastEndsTheProgram) {
  struct Case {
    int pressAtMs;  // -1 for none
    int endsAtMs;
  } cases[] = {
      {-1, 1000 + 5000 + 1000},
      {2000, 2000 + 1000 + kStep},  // the fade-out from the press
      {500, 1000 + 5000 + 1000},    // during the fade-in: only passed on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pressAtMs);
    if (!GetScreenRoot()) CreateScreenRoot();
    Menu::UILast* last = show(Menu::CreateLastScreen());
    int t = 0;
    if (c.pressAtMs >= 0) {
      run(c.pressAtMs);
      t = c.pressAtMs;
      last->OnKeyDown(' ', 0);
    }
    t += msUntilDone(20000);
    EXPECT_EQ(GetScreenRoot(), nullptr);
    EXPECT_EQ(t, c.endsAtMs);
  }
}

TEST_F(StoryScreens, TheFireFlickersEveryHundredMilliseconds) {
  Menu::UIComics* comics = Menu::CreateComicsScreen(1);
  auto* fire = static_cast<Menu::UIComicsFire*>(child(comics, "Fire"));
  ASSERT_NE(fire, nullptr);
  EXPECT_EQ(fire->random, &PresentationRandom());
  cRandomLcg own(99), expected(99);
  fire->random = &own;
  RandomLcgSeed(1234);
  for (int tick = 0; tick < 30; ++tick) {
    SCOPED_TRACE(tick);
    const f32 scale = fire->scale;
    fire->Update(50);
    EXPECT_EQ(fire->scale, scale);  // unchanged within the 100 ms
    fire->Update(50);
    const i32 r1 = expected.Next(), r2 = expected.Next();
    EXPECT_FLOAT_EQ(fire->scale, 0.9f + 0.2f * f32(r1) / 32768.0f);
    EXPECT_FLOAT_EQ(fire->intensity, 15.3f + 25.5f * f32(r2) / 32768.0f);
    EXPECT_GE(fire->scale, 0.9f);
    EXPECT_LT(fire->scale, 1.1f);
    EXPECT_GE(fire->intensity, 15.3f);
    EXPECT_LT(fire->intensity, 40.8f);
  }
  EXPECT_EQ(RandomLcgState(), 1234u);  // the game's generator untouched
  delete comics;
}

}  // namespace
}  // namespace uitest
