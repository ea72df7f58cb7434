// The level's task list: what loads from task.ini and its included files, in which order, the
// subscriptions in list order, the check that sends event 5, and the look-up by id key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/events/event_dispatcher.h"
#include "game/core/tasks/build_building.h"
#include "game/core/tasks/collect_resource.h"
#include "game/core/tasks/level_task_factory.h"
#include "tests/game/core/tasks/task_fixture.h"

namespace {

using tasktest::Key;
using tasktest::TaskWorld;
using tasktest::TaskNames;

// The tasks of the list in the order the dispatcher calls them for the id.
std::vector<std::string> Listeners(TaskWorld& world, i32 id) {
  std::vector<std::string> names;
  for (Game::cObserver* o : world.events.dispatcher.GetList(id)) {
    // Observers of other kinds may listen for the same id, so the cast leaves them out and the
    // result holds task names alone.
    if (auto* task = dynamic_cast<Task::cLevelTask*>(o)) names.push_back(task->name.Text());
  }
  return names;
}

// Sorted by order this gives First at -5, Zero at the default 0, the three tasks at 2, then Late
// at 3. The Include section stands first in the file, yet AlsoTwo comes after Two and TwoAgain, so
// included sections are added behind the file's own before the sort.
TEST(LevelTaskList, OwnSectionsThenIncludedOnesSortedStablyByOrder) {
  TaskWorld world(tasktest::kRecordNothing);
  world.Write("more.ini",
              "[Late]\ntype=fire\norder=3\n"
              "[AlsoTwo]\ntype=repair\norder=2\n");
  Task::cLevelTaskList& list = world.Load(
      "[Include]\n0=more.ini\n"
      "[Two]\ntype=build\norder=2\n"
      "[First]\ntype=pick\norder=-5\n"
      "[TwoAgain]\ntype=warmPersons\norder=2\n"
      "[Zero]\ntype=ship\n");
  EXPECT_EQ(TaskNames(list), (std::vector<std::string>{"First", "Zero", "Two", "TwoAgain", "AlsoTwo", "Late"}))
      << "equal orders keep the file order, included sections after the file's own";
  EXPECT_EQ(world.Get("AlsoTwo").typeKey, Key("repair")) << "an included section is read from its own file";
  EXPECT_FALSE(list.allDone);
}

// An unstable sort can look stable on a handful of elements, so this uses forty tasks that share
// three orders.
TEST(LevelTaskList, EqualOrdersKeepTheFileOrderInALongList) {
  TaskWorld world(tasktest::kRecordNothing);
  std::string file;
  std::vector<std::string> expected[3];
  for (int i = 0; i < 40; ++i) {
    // 7 leaves 1 when divided by 3, so the orders run 0, 1, 2, 0, 1, 2 and so on. T0, T3, T6 share
    // order 0, and each bucket collects its names in file order.
    const int order = (i * 7) % 3;
    const std::string name = "T" + std::to_string(i);
    file += "[" + name + "]\ntype=fire\norder=" + std::to_string(order) + "\n";
    expected[order].push_back(name);
  }
  std::vector<std::string> sorted;
  for (const std::vector<std::string>& names : expected) sorted.insert(sorted.end(), names.begin(), names.end());
  EXPECT_EQ(TaskNames(world.Load(file)), sorted);
}

TEST(LevelTaskList, SubscribesEachTaskToItsKindThenTheCommonIdsInListOrder) {
  TaskWorld world(tasktest::kRecordNothing);
  world.Load(
      "[Collect]\ntype=collectResource\norder=1\nresource=Wood\nresourceValue=5\n"
      "[Build]\ntype=build\nbuilding=sawMill\n"
      "[Boat]\ntype=ship\norder=2\n");
  const Task::cLevelTask& build = world.Get("Build");
  // 2, 13, 66, 70 and 71 are in the lists of all three tasks. What is left belongs to the kind: 18
  // for build, 27 and 48 for ship, 62 for collectResource.
  EXPECT_EQ(world.events.ListsOf(&build), (std::vector<i32>{2, 13, 18, 66, 70, 71}));
  EXPECT_EQ(world.events.ListsOf(&world.Get("Boat")), (std::vector<i32>{2, 13, 27, 48, 66, 70, 71}));
  EXPECT_EQ(world.events.ListsOf(&world.Get("Collect")), (std::vector<i32>{2, 13, 62, 66, 70, 71}));
  // Build has no order key and so sorts at 0, ahead of Collect at 1 and Boat at 2, although
  // Collect stands first in the file. The dispatcher calls them in that sorted order.
  for (i32 id : {EventTaskCompleted, EventObjectRepaired, EventBonusPicked}) {
    EXPECT_EQ(Listeners(world, id), (std::vector<std::string>{"Build", "Collect", "Boat"})) << id;
  }
}

// A section with a missing, empty or unknown type adds no task and leaves no gap, and it does not
// stop the load: Last stands behind three such sections and is still read.
TEST(LevelTaskList, TypeWordsInAnyCaseAndSectionsWithoutAKnownTypeSkipped) {
  TaskWorld world(tasktest::kRecordNothing);
  Task::cLevelTaskList& list = world.Load(
      "[Upper]\ntype=COLLECTRESOURCE\nresource=Clothes\nresourceValue=3\n"
      "[Mixed]\ntype=Build\nbuilding=sawMill\n"
      "[NoType]\nobjectsMax=2\n"
      "[EmptyType]\ntype=\n"
      "[Unknown]\ntype=dance\n"
      "[Last]\ntype=baloon\n");
  EXPECT_EQ(TaskNames(list), (std::vector<std::string>{"Upper", "Mixed", "Last"}));
  EXPECT_NE(dynamic_cast<Task::cCollectResource*>(&world.Get("Upper")), nullptr);
  EXPECT_NE(dynamic_cast<Task::cBuildBuilding*>(&world.Get("Mixed")), nullptr);
  EXPECT_EQ(world.Get("Upper").typeKey, Key("COLLECTRESOURCE")) << "the key is of the word as written";
}

TEST(LevelTaskList, NothingLoadsWithoutTheTokenOrTheFile) {
  TaskWorld world(tasktest::kRecordNothing);
  // The factory is the token that loading depends on. Once it is created again, the same text
  // gives its one task.
  Task::DeleteLevelTaskFactory();
  EXPECT_EQ(world.Load("[A]\ntype=fire\n").Count(), 0) << "without the token";
  Task::CreateLevelTaskFactory();
  EXPECT_EQ(world.Load("[A]\ntype=fire\n").Count(), 1);
  Task::ReloadLevelTasks("missing.ini");
  ASSERT_NE(Task::gLevelTaskList, nullptr) << "a missing file gives an empty list";
  EXPECT_EQ(Task::gLevelTaskList->Count(), 0);
  Task::ReloadLevelTasks("");
  EXPECT_EQ(Task::gLevelTaskList->Count(), 0);
}

TEST(LevelTaskList, ATooLongTextSkipsItsTaskOnly) {
  TaskWorld world(tasktest::kRecordNothing);
  // 100 characters are one too many for the tag and for the section name, while 99 still fit, as
  // Whole shows by dropping one. The task with the long text is left out altogether instead of
  // being loaded with a cut text.
  const std::string longTag(100, 't');
  const std::string longName(100, 'n');
  Task::cLevelTaskList& list = world.Load("[Long]\ntype=repair\nobjectTag=" + longTag + "\n[" + longName +
                                          "]\ntype=fire\n[Whole]\ntype=repair\nobjectTag=" + longTag.substr(1) + "\n");
  EXPECT_EQ(TaskNames(list), (std::vector<std::string>{"Whole"}));
  EXPECT_EQ(world.Get("Whole").objectTag.Length(), 99);
}

TEST(LevelTaskList, FreedTasksLeaveTheDispatcher) {
  TaskWorld world(tasktest::kRecordNothing);
  world.Load("[A]\ntype=fire\n[B]\ntype=build\nbuilding=x\n");
  // Besides deleting the tasks, the call sets the global pointer passed to it to null.
  Task::FreeLevelTasks(Task::gLevelTaskList);
  EXPECT_EQ(Task::gLevelTaskList, nullptr);
  // Walks every event id, because a freed task left in any list would be called through a dangling
  // pointer at the next event.
  for (i32 id = 0; id < kGameEventCount; ++id) EXPECT_EQ(world.events.dispatcher.GetList(id).Count(), 0) << id;
}

TEST(LevelTaskList, FindsTheFirstTaskOfAnIdKey) {
  TaskWorld world(tasktest::kRecordNothing);
  world.Write("more.ini", "[A]\ntype=ship\n");
  // Two sections are called A. The fire task from the file itself is at index 0 and the included
  // ship task at index 2, so the look-up has to return the first of them.
  Task::cLevelTaskList& list = world.Load("[Include]\n0=more.ini\n[A]\ntype=fire\n[B]\ntype=baloon\n");
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(Task::FindLevelTask(&list, Key("A")), list.At(0));
  EXPECT_EQ(Task::FindLevelTask(&list, Key("B")), list.At(1));
  EXPECT_EQ(Task::FindLevelTask(&list, Key("C")), nullptr);
  EXPECT_EQ(Task::FindLevelTask(nullptr, Key("A")), nullptr);
  EXPECT_EQ(list.At(3), nullptr) << "an index past the end";
}

// Completion is noticed by the periodic check and not by the event that finishes a task. The steps
// finish Wood and Boat first, then Fire, and look for event 5 before and after the check that
// follows.
TEST(LevelTaskList, EventFiveOnceOnTheStepTheLastTaskIsDone) {
  TaskWorld world;
  world.Load("[Boat]\ntype=ship\n[Fire]\ntype=fire\nobjectsMax=1\nisHidden=1\n"
             "[Wood]\ntype=collectResource\nresource=Wood\nresourceValue=5\n");
  world.store.Add(ResourceWood, 5, true, {});
  world.Send(tasktest::ObjectEvent(EventShipLeft, 0, 0, 0));
  // Wood has its 5 and the ship has left, but Fire is still open, so three checks send nothing.
  world.Check(3);
  EXPECT_TRUE(world.EventsOf(EventAllTasksCompleted).empty()) << "the hidden fire task counts too";
  world.Send(tasktest::ObjectEvent(EventFireLit, 0, 0, 0));
  EXPECT_TRUE(world.EventsOf(EventAllTasksCompleted).empty()) << "only the check sends it";
  world.Check();
  const std::vector<cGameEvent> five = world.EventsOf(EventAllTasksCompleted);
  ASSERT_EQ(five.size(), 1u);
  EXPECT_EQ(five[0].objectId, -1);
  EXPECT_EQ(five[0].secondId, -1);
  EXPECT_EQ(five[0].resource, 12);
  EXPECT_EQ(five[0].value, 0);
  EXPECT_TRUE(Task::gLevelTaskList->allDone);
  // Leaves 4 of the 5 wood needed, so the task is open again. Adding 1 completes it a second time,
  // but allDone stays set from the first time and holds back another event 5.
  world.store.Spend(ResourceWood, 1);
  EXPECT_FALSE(world.Get("Wood").done) << "the collect task falls back";
  world.store.Add(ResourceWood, 1, true, {});
  world.Check(3);
  EXPECT_EQ(world.EventsOf(EventAllTasksCompleted).size(), 1u) << "not again after a fall-back";
}

// With no tasks, the rule that all are done would hold trivially, so an empty list has to be told
// apart. The second text has sections but no known type, which leaves its list just as empty.
TEST(LevelTaskList, NoEventFiveForAnEmptyListOrOneOfUntypedSections) {
  for (const char* file : {"", "[A]\nobjectsMax=1\n[B]\ntype=nothing\n"}) {
    TaskWorld world;
    world.Load(file);
    world.Check(10);
    EXPECT_TRUE(world.EventsOf(EventAllTasksCompleted).empty()) << file;
    EXPECT_FALSE(Task::gLevelTaskList->allDone);
  }
}

TEST(LevelTaskList, AListSetDoneSendsNoEventFive) {
  TaskWorld world;
  world.Load("[Boat]\ntype=ship\n");
  // The flag is set before the only task is finished. The ship event then completes Boat, and the
  // checks find all tasks done but send nothing, because the flag says it was already reported.
  Task::gLevelTaskList->allDone = true;
  world.Send(tasktest::ObjectEvent(EventShipLeft, 0, 0, 0));
  world.Check(2);
  EXPECT_TRUE(world.EventsOf(EventAllTasksCompleted).empty());
}

}  // namespace
