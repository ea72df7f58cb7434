// The game menu: the slide in and out by the buttons' pad, commands only while shown, the
// questions that leave or restart only after the slide-out and the report, and the hosted
// options and scores that OK or Cancel close at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sys/ini.h"
#include "engine/sys/user.h"
#include "game/core/util/app_screen.h"
#include "game/core/util/app_text.h"
#include "game/core/util/screen_calls.h"
#include "game/ui/menu/dialog.h"
#include "game/ui/menu/game_menu.h"
#include "game/ui/widgets/layout.h"
#include "tests/game/ui/widget_fixture.h"

namespace uitest {
namespace {

Journal* gJournal = nullptr;
void exitToMainMenu() { gJournal->push_back("exit to main menu"); }
void restartLevel() { gJournal->push_back("restart level"); }

// A stand-in for the menus' options dialog: its OK and Cancel report at once.
Menu::UIDialog* optionsStub() {
  auto* d = new Menu::UIDialog;
  for (const char* name : {"OptionsOk", "OptionsCancel"}) {
    auto* b = new UIWnd;
    b->SetSectionName(name);
    d->AddChild(b);
  }
  return d;
}

const char* kWindows[] = {"Continue", "Restart", "Options", "Scores", "Exit", "LogoPad", "ButtonsPad", "Logo"};

class GameMenu : public WidgetSoftTest {
protected:
  void SetUp() override {
    WidgetSoftTest::SetUp();
    enterTestFolder();
    text("data/menu/dialog.ini",
         "[Main]\nxs=1024\nys=768\n[Back]\ntype=sprite\nx=300\ny=200\nxs=400\nys=300\n"
         "[DialogYes]\ntype=sprite\nstage=1\nx=320\ny=420\nxs=80\nys=30\n"
         "[DialogNo]\ntype=sprite\nstage=1\nx=520\ny=420\nxs=80\nys=30\n"
         "[Exit]\ntype=colorText\nx=320\ny=250\nxs=300\nys=60\nname=Leave?\n"
         "[Restart]\ntype=colorText\nx=320\ny=250\nxs=300\nys=60\nname=Again?\n");
    text("data/menu/menu_scores.ini", "[Main]\nxs=1024\nys=768\n[ScoresOk]\ntype=sprite\nstage=1\nx=400\ny=500\n");
    sysUseUserFolder((dir.path() + "/user").c_str());
    writeMenu(700);
    gJournal = &journal;
    cScreenCalls calls;
    calls.exitToMainMenu = exitToMainMenu;
    calls.restartLevel = restartLevel;
    SetScreenCalls(calls);
    Menu::SetGameMenuOptionsDialog(optionsStub);
    root.handlesCommands = true;
  }
  void TearDown() override {
    delete menu;
    menu = nullptr;
    Menu::SetGameMenuOptionsDialog(nullptr);
    SetScreenCalls({});
    DeleteRetiredWindows();
    WidgetSoftTest::TearDown();
  }
  // The eight windows at x 600 + 40 i (the pad at padX, or none for a negative one).
  void writeMenu(int padX) {
    std::string t = "[Main]\nxs=1024\nys=768\n";
    for (int i = 0; i < 8; ++i) {
      const std::string name = kWindows[i];
      if (name == "ButtonsPad" && padX < 0) continue;
      const int x = name == "ButtonsPad" ? padX : 600 + 40 * i;
      t += "[" + name + "]\ntype=sprite\nstage=1\nx=" + std::to_string(x) + "\ny=" + std::to_string(100 + 50 * i) +
           "\nxs=30\nys=20\n";
    }
    text("data/menu/gameMenu.ini", t);
    iniFreeAll();
  }
  Menu::UIGameMenu* load() {
    delete menu;
    menu = Menu::CreateGameMenu();
    menu->parent = &root;
    menu->SetHidden(true);
    return menu;
  }
  // Updates until the state or the hidden flag changes as asked; the milliseconds, or -1.
  template <class Pred>
  int msUntil(Pred pred, int limitMs = 5000) {
    for (int t = 25; t <= limitMs; t += 25) {
      menu->Update(25);
      if (pred()) return t;
    }
    return -1;
  }
  // Opens the menu; the milliseconds until its windows stand at their ini places (the menu is
  // shown at the next step).
  int slideIn() {
    menu->Reset();
    const int ms = msUntil([&] { return window("Continue")->x == 600; });
    menu->Update(25);
    EXPECT_EQ(menu->menuState, Menu::UIGameMenu::kShown);
    return ms;
  }
  UIWnd* window(const char* name) { return FindChildByName(menu, name); }
  void press(const char* name) {
    UIWnd* w = window(name);
    ASSERT_NE(w, nullptr) << name;
    w->OnCommand(w);
  }
  void pressInDialog(const char* name) {
    ASSERT_TRUE(menu->dialog.IsOpen());
    UIWnd* w = FindChildByName(menu->dialog.Dialog(), name);
    ASSERT_NE(w, nullptr) << name;
    w->OnCommand(w);
  }

