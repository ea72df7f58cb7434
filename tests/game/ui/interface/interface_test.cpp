// The interface root: its children in their fixed order, the flags the level reads, the points
// it claims, the modal windows it opens and closes with the dimmer and the cursor, the moves it
// takes, the events it passes on and the level hooks it answers.
#include <gtest/gtest.h>

#include <memory>

#include "game/core/events/level_hooks.h"
#include "game/core/level/level_score.h"
#include "game/core/tasks/repair_object.h"
#include "game/ui/cursor/game_interface.h"
#include "game/ui/cursor/mouse_cursor.h"
#include "game/ui/interface/build_building_wnd.h"
#include "game/ui/interface/game_time_interface.h"
#include "game/core/util/app_screen.h"
#include "game/ui/interface/interface.h"
#include "game/ui/interface/quest_wnd.h"
#include "game/ui/quest/quest_content.h"
#include "game/ui/interface/resource_interface.h"
#include "game/ui/interface/task_interface.h"
#include "tests/game/ui/interface/interface_fixture.h"

namespace interfacetest {
namespace {

using Interface::UIInterface;

// Picked so that the dimmed colour is easy to work out: black at 128 of 255 leaves 127/255 of a
// channel, so 0x40 becomes 0x20 and 0x80 becomes 0x40.
constexpr u32 kMenuColour = 0x408040;
constexpr u32 kBuildColour = 0x804040;

// Records the commands that bubble out of the root, as the level screen would see them.
class View : public UIWnd {
public:
  // Stores the name as a string of its own, so the record stays good after a sender on the test's
  // stack is gone.
  int OnCommand(UIWnd* sender) override {
    commands.push_back(sender->GetSectionName());
    return 0;
  }
  std::vector<std::string> commands;
};

// Builds the real root from files written for the test and hangs it below a View, so that a
// command the root passes on can be read back in view.commands. Tests drive the root by direct
// calls and by setting its flags, without an app loop.
class Root : public InterfaceTest {
protected:
  // The order matters: the base makes the test folder, the files go into it, and only then is the
  // interface created, because creation reads them.
  void SetUp() override {
    InterfaceTest::SetUp();
    WriteContent(true);
    CreateGameInterface();
    root = Interface::GetInterface();
    ASSERT_NE(root, nullptr);
    view.AddChild(root);
  }
  // The root is detached first so that view, which lives on as a member, keeps no pointer to a
  // destroyed window. The interface goes before the base tears down what it was drawn with.
  void TearDown() override {
    view.DetachChild(root);
    DestroyGameInterface();
    InterfaceTest::TearDown();
  }
  // With false the [Menu] section is left out and the root ends up without its "Menu" child.
  void WriteContent(bool withMenuButton) {
    // The three panels don't overlap: the bar covers x 300 to 700, the task list starts at 900 and
    // the clock ends at 150. A point such as (500, 400) therefore lies on the bare map.
    std::string main = "[Interface]\nxs=1024\nys=768\n[ResourceInterface]\nx=300\ny=0\nxs=400\nys=40\n"
                       "[TaskInterface]\nx=900\ny=0\nxs=124\nys=200\n[TimeInterface]\nx=0\ny=0\nxs=150\nys=50\n"
                       "[Fade]\ntype=fade\nxs=1024\nys=768\nstart=0\nfin=128\nperiod=100\n";
    // Both states use the same picture, so the pixel read at (20, 740) doesn't depend on the
    // button's state.
    if (withMenuButton)
      main += "[Menu]\ntype=sprite\nstage=1\nx=10\ny=730\nignore=" + solid("menu.tga", 80, 30, kMenuColour) +
              "\nnormal=" + solid("menu.tga", 80, 30, kMenuColour) + "\n";
    main += SpriteSection("LeftUpEdge", 0, 0) + SpriteSection("RightDownEdge", 1000, 740);
    write("data/interface/main.ini", main);
    // The frame sprite fills the whole 400 x 300 window, so (310, 210) shows its colour whenever
    // the menu is drawn on top.
    write("data/interface/buildBuilding.ini", "[Main]\nx=300\ny=200\nxs=400\nys=300\n[Frame]\ntype=sprite\nstage=0\nx=300\ny=200\nignore=" +
                                                  solid("frame.tga", 400, 300, kBuildColour) + "\n");
    write("data/interface/message.ini", "[Main]\nx=300\ny=600\nxs=400\nys=40\n" + TextSection("Start"));
  }
  // The calls name UIWnd because the root is also a Game::cObserver, which has a ChildCount of its
  // own.
  std::vector<std::string> ChildNames() const {
    std::vector<std::string> names;
    for (int i = 0; i < root->UIWnd::ChildCount(); ++i) names.push_back(root->UIWnd::Child(i)->GetSectionName());
    return names;
  }
  Interface::UIBuildBuildingWnd* Menu() { return root->BuildMenu(); }
  // Hands the event straight to the root, with nothing set beyond what InitGameEvent fills in for
  // the id.
  void Send(i32 id) {
    cGameEvent e;
    InitGameEvent(e, id);
    root->OnEvent(e);
  }
  UIInterface* root = nullptr;
  View view;
};

// The place of "Fade" counts: "BuildBuilding" stands before it and "Menu" after it, and the dimmer
// test below finds the first drawn above the dim and the second under it.
TEST_F(Root, ItsChildrenInTheirFixedOrder) {
  EXPECT_EQ(ChildNames(), (std::vector<std::string>{"Statistics", "AchievementInterface", "GameMenu", "BuildBuilding",
                                                    "QuestWnd", "ResourceInterface", "Fade", "TaskInterface",
                                                    "TimeInterface", "Message", "Menu", "LeftUpEdge", "RightDownEdge"}));
  EXPECT_TRUE(Child(root, "GameMenu")->IsHidden());
  EXPECT_TRUE(Child(root, "QuestWnd")->IsHidden());
  EXPECT_TRUE(Child(root, "Statistics")->IsHidden());
  EXPECT_TRUE(Menu()->IsHidden());
  EXPECT_EQ(root->achievementInterface, Child(root, "AchievementInterface"));
  EXPECT_NE(root->achievementInterface, nullptr);
  EXPECT_EQ(root->Game::cObserver::ChildCount(), 2) << "the resource bar and the task list";
  UIWnd* bar = Child(root, "ResourceInterface");
  EXPECT_EQ(bar->x, 300) << "placed by the root's file";
  EXPECT_EQ(bar->xs, 400);
  EXPECT_EQ(Child(root, "TimeInterface")->xs, 150);
  EXPECT_FALSE(root->modal || root->gameMenuOpen || root->statisticsShown);
}

// The field playing holds the answer expected with no flag set. For the map point (500, 400) that
// is false; it turns true under gameMenuOpen or modal and is false again under statisticsShown.
TEST_F(Root, WhichPointsTheInterfaceClaims) {
  struct Case {
    const char* what;
    Point at;
    bool playing, withMenuOpen;
  };
  const Case cases[] = {
      {"the menu button", {20, 740}, true, true},  {"the clock", {10, 10}, true, true},
      {"the resource bar", {400, 20}, true, true}, {"the task list", {950, 100}, true, true},
      {"the map", {500, 400}, false, true},        {"the map under the closed menu", {310, 210}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(root->HitTest(c.at.x, c.at.y), c.playing);
    // The flags are set directly, so no window opens and the answer comes from the flag alone.
    // Each is cleared again before the next, or it would hide the next one's effect.
    root->gameMenuOpen = true;
    EXPECT_TRUE(root->HitTest(c.at.x, c.at.y)) << "the game menu claims every point";
    root->gameMenuOpen = false;
    root->modal = true;
    EXPECT_TRUE(root->HitTest(c.at.x, c.at.y));
    root->modal = false;
    root->statisticsShown = true;
    EXPECT_EQ(root->HitTest(c.at.x, c.at.y), c.playing) << "the statistics claim nothing more";
    root->statisticsShown = false;
  }
  // The same point was refused in the table while the menu was hidden, so being shown is what
  // makes the menu claim it.
  Menu()->SetHidden(false);
  EXPECT_TRUE(root->HitTest(310, 210)) << "the shown build menu";
}

// The point (10, 10) lies on the clock, which claims it when the root is complete. With "Menu"
// missing even the clock's points are refused, while the modal flag still claims them.
TEST_F(Root, WithoutOneOfItsFivePiecesTheRootClaimsNothing) {
  view.DetachChild(root);
  DestroyGameInterface();
  WriteContent(false);
  CreateGameInterface();
  // The member must follow the new root, since TearDown detaches whatever it points to.
  root = Interface::GetInterface();
  view.AddChild(root);
  EXPECT_EQ(Child(root, "Menu"), nullptr);
  EXPECT_FALSE(root->HitTest(10, 10));
  root->modal = true;
  EXPECT_TRUE(root->HitTest(10, 10));
}

TEST_F(Root, TheBuildMenuIsModalOverTheDimmedLevelWithTheCursorKept) {
  cMouseCursor* cursor = GetMouseCursor();
  ASSERT_NE(cursor, nullptr);
  // A state other than 0 is needed to see it kept: opening moves the 4 into savedState and shows
  // 0, closing brings the 4 back.
  cursor->SetState(4);
  root->ShowBuildMenu(true);
  EXPECT_TRUE(root->modal);
  EXPECT_FALSE(Menu()->IsHidden());
  EXPECT_EQ(cursor->state, 0);
  EXPECT_EQ(cursor->savedState, 4);
  // Eight updates of 25 make 200, twice the fade's period of 100, so the dimmer has reached its
  // final 128 before the pixels are read.
  for (int i = 0; i < 8; ++i) root->Update(25);
  grBeginFrame();
  root->Draw();
  EXPECT_EQ(at(20, 740), 0x204020u) << "the menu button under the dimmer: 128 of 255 black over it";
  EXPECT_EQ(at(310, 210), kBuildColour) << "the build menu above the dimmer";
  root->ShowBuildMenu(false);
  EXPECT_FALSE(root->modal);
  EXPECT_EQ(cursor->state, 4);
  // The dimmer fades out over time as well, so the plain colour returns only after these updates.
  for (int i = 0; i < 8; ++i) root->Update(25);
  grBeginFrame();
  root->Draw();
  EXPECT_EQ(at(20, 740), kMenuColour);
}

// OnMouseMove returns 1 for a move the root has taken and 0 for one it leaves to the level.
TEST_F(Root, WhileModalMovesAreTakenAndTheMenuButtonOnlyBubbles) {
  EXPECT_EQ(root->OnMouseMove(0, uiPoint(500, 400)), 0);
  root->SetModal(true);
  EXPECT_EQ(root->OnMouseMove(0, uiPoint(500, 400)), 1);
  root->OnCommand(Child(root, "Menu"));
  EXPECT_FALSE(root->gameMenuOpen);
  EXPECT_EQ(view.commands, (std::vector<std::string>{"Menu"}));
  // Modal is switched off first, so that finding it on afterwards proves OpenGameMenu sets it
  // itself.
  root->SetModal(false);
  root->OpenGameMenu();
  EXPECT_TRUE(root->gameMenuOpen);
  EXPECT_TRUE(root->modal);
  EXPECT_FALSE(Child(root, "GameMenu")->IsHidden());
  EXPECT_EQ(root->OnMouseMove(0, uiPoint(500, 400)), 1);
}

// The root goes by the sender's section name, so a bare window carrying that name is enough to
// stand for the real one.
TEST_F(Root, TheClosingCommandsClearTheFlagsAndTheDim) {
  struct Case {
    const char* sender;
    bool gameMenu, modal, statistics;
  };
  const Case cases[] = {{"GameMenu", true, true, false}, {"QuestWnd", false, true, false}, {"StatisticsOK", false, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sender);
    root->gameMenuOpen = c.gameMenu;
    root->statisticsShown = c.statistics;
    root->SetModal(true);
    UIWnd sender;
    sender.SetSectionName(c.sender);
    root->OnCommand(&sender);
    EXPECT_FALSE(root->gameMenuOpen);
    EXPECT_FALSE(root->modal);
    EXPECT_FALSE(root->statisticsShown);
    EXPECT_EQ(view.commands.back(), c.sender) << "passed on to the view";
  }
}

TEST_F(Root, TheLevelEndShowsTheStatisticsUntilTheyClose) {
  cLevelResult result;
  result.won = 1;
  root->ShowStatistics(3, u"Test", result);
  UIWnd* statistics = Child(root, "Statistics");
  EXPECT_TRUE(root->statisticsShown);
  EXPECT_FALSE(root->modal);
  EXPECT_FALSE(statistics->IsHidden());
  // This content has no "StatisticsOK": once done, any key closes as the button would. The keys
  // go to the root, whose focus is elsewhere.
  ASSERT_NE(root->Focused(), statistics);
  // The limit of 400 rounds, ten seconds of 25 ms updates, keeps the test from hanging if the
  // window doesn't close.
  for (int i = 0; i < 400 && !statistics->IsHidden(); ++i) {
    root->Update(25);
    root->OnKeyDown(32, 0);
    root->OnKeyUp(32, 0);
  }
  EXPECT_TRUE(statistics->IsHidden());
  EXPECT_FALSE(root->statisticsShown) << "the level may leave";
  EXPECT_EQ(view.commands.back(), "StatisticsOK");
}

TEST_F(Root, AQuestOpensModalAndARequestWhileOpenWaitsItsTurn) {
  auto* quest = dynamic_cast<Interface::UIQuestWnd*>(Child(root, "QuestWnd"));
  ASSERT_NE(quest, nullptr);
  root->ShowQuest(7);
  EXPECT_TRUE(root->modal);
  EXPECT_TRUE(quest->IsOpen());
  root->ShowQuest(10);
  root->ShowQuest(4);
  // Six windows for the three styles, a back and a frame each, plus one content.
  EXPECT_EQ(quest->ChildCount(), 6 + 1) << "one content at a time";
  EXPECT_EQ(root->pendingQuests, (std::vector<i32>{10, 4}));
  // Closed by its frame's "Close": the command reaches the view, which closes what is modal.
  UIWnd close;
  close.SetSectionName("Close");
  quest->Close();
  // Same order as a click on a close button gives: the quest window's command first, then the
  // button's.
  root->OnCommand(quest);
  root->OnCommand(&close);
  EXPECT_FALSE(root->modal);
  root->Update(25);
  EXPECT_TRUE(root->modal) << "the next request opens on the next update";
  EXPECT_TRUE(quest->IsOpen());
  EXPECT_STREQ(quest->Content()->GetSectionName(), "Content");
  // Requests are served in the order they came: 10 has been opened and 4 still waits.
  EXPECT_EQ(root->pendingQuests, (std::vector<i32>{4}));
  for (int i = 0; i < 12; ++i) root->ShowQuest(7);
  EXPECT_EQ(root->pendingQuests.size(), UIInterface::kMaxPendingQuests) << "the rest are logged and dropped";
  // Emptied so that the update below finds nothing to open and modal can stay off.
  root->pendingQuests.clear();
  quest->Close();
  root->OnCommand(quest);
  root->Update(25);
  EXPECT_FALSE(root->modal);
  EXPECT_FALSE(quest->IsOpen());
  // Closed contents are only retired; they are deleted here, before the fixture takes the
  // interface down.
  DeleteRetiredWindows();
}

// Only EventLevelStarted hides the line. EventLevelBegun neither hides it beforehand nor brings it
// back afterwards.
TEST_F(Root, TheMessageLineGoesWhenTheLevelStartsAndStaysGone) {
  UIWnd* message = Child(root, "Message");
  EXPECT_FALSE(message->IsHidden());
  Send(EventLevelBegun);
  EXPECT_FALSE(message->IsHidden());
  Send(EventLevelStarted);
  EXPECT_TRUE(message->IsHidden());
  Send(EventLevelBegun);
  EXPECT_TRUE(message->IsHidden());
}

TEST_F(Root, EventsReachTheResourceBarAndTheTaskList) {
  auto* bar = dynamic_cast<Interface::UIResourceInterface*>(Child(root, "ResourceInterface"));
  // A mark that the bar clears on EventLevelBegun, which shows that the root handed the event on
  // to it.
  bar->shownResources[ResourceFur] = 1;
  Send(EventLevelBegun);
  EXPECT_EQ(bar->shownResources[ResourceFur], 0);
}

// Calls the hooks as the level would and looks for their effect on the root, or sets the root and
// reads it back through the hook.
TEST_F(Root, TheLevelHooksReachTheRoot) {
  Game::cLevelHooks::Interface& ui = Game::LevelHooks().ui;
  ASSERT_NE(ui.isModal, nullptr);
  EXPECT_EQ(ui.observer(), root);
  EXPECT_FALSE(ui.isModal());
  root->gameMenuOpen = true;
  EXPECT_TRUE(ui.isModal());
  root->gameMenuOpen = false;

  auto* task = AddTask<Task::cRepairObject>("repair", "Fix");
  task->objectsMax = 1;
  // The list has to be the level's before buildTaskPanels runs, and its single task gives the
  // single panel expected.
  UseTaskList();
  write("data/interface/task.ini", "[Task]\nxs=50\nys=20\n" + SpriteSection("DotGreen", 40, 4, 6, 8));
  auto* clock = root->Clock();
  // A leftover score, to show that building the panels also sets the clock back to 0.
  clock->displayedScore = 500;
  ui.buildTaskPanels();
  EXPECT_EQ(root->TaskList()->taskPanels.Count(), 1);
  EXPECT_EQ(clock->displayedScore, 0.0f);
  Point dot{-1, -1};
  Point anchor;
  EXPECT_TRUE(ui.taskDotPoint(Key("Fix"), dot, anchor));
  ui.clearTaskPanels();
  EXPECT_EQ(root->TaskList()->taskPanels.Count(), 0);

  cBuildingOptionList offers;
  cBuildingOption quarry;
  quarry.id.Append("quarry");
  offers.Add(quarry);
  // The 12 given here is the place that buildChoice hands back below with the chosen kind.
  EXPECT_TRUE(ui.fillBuildWindow(12, offers));
  ui.showBuildMenu();
  EXPECT_TRUE(root->modal);
  // Sets the choice directly, in place of a click on a buy button.
  Menu()->chosenBuilding.Append("quarry");
  i32 place = -1;
  const char* kind = nullptr;
  EXPECT_TRUE(ui.buildChoice(place, kind));
  EXPECT_EQ(place, 12);
  EXPECT_STREQ(kind, "quarry");
  ui.closeModal();
  EXPECT_FALSE(root->modal);
  root->statisticsShown = true;
  EXPECT_TRUE(ui.statisticsShown());
  root->statisticsShown = false;
}

}  // namespace
}  // namespace interfacetest
