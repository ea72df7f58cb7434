// The task panels: one kind per task type word, their children and texts, the refresh from the
// task, the completed colour and the anchor.
#include <gtest/gtest.h>

#include <memory>

#include "game/core/tasks/build_building.h"
#include "game/core/tasks/build_vehicle.h"
#include "game/core/tasks/burn_fire.h"
#include "game/core/tasks/collect_resource.h"
#include "game/core/tasks/remove_obstacle.h"
#include "game/core/tasks/repair_object.h"
#include "game/core/tasks/warm_persons.h"
#include "game/ui/interface/task_panel.h"
#include "game/ui/interface/task_panel_kinds.h"
#include "game/ui/widgets/color_text.h"
#include "tests/game/ui/interface/interface_fixture.h"

namespace interfacetest {
namespace {

using Task::CreateTaskPanel;
using Task::UILevelTask;

// One task.ini serves all the kinds and holds the sections each of them may ask for, so a child
// missing from a panel means that its kind did not want it. The panel's corner is at 100, 50, and
// children are placed from there: an icon at 4, 10 ends up at 104, 60. A panel takes its fixed
// texts when it is made, and Refresh then brings it up to date with the task.
class TaskPanels : public InterfaceTest {
protected:
  void SetUp() override {
    InterfaceTest::SetUp();
    std::string file = "[Task]\nx=100\ny=50\nxs=170\nys=60\n";
    file += SpriteSection("DotRed", 150, 20) + SpriteSection("DotGreen", 150, 20, 10, 14) + SpriteSection("DotEmpty", 148, 18);
    file += TextSection("Parts", 110, 40);
    for (const char* icon : {"CollectResource", "RepairObject", "Build", "Pick", "RemoveObstacle", "Burn", "BuildBaloon",
                             "BuildSledge", "BuildShip", "WarmPersons1", "Wood"})
      file += SpriteSection(icon, 4, 10);
    for (const char* text : {"ResourceValue", "RepairObjectNames", "RepairObjectAmount", "RepairObjectName", "BuildName",
                             "BuildAmount", "PickNames", "PickAmount", "PickName", "RemoveObstacleNames",
                             "RemoveObstacleAmount", "RemoveObstacleName", "BurnValue", "Fire", "WarmPersonsValue",
                             "WarmPersons2"})
      file += TextSection(text, 40, 8);
    write("data/interface/task.ini", file);
  }
  // The caller owns the panel. The false picks the task.ini written above; the last test passes
  // true for the other file. Empty when the type word has no kind.
  std::unique_ptr<UILevelTask> Panel(const Task::cLevelTask* task) {
    return std::unique_ptr<UILevelTask>(CreateTaskPanel(task, false));
  }
};

TEST_F(TaskPanels, TheTypeWordChoosesTheKindInAnyCase) {
  struct Case {
    const char* word;
    bool made;
  };
  // The whole word must match, whatever its case: "collect" is too short, and only the spelling
  // "baloon" is known.
  const Case cases[] = {{"collectResource", true}, {"REPAIR", true}, {"build", true},    {"Pick", true},
                        {"fire", true},            {"baloon", true}, {"sledge", true},   {"warmPersons", true},
                        {"ship", true},            {"balloon", false}, {"collect", false}, {"", false}};
  for (const Case& c : cases) {
    // One task class for all the words, which shows that the kind follows the type word and not
    // the C++ class.
    Task::cRepairObject task;
    task.type.Append(c.word);
    std::unique_ptr<UILevelTask> panel = Panel(&task);
    EXPECT_EQ(panel != nullptr, c.made) << '"' << c.word << '"';
    if (panel) {
      // The section name keeps the word as the task wrote it, so "REPAIR" stays in capitals.
      EXPECT_STREQ(panel->GetSectionName(), c.word);
    }
  }
  EXPECT_EQ(CreateTaskPanel(nullptr, false), nullptr);
  Task::cRepairObject pick;
  pick.type.Append("PICK");
  // The temporary panel lives to the end of this statement, long enough for the cast and the
  // check.
  EXPECT_NE(dynamic_cast<Task::UIRemoveObstacle*>(Panel(&pick).get()), nullptr);
}

TEST_F(TaskPanels, ARepairOfThreeCountsDownThenTurnsGreenAndRecoloursOnce) {
  auto* task = AddTask<Task::cRepairObject>("repair", "Fix");
  // More than one object chooses the plural name and a number; the single-name child is not made.
  // The parts counter is missing as well, because this task has no parts.
  task->objectsMax = 3;
  task->objectsName.Append("#THINGS");
  auto panel = Panel(task);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->taskId, Key("Fix"));
  EXPECT_EQ(Text(Child(panel.get(), "RepairObjectNames")), "Things");
  EXPECT_EQ(Text(Child(panel.get(), "RepairObjectAmount")), "3");
  EXPECT_EQ(Child(panel.get(), "RepairObjectName"), nullptr);
  EXPECT_EQ(Child(panel.get(), "Parts"), nullptr);
  EXPECT_EQ(panel->x, 100);
  EXPECT_EQ(Child(panel.get(), "DotRed")->x, 250) << "children are placed from the panel's corner";
  struct Step {
    i32 count;
    bool done;
    const char* amount;
    bool amountHidden;
  };
  // The number is the maximum less the count: 3 - 1 = 2. In the last step the task is done, so the
  // number is hidden and keeps its old "1"; it never becomes "0".
  const Step steps[] = {{0, false, "3", false}, {1, false, "2", false}, {2, false, "1", false}, {3, true, "1", true}};
  UIWnd* names = Child(panel.get(), "RepairObjectNames");
  for (const Step& s : steps) {
    task->objectsCount = s.count;
    task->done = s.done;
    panel->Refresh(task);
    SCOPED_TRACE(s.count);
    EXPECT_EQ(Text(Child(panel.get(), "RepairObjectAmount")), s.amount);
    EXPECT_EQ(Child(panel.get(), "RepairObjectAmount")->IsHidden(), s.amountHidden);
    EXPECT_EQ(Child(panel.get(), "DotRed")->IsHidden(), s.done);
    EXPECT_EQ(Child(panel.get(), "DotGreen")->IsHidden(), !s.done);
  }
  EXPECT_TRUE(panel->recoloured);
  EXPECT_EQ(names->color, kCompletedColour);
  EXPECT_EQ(Child(panel.get(), "DotRed")->color, 0xFFFFFFFFu) << "sprites keep their colour";
  // A colour set by hand after the first recolouring. If Refresh painted a done task each time, it
  // would be overwritten.
  names->SetColor(0xFF0000FF);
  panel->Refresh(task);
  EXPECT_EQ(names->color, 0xFF0000FFu) << "recoloured once only";
}

TEST_F(TaskPanels, ASingleObjectShowsItsCaseTextAndNoNumber) {
  auto* task = AddTask<Task::cRepairObject>("repair", "Fix");
  task->objectsMax = 1;
  task->objectsName.Append("#THING");
  auto panel = Panel(task);
  EXPECT_EQ(Text(Child(panel.get(), "RepairObjectName")), "the thing");
  EXPECT_EQ(Child(panel.get(), "RepairObjectNames"), nullptr);
  EXPECT_EQ(Child(panel.get(), "RepairObjectAmount"), nullptr);
  task->objectsName.Clear();
  // Append adds to what is there, so without the Clear before it the key would be
  // "#THING#MISSING". A second panel is needed because the name is set when a panel is made.
  task->objectsName.Append("#MISSING");
  auto unnamed = Panel(task);
  EXPECT_EQ(Text(Child(unnamed.get(), "RepairObjectName")), "") << "no text: nothing is set";
}

TEST_F(TaskPanels, ACollectTaskShowsWhatTheStockStillLacks) {
  auto* task = AddTask<Task::cCollectResource>("collectResource", "Wood50");
  task->resource = ResourceWood;
  task->amount = 50;
  store.Add(ResourceWood, 20, false, {});
  // A new panel shows the full 50 even with 20 already in stock; only the first Refresh takes the
  // stock off, 50 - 20 = 30. When nothing is lacking, the text is empty and not "0".
  auto panel = Panel(task);
  ASSERT_NE(Child(panel.get(), "Wood"), nullptr) << "the resource's icon";
  EXPECT_EQ(Text(Child(panel.get(), "ResourceValue")), "50");
  panel->Refresh(task);
  EXPECT_EQ(Text(Child(panel.get(), "ResourceValue")), "30");
  store.Add(ResourceWood, 30, false, {});
  panel->Refresh(task);
  EXPECT_EQ(Text(Child(panel.get(), "ResourceValue")), "");
}

TEST_F(TaskPanels, PartsCountersAndTheShipsShiftedCounter) {
  auto* build = AddTask<Task::cBuildBuilding>("build", "Houses");
  build->parts = 4;
  build->partsDone = 1;
  build->objectsMax = 2;
  build->building.Append("quarry");
  auto panel = Panel(build);
  EXPECT_EQ(Text(Child(panel.get(), "BuildName")), "Quarry");
  EXPECT_EQ(Text(Child(panel.get(), "BuildAmount")), "2");
  panel->Refresh(build);
  EXPECT_EQ(Text(Child(panel.get(), "Parts")), "1/4");
  // 110 from the file plus the panel's 100.
  EXPECT_EQ(Child(panel.get(), "Parts")->x, 210);

  auto* ship = AddTask<Task::cBuildShip>("ship", "Ship");
  ship->parts = 3;
  auto shipPanel = Panel(ship);
  ASSERT_NE(Child(shipPanel.get(), "BuildShip"), nullptr);
  // The ship uses the same Parts section as the build panel, which puts it at 210.
  EXPECT_EQ(Child(shipPanel.get(), "Parts")->x, 190) << "20 px left of its place";
  EXPECT_EQ(Child(shipPanel.get(), "BuildShip")->x, 104) << "only the counter moves";
}

TEST_F(TaskPanels, EachKindAddsItsChildren) {
  struct Case {
    // Holding a unique_ptr makes a case move-only, which is why the two prepared tasks are moved
    // into the table.
    std::unique_ptr<Task::cLevelTask> task;
    std::vector<const char*> children;
    const char* anchor;
  };
  auto pick = std::make_unique<Task::cRemoveObstacle>();
  auto remove = std::make_unique<Task::cRemoveObstacle>();
  // Both tasks below have the type word "pick"; this flag alone changes the icon and the name
  // child.
  remove->isRemove = true;
  Case cases[] = {
      {std::move(pick), {"Pick", "PickName"}, "Pick"},
      {std::move(remove), {"RemoveObstacle", "RemoveObstacleName"}, "RemoveObstacle"},
      {std::make_unique<Task::cBurnFire>(), {"Burn", "BurnValue", "Fire"}, "Burn"},
      {std::make_unique<Task::cBuildBaloon>(), {"BuildBaloon"}, "BuildBaloon"},
      {std::make_unique<Task::cBuildSledge>(), {"BuildSledge"}, "BuildSledge"},
      {std::make_unique<Task::cWarmPersons>(), {"WarmPersons1", "WarmPersonsValue", "WarmPersons2"}, "WarmPersons1"},
  };
  // Matched with the cases by index, so the two arrays must keep the same order and length.
  const char* words[] = {"pick", "pick", "fire", "baloon", "sledge", "warmPersons"};
  for (size_t i = 0; i < std::size(cases); ++i) {
    Case& c = cases[i];
    c.task->type.Append(words[i]);
    // A single object makes the pick and remove panels take their one-name child, as listed in the
    // table.
    c.task->objectsMax = 1;
    SCOPED_TRACE(c.anchor);
    auto panel = Panel(c.task.get());
    ASSERT_NE(panel, nullptr);
    for (const char* child : c.children) EXPECT_NE(Child(panel.get(), child), nullptr) << child;
    Point at{-1, -1};
    Point size{-1, -1};
    panel->GetAnchor(at, size);
    // The icon's corner, 100 + 4 and 50 + 10. All the icons share one place in the file, so one
    // expectation fits each kind. The size is the panel's 170 by 60 less 20 px of width.
    EXPECT_EQ(at, (Point{104, 60}));
    EXPECT_EQ(size, (Point{150, 60}));
  }
}

TEST_F(TaskPanels, AHiddenTaskIsShownByTheFirstRefreshAfterItAppears) {
  auto* task = AddTask<Task::cBurnFire>("fire", "Fires");
  task->objectsMax = 2;
  // Set before the panel is made, which takes the flag over at once; later changes reach it only
  // through Refresh.
  task->isHidden = true;
  auto panel = Panel(task);
  EXPECT_TRUE(panel->IsHidden());
  panel->Refresh(task);
  EXPECT_TRUE(panel->IsHidden());
  task->isHidden = false;
  panel->Refresh(task);
  EXPECT_FALSE(panel->IsHidden());
  // With no task there is nothing to copy, so the panel stays as it was.
  panel->Refresh(nullptr);
  EXPECT_FALSE(panel->IsHidden());
}

TEST_F(TaskPanels, WithoutItsFileAPanelHasNoChildren) {
  auto* task = AddTask<Task::cRepairObject>("repair", "Fix");
  std::unique_ptr<UILevelTask> fromMissing(CreateTaskPanel(task, true));  // data/menu/loadingTasks.ini
  ASSERT_NE(fromMissing, nullptr);
  EXPECT_EQ(fromMissing->ChildCount(), 0);
  EXPECT_EQ(fromMissing->xs, 0);
  // The task has a name, and a loaded panel would have its key here. Without the file the id keeps
  // this no-task value, so the panel cannot be found by the task's key.
  EXPECT_EQ(fromMissing->taskId, 0xFFFFFFFFu);
  Point at{7, 8};
  Point size;
  fromMissing->GetAnchor(at, size);
  EXPECT_EQ(at, (Point{7, 8})) << "no anchor child: left as it was";
}

}  // namespace
}  // namespace interfacetest