  Probe root{&journal, "root"};
  Menu::UIGameMenu* menu = nullptr;
};

TEST_F(GameMenu, SlidesInByThePadAndEndsAtTheIniPlaces) {
  struct Case {
    int padX;
    i32 offset;
    int inMs, outMs;
  } cases[] = {
      {700, 328, 41 * 25, 42 * 25},  // 41 steps of 8 pixels
      {1023, 8, 25, 50},
      {-1, 0, 25, 25},  // no pad: shown and hidden at once
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.padX);
    writeMenu(c.padX);
    load();
    EXPECT_STREQ(menu->GetSectionName(), "GameMenu");
    EXPECT_EQ(menu->hiddenOffset, c.offset);
    EXPECT_EQ(window("Continue")->x, 600 + c.offset);
    EXPECT_EQ(window("Logo")->x, 600 + 40 * 7 + c.offset);
    for (int open = 0; open < 2; ++open) {  // the second opening slides in from the right again
      SCOPED_TRACE(open);
      EXPECT_EQ(slideIn(), c.inMs);
      EXPECT_EQ(window("Continue")->x, 600);
      EXPECT_EQ(window("Logo")->x, 600 + 40 * 7);
      EXPECT_EQ(window("Logo")->y, 450);
      journal.clear();
      press("Continue");
      EXPECT_EQ(journal, (Journal{"root command Continue"}));
      EXPECT_EQ(menu->menuState, Menu::UIGameMenu::kSlidingOut);
      journal.clear();
      EXPECT_EQ(msUntil([&] { return menu->IsHidden(); }), c.outMs);
      EXPECT_EQ(journal, (Journal{"root command GameMenu"}));
      EXPECT_EQ(window("Continue")->x, 600 + c.offset);
    }
  }
}

TEST_F(GameMenu, CommandsOnlyWhileShown) {
  load();
  menu->Reset();
  menu->Update(25);
  journal.clear();
  press("Exit");
  EXPECT_FALSE(menu->dialog.IsOpen());
  EXPECT_EQ(journal, (Journal{"root command Exit"}));
  ASSERT_GT(msUntil([&] { return menu->menuState == Menu::UIGameMenu::kShown; }), 0);
  press("Exit");
  EXPECT_TRUE(menu->dialog.IsOpen());
  EXPECT_EQ(menu->dialogKind, Menu::UIGameMenu::kExitQuestion);
}

TEST_F(GameMenu, ConfirmedQuestionsActAfterTheSlideOutAndTheReport) {
  struct Case {
    const char* button;
    const char* act;
  } cases[] = {{"Exit", "exit to main menu"}, {"Restart", "restart level"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    load();
    ASSERT_GT(slideIn(), 0);
    press(c.button);
    pressInDialog("DialogYes");
    journal.clear();
    // The question closes over 400 ms, then the menu slides out over 41 steps.
    EXPECT_EQ(msUntil([&] { return menu->menuState == Menu::UIGameMenu::kSlidingOut; }), 400);
    EXPECT_FALSE(menu->dialog.IsOpen());
    EXPECT_TRUE(journal.empty());  // the confirmation does not bubble on
    EXPECT_EQ(msUntil([&] { return menu->IsHidden(); }), 41 * 25);
    EXPECT_EQ(journal, (Journal{"root command GameMenu", c.act}));
  }
}

TEST_F(GameMenu, NoKeepsTheMenuShown) {
  load();
  ASSERT_GT(slideIn(), 0);
  press("Exit");
  pressInDialog("DialogNo");
  EXPECT_GT(msUntil([&] { return !menu->dialog.IsOpen(); }), 0);
  EXPECT_EQ(menu->dialogKind, Menu::UIGameMenu::kNoDialog);
  for (int i = 0; i < 80; ++i) menu->Update(25);
  EXPECT_EQ(menu->menuState, Menu::UIGameMenu::kShown);
  EXPECT_FALSE(menu->IsHidden());
  EXPECT_EQ(window("Continue")->x, 600);
}

TEST_F(GameMenu, OptionsAndScoresCloseAtOnce) {
  struct Case {
    const char* button;
    i32 kind;
    const char* ok;
  } cases[] = {
      {"Options", Menu::UIGameMenu::kOptions, "OptionsOk"},
      {"Options", Menu::UIGameMenu::kOptions, "OptionsCancel"},
      {"Scores", Menu::UIGameMenu::kScores, "ScoresOk"},
  };
  load();
  ASSERT_GT(slideIn(), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ok);
    press(c.button);
    ASSERT_TRUE(menu->dialog.IsOpen());
    EXPECT_EQ(menu->dialogKind, c.kind);
    EXPECT_EQ(menu->dialog.Dialog()->parent, menu);
    EXPECT_EQ(menu->IndexOf(menu->dialog.Dialog()), -1);  // hosted, not a child
    pressInDialog(c.ok);
    EXPECT_FALSE(menu->dialog.IsOpen());
    EXPECT_EQ(menu->dialogKind, Menu::UIGameMenu::kNoDialog);
    EXPECT_EQ(menu->menuState, Menu::UIGameMenu::kShown);
    DeleteRetiredWindows();
  }
}

// A confirmed question leaves no mark on the menu, which lives across levels: later dialogs do
// not stop its own update or the parent's later children (a result of 1 ends the parent's loop).
TEST_F(GameMenu, AConfirmedQuestionLeavesNoMark) {
  load();
  ASSERT_GT(slideIn(), 0);
  press("Restart");
  pressInDialog("DialogYes");
  ASSERT_GT(msUntil([&] { return menu->IsHidden(); }), 0);
  ASSERT_GT(slideIn(), 0);
  press("Scores");
  ASSERT_TRUE(menu->dialog.IsOpen());
  const i32 before = menu->time;
  EXPECT_EQ(menu->Update(25), 0);
  EXPECT_EQ(menu->time, before + 25);
}

TEST_F(GameMenu, ResetDropsAnOpenDialog) {
  load();
  ASSERT_GT(slideIn(), 0);
  press("Scores");
  ASSERT_TRUE(menu->dialog.IsOpen());
  menu->SetHidden(true);
  menu->Reset();
  EXPECT_FALSE(menu->dialog.IsOpen());
  EXPECT_EQ(menu->dialogKind, Menu::UIGameMenu::kNoDialog);
  EXPECT_EQ(menu->menuState, Menu::UIGameMenu::kSlidingIn);
}

}  // namespace
}  // namespace uitest
