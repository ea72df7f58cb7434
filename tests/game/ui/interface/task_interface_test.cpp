// The task list: panels on pads of "rows" each with a head at their left end, the list ending
// at the screen's right edge, pads shown as hidden tasks appear, cleared for the next level,
// and the dot a task effect flies to.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "game/core/util/app_text.h"
#include "game/core/tasks/repair_object.h"
#include "game/ui/cursor/game_interface.h"
#include "game/ui/interface/task_interface.h"
#include "game/ui/interface/task_panel.h"
#include "tests/game/map/core/map_fixture.h"
#include "tests/game/ui/interface/interface_fixture.h"

namespace interfacetest {
namespace {

using Interface::UITaskInterface;

// Used both for the ini file and for the expected places. Neighbouring pads overlap by one pixel,
// so the step from pad to pad is kPadW - 1 = 59.
constexpr int kPadW = 60;
constexpr int kHeadW = 8;

// Builds a real list from small ini files. A test calls Load, then MakeTasks, then BuildTaskList,
// and after that changes tasks and sends events or updates. Load alone makes no children; the
// pads, the head, the table and the panels come with BuildTaskList.
class TaskList : public InterfaceTest {
protected:
  void SetUp() override {
    InterfaceTest::SetUp();
    write("data/interface/task.ini", "[Task]\nxs=50\nys=20\n" + SpriteSection("DotGreen", 40, 4, 6, 8));
    WriteListFile(3);
    CreateGameInterface();
    UseTaskList();
  }
  void TearDown() override {
    // The list has to go while the game interface still exists. A plain member would outlive
    // TearDown, which is why it is held by pointer; the reference `list` is dead from here on.
    listWindow.reset();
    DestroyGameInterface();
    InterfaceTest::TearDown();
  }
  // The table steps by 59 across and 20 down, which is one pad step and one panel height, so each
  // column of panels falls on its own pad.
  void WriteListFile(int rows) {
    write(UITaskInterface::kFile, std::string(kCompletedColourSection) + "[Table]\ntype=table\nx=10\ny=5\nrows=" +
                                      std::to_string(rows) + "\nlayout=2\nstepX=59\nstepY=20\n" +
                                      SpriteSection("Pad", 900, 0, kPadW, 70) + SpriteSection("PadHead", 892, 0, kHeadW, 70));
  }
  // Two loads in this order: the window's own section from main.ini through the base class, then
  // the list's file with its rows.
  void Load(int rows) {
    WriteListFile(rows);
    list.UIWnd::LoadFromIni("main.ini", "TaskInterface");
    list.LoadFromIni(UITaskInterface::kFile, "TaskInterface");
  }
  // n repair tasks, the first `hidden` of them after the shown ones hidden.
  void MakeTasks(int n, int hidden) {
    for (int i = 0; i < n; ++i) {
      auto* task = AddTask<Task::cRepairObject>("repair", names_[i]);
      // With n = 7 and hidden = 1 only index 6 is hidden. n may be 9 at most, the number of names.
      task->isHidden = i >= n - hidden;
    }
  }
  // The task is unhidden before the event goes out, and the event does not say which task it was,
  // so the list has to count the shown tasks itself.
  void Appear(int i) {
    tasks_.At(i)->isHidden = false;
    cGameEvent e;
    InitGameEvent(e, EventTaskAppeared);
    list.OnEvent(e);
  }
  // In child order, which is from right to left: the first pad is at 900, the next at 841, then
  // 782.
  std::vector<UIWnd*> Pads() {
    std::vector<UIWnd*> pads;
    for (int i = 0; i < list.UIWnd::ChildCount(); ++i)
      if (std::string(list.UIWnd::Child(i)->GetSectionName()) == "Pad") pads.push_back(list.UIWnd::Child(i));
    return pads;
  }
  std::vector<bool> PadsShown() {
    std::vector<bool> shown;
    for (UIWnd* pad : Pads()) shown.push_back(!pad->IsHidden());
    return shown;
  }
  // Must stay declared before `list`: members are initialised in this order and the reference is
  // bound to the window made here.
  std::unique_ptr<UITaskInterface> listWindow = std::make_unique<UITaskInterface>();
  UITaskInterface& list = *listWindow;
  const char* names_[9] = {"T0", "T1", "T2", "T3", "T4", "T5", "T6", "T7", "T8"};
};

TEST_F(TaskList, PadsForTheShownTasksAndAWidthThatEndsAtTheRightEdge) {
  struct Case {
    int tasks, hidden, rows;
    std::vector<bool> pads;
    bool headShown;
  };
  // Pads are made for all tasks but shown only for the visible ones, both rounded up. Seven tasks
  // in rows of 3 need three pads; with one hidden, six tasks fill two, so the third pad waits
  // hidden. With four pads shown the head is hidden, though it is still moved.
  const Case cases[] = {
      {3, 0, 3, {true}, true},
      {7, 1, 3, {true, true, false}, true},
      {4, 2, 3, {true, false}, true},
      {7, 0, 2, {true, true, true, true}, false},
      {2, 2, 3, {false}, false},  // no pad shown: the head keeps its place, the list its size
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tasks << " tasks, " << c.hidden << " hidden, rows " << c.rows);
    tasks_.tasks.Clear();
    Load(c.rows);
    MakeTasks(c.tasks, c.hidden);
    list.BuildTaskList();
    EXPECT_EQ(list.taskPanels.Count(), c.tasks);
    EXPECT_EQ(PadsShown(), c.pads);
    const int shownPads = int(std::count(c.pads.begin(), c.pads.end(), true));
    EXPECT_EQ(list.shownPadCount, shownPads);
    std::vector<UIWnd*> pads = Pads();
    for (size_t i = 0; i < pads.size(); ++i) EXPECT_EQ(pads[i]->x, 900 - (kPadW - 1) * int(i));
    UIWnd* head = Child(&list, "PadHead");
    ASSERT_NE(head, nullptr);
    if (shownPads > 0) {
      // The width counts the hidden pads too, so the list need not grow later. Three pads give 3 *
      // 59 + 8 + 1 = 186 and the list starts at 838.
      EXPECT_EQ(list.xs, (kPadW - 1) * int(c.pads.size()) + kHeadW + 1);
      EXPECT_EQ(list.x + list.xs, 1024);
      // The head stands left of the last shown pad and overlaps it by one pixel: with two pads
      // shown, 841 - 8 + 1 = 834.
      EXPECT_EQ(head->x, pads[size_t(shownPads - 1)]->x - kHeadW + 1);
      EXPECT_EQ(head->IsHidden(), !c.headShown);
    } else {
      EXPECT_EQ(head->x, 892);
    }
    list.Clear();
    // Loops over a copy, so tasks_.tasks is not walked while its tasks are deleted. Its pointers
    // are dead after this, until the Clear at the top of the next round or the one below the loop.
    for (Task::cLevelTask* t : std::vector<Task::cLevelTask*>(tasks_.tasks.begin(), tasks_.tasks.end())) delete t;
  }
  tasks_.tasks.Clear();
}

TEST_F(TaskList, AnAppearingTaskShowsAPadOnlyWhenTheShownOnesAreFull) {
  Load(3);
  // Six shown tasks fill two pads of three, so the seventh needs the third pad and the head moves
  // 59 px left. When the same event comes again, three pads are already enough.
  MakeTasks(7, 1);
  list.BuildTaskList();
  UIWnd* head = Child(&list, "PadHead");
  const int headX = head->x;
  Appear(6);
  EXPECT_EQ(PadsShown(), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(list.shownPadCount, 3);
  EXPECT_EQ(head->x, headX - (kPadW - 1));
  Appear(6);  // nothing more is needed
  EXPECT_EQ(list.shownPadCount, 3);
  EXPECT_EQ(head->x, headX - (kPadW - 1));
}

TEST_F(TaskList, NoPadIsShownWhileTheShownOnesHoldTheAppearingTask) {
  Load(3);
  // Two of four tasks are shown on a pad for three, so there is a free row for the third.
  MakeTasks(4, 2);
  list.BuildTaskList();
  const int headX = Child(&list, "PadHead")->x;
  Appear(2);
  EXPECT_EQ(PadsShown(), (std::vector<bool>{true, false}));
  EXPECT_EQ(list.shownPadCount, 1);
  EXPECT_EQ(Child(&list, "PadHead")->x, headX);
}

// One pad per pad needed, the nearest hidden ones first, the head one pad width each.
TEST_F(TaskList, HiddenTasksAppearingTogetherShowOnePadEachPadNeeded) {
  Load(1);
  MakeTasks(4, 3);
  list.BuildTaskList();
  const int headX = Child(&list, "PadHead")->x;
  // Unhidden without an event, so the next one finds three tasks for one shown pad. A list that
  // showed one pad per event would fall behind here; the head has to move two steps, 118 px, at
  // once.
  tasks_.At(1)->isHidden = false;
  Appear(2);  // two tasks appeared before the event
  EXPECT_EQ(PadsShown(), (std::vector<bool>{true, true, true, false}));
  EXPECT_EQ(list.shownPadCount, 3);
  EXPECT_EQ(Child(&list, "PadHead")->x, headX - 2 * (kPadW - 1));
  Appear(3);
  EXPECT_EQ(PadsShown(), (std::vector<bool>{true, true, true, true}));
  EXPECT_EQ(list.shownPadCount, 4);
  EXPECT_EQ(Child(&list, "PadHead")->x, headX - 3 * (kPadW - 1));
}

TEST_F(TaskList, TheTableListsThePanelsFromTheNewCorner) {
  Load(3);
  MakeTasks(4, 0);
  list.BuildTaskList();
  UIWnd* table = Child(&list, "Table");
  ASSERT_NE(table, nullptr);
  // The table is placed from the corner the list gets while it is built: two pads make it 2 * 59 +
  // 9 = 127 wide, so it starts at 897 and the table at 907.
  EXPECT_EQ(table->x, list.x + 10);
  EXPECT_EQ(table->ChildCount(), 4);
  // Columns from the right: the first three panels in the right column.
  EXPECT_EQ(list.taskPanels.At(0)->x, table->x + 59);
  // Third row, two steps of 20 px down. The fourth panel opens the next column to the left, at the
  // table's own x.
  EXPECT_EQ(list.taskPanels.At(2)->y, table->y + 40);
  EXPECT_EQ(list.taskPanels.At(3)->x, table->x);
}

TEST_F(TaskList, UpdatesRefreshEveryPanelFromItsTask) {
  Load(3);
  MakeTasks(2, 1);
  list.BuildTaskList();
  EXPECT_TRUE(list.taskPanels.At(1)->IsHidden());
  // Both tasks change with no event sent; the update alone has to carry the changes to the panels.
  tasks_.At(1)->isHidden = false;
  tasks_.At(0)->done = true;
  list.Update(25);
  EXPECT_FALSE(list.taskPanels.At(1)->IsHidden());
  EXPECT_TRUE(list.taskPanels.At(0)->recoloured);
}

TEST_F(TaskList, ClearingLeavesNothingForTheNextLevel) {
  Load(3);
  MakeTasks(5, 0);
  list.BuildTaskList();
  list.Clear();
  EXPECT_EQ(list.UIWnd::ChildCount(), 0);
  EXPECT_EQ(list.taskPanels.Count(), 0);
  for (Task::cLevelTask* t : std::vector<Task::cLevelTask*>(tasks_.tasks.begin(), tasks_.tasks.end())) delete t;
  tasks_.tasks.Clear();
  // There is no new Load, so the list must build again from what it already knows. Two tasks need
  // one pad; a pad or panel left from the five before would raise the counts.
  MakeTasks(2, 0);
  list.BuildTaskList();
  EXPECT_EQ(list.taskPanels.Count(), 2);
  EXPECT_EQ(Pads().size(), 1u);
  EXPECT_EQ(list.x + list.xs, 1024);
}

TEST_F(TaskList, NothingIsBuiltWithoutTheTaskListOrTheGameInterface) {
  Load(3);
  MakeTasks(2, 0);
  // Each of the two globals is taken away in turn and then put back, so each zero has one cause.
  // The interface made again below is also the one TearDown destroys.
  Task::gLevelTaskList = nullptr;
  list.BuildTaskList();
  EXPECT_EQ(list.UIWnd::ChildCount(), 0);
  UseTaskList();
  DestroyGameInterface();
  list.BuildTaskList();
  EXPECT_EQ(list.UIWnd::ChildCount(), 0);
  Task::cRepairObject unknown;
  unknown.type.Append("unknown");
  tasks_.tasks.Append(&unknown);
  CreateGameInterface();
  list.BuildTaskList();
  EXPECT_EQ(list.taskPanels.Count(), 2) << "a task of no panel kind gets no panel";
  // The task is a local of this test and dies before TearDown, so its pointer must not stay in the
  // list.
  tasks_.tasks.RemoveAt(tasks_.tasks.Count() - 1);
}

TEST_F(TaskList, TheDotPointOfATaskAndItsAnchor) {
  Load(3);
  MakeTasks(3, 0);
  list.BuildTaskList();
  const Task::UILevelTask* panel = list.taskPanels.At(1);
  const UIWnd* dot = FindChildByName(const_cast<Task::UILevelTask*>(panel), "DotGreen");
  Point at{-1, -1};
  Point anchor{-1, -1};
  Point size{-1, -1};
  ASSERT_TRUE(list.GetTaskDotPoint(Key("T1"), at, anchor, size));
  // The point is the middle of the dot's left edge, DotGreen being 8 px high. The size is the
  // panel's 50 by 20 with 20 px taken off the width.
  EXPECT_EQ(at, (Point{dot->x, dot->y + 4}));
  EXPECT_EQ(size, (Point{30, 20}));
  Point untouched{5, 6};
  // An unknown key returns false and leaves the caller's point alone.
  EXPECT_FALSE(list.GetTaskDotPoint(Key("Other"), untouched, anchor, size));
  EXPECT_EQ(untouched, (Point{5, 6}));
}

// Run through InChild, so it reports by its return value, 0 for success, and not by test macros.
int LoadRowsZero(void*) {
  UITaskInterface list;
  list.LoadFromIni("data/interface/taskInterface.ini", "TaskInterface");
  return list.rows == 1 ? 0 : 1;
}

TEST_F(TaskList, RowsBelowOneAreOneWithALoggedLine) {
  // Replaces the file with three rows that SetUp wrote.
  WriteListFile(0);
  ASSERT_EQ(maptest::InChild(dir.path(), LoadRowsZero, nullptr), 0);
  EXPECT_EQ(maptest::LogLinesWith(dir.path(), "task rows 0 taken as 1"), 1);
}

}  // namespace
}  // namespace interfacetest
