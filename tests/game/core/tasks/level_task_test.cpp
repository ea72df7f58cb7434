// The task base: its keys read and written back, the shared counting rule, the appear handling
// and the words of the events it sends.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/sys/ini.h"
#include "game/core/events/event_dispatcher.h"
#include "game/core/tasks/build_building.h"
#include "game/core/tasks/collect_resource.h"
#include "game/core/tasks/remove_obstacle.h"
#include "tests/game/core/tasks/task_fixture.h"

namespace {

using tasktest::Key;
using tasktest::ObjectEvent;
using tasktest::TaskWorld;

// Compares what a task reads from its section, both the texts and the keys made from them.
// Progress such as objectsCount, partsDone and done is left out. Fields that only one kind has
// need their own checks after this.
void ExpectSameTask(const Task::cLevelTask& a, const Task::cLevelTask& b) {
  EXPECT_EQ(a.idKey, b.idKey);
  EXPECT_EQ(a.typeKey, b.typeKey);
  EXPECT_EQ(a.order, b.order);
  EXPECT_EQ(a.objectTagKey, b.objectTagKey);
  EXPECT_EQ(a.objectTypeKey, b.objectTypeKey);
  EXPECT_EQ(a.appearTagKey, b.appearTagKey);
  EXPECT_STREQ(a.name.Text(), b.name.Text());
  EXPECT_STREQ(a.type.Text(), b.type.Text());
  EXPECT_STREQ(a.objectTag.Text(), b.objectTag.Text());
  EXPECT_STREQ(a.objectType.Text(), b.objectType.Text());
  EXPECT_STREQ(a.appearTag.Text(), b.appearTag.Text());
  EXPECT_STREQ(a.appearTask.Text(), b.appearTask.Text());
  EXPECT_EQ(a.objectsMax, b.objectsMax);
  EXPECT_EQ(a.parts, b.parts);
  EXPECT_STREQ(a.objectsName.Text(), b.objectsName.Text());
  EXPECT_EQ(a.isHidden, b.isHidden);
}

TEST(LevelTask, ReadsEveryBaseKey) {
  TaskWorld world(tasktest::kRecordNothing);
  world.Load(
      "[Full]\ntype=repair\norder=4\nobjectTag=Mill\nobjectType=building\nappearTag=Gem\nappearTask=Other\n"
      "isHidden=7\nobjectsMax=1\nobjectsName=#MILLS\nparts=3\n"
      "[Bare]\ntype=repair\n");
  const Task::cLevelTask& full = world.Get("Full");
  EXPECT_EQ(full.idKey, Key("Full"));
  EXPECT_EQ(full.typeKey, Key("repair"));
  EXPECT_EQ(full.order, 4);
  EXPECT_EQ(full.objectTagKey, Key("Mill"));
  EXPECT_EQ(full.objectTypeKey, Key("building"));
  EXPECT_EQ(full.appearTagKey, Key("Gem"));
  EXPECT_STREQ(full.appearTask.Text(), "Other");
  // The file says isHidden=7, so a nonzero value other than 1 counts as true too.
  EXPECT_TRUE(full.isHidden);
  EXPECT_EQ(full.objectsMax, 1);
  EXPECT_STREQ(full.objectsName.Text(), "#MILLS");
  EXPECT_EQ(full.parts, 3);
  // The counters and done describe progress and start at zero, whatever the limits objectsMax and
  // parts say.
  EXPECT_EQ(full.objectsCount, 0);
  EXPECT_EQ(full.partsDone, 0);
  EXPECT_FALSE(full.done);
  const Task::cLevelTask& bare = world.Get("Bare");
  // A missing text gives the key 0. The matching rules have to treat that as no tag or type, since
  // untagged objects carry 0 as well.
  EXPECT_EQ(bare.objectTagKey, 0u);
  EXPECT_EQ(bare.objectTypeKey, 0u);
  EXPECT_EQ(bare.appearTagKey, 0u);
  EXPECT_EQ(bare.appearTask.Length(), 0);
  EXPECT_FALSE(bare.isHidden);
}

TEST(LevelTask, SaveThenLoadKeepsEveryFieldOfEachKind) {
  const char* file =
      "[Collect]\ntype=collectResource\norder=2\nresource=Clothes\nresourceValue=12\nobjectsName=#C\nparts=2\n"
      "[Repair]\ntype=repair\nobjectTag=Mill\nappearTask=Collect\nisHidden=1\nobjectsMax=1\n"
      "[Build]\ntype=build\nbuilding=sawMill\nobjectsMax=2\nobjectType=building\n"
      "[Pick]\ntype=pick\nisRemove=1\nobjectType=stone\nobjectsMax=3\nappearTag=Gem\n"
      "[Fire]\ntype=fire\nobjectsMax=1\n[Balloon]\ntype=baloon\n[Sledge]\ntype=sledge\n[Ship]\ntype=Ship\n"
      "[Warm]\ntype=warmPersons\nobjectsMax=2\norder=-1\n";
  TaskWorld world(tasktest::kRecordNothing);
  Task::cLevelTaskList& first = world.Load(file);
  ASSERT_EQ(first.Count(), 9);
  // All nine tasks save into the same file, so each Save has to add its own section and keep the
  // ones before it.
  for (i32 i = 0; i < first.Count(); ++i) first.At(i)->Save("saved.ini");
  // Without this the second load could be served from the cached copy and would not prove that
  // saved.ini is complete on disk.
  iniFreeAll();
  Task::cLevelTaskList again;
  Task::LoadLevelTasks(again, "saved.ini");
  ASSERT_EQ(again.Count(), 9);
  for (i32 i = 0; i < first.Count(); ++i) {
    SCOPED_TRACE(first.At(i)->name.Text());
    const Task::cLevelTask& a = *first.At(i);
    // Paired by id and not by position, so a different order in the saved file would not compare
    // two unrelated tasks.
    const Task::cLevelTask& b = *Task::FindLevelTask(&again, a.idKey);
    ExpectSameTask(a, b);
  }
  // A cast to a reference throws when the type does not match, so a task that came back as the
  // wrong kind fails the test here.
  const auto& collect = dynamic_cast<const Task::cCollectResource&>(*Task::FindLevelTask(&again, Key("Collect")));
  EXPECT_EQ(collect.resource, ResourceClothes);
  EXPECT_EQ(collect.amount, 12);
  EXPECT_STREQ(dynamic_cast<const Task::cBuildBuilding&>(*Task::FindLevelTask(&again, Key("Build"))).building.Text(),
               "sawMill");
  EXPECT_TRUE(dynamic_cast<const Task::cRemoveObstacle&>(*Task::FindLevelTask(&again, Key("Pick"))).isRemove);
}

// None has no resource key, so its resourceValue is ignored and the amount stays 0. Odd has the
// key with an unknown word: its resource is the same 12 as None's, but the amount 5 is read. Wood
// shows that the word may be in lower case.
TEST(LevelTask, CollectKeysDefaultToNoResource) {
  TaskWorld world(tasktest::kRecordNothing);
  world.Load("[None]\ntype=collectResource\nresourceValue=5\n[Odd]\ntype=collectResource\nresource=Gold\nresourceValue=5\n"
             "[Wood]\ntype=collectResource\nresource=wood\n");
  const auto& none = dynamic_cast<const Task::cCollectResource&>(world.Get("None"));
  EXPECT_EQ(none.resource, 12);
  EXPECT_EQ(none.amount, 0) << "the amount is read only beside a resource";
  const auto& odd = dynamic_cast<const Task::cCollectResource&>(world.Get("Odd"));
  EXPECT_EQ(odd.resource, 12);
  EXPECT_EQ(odd.amount, 5);
  EXPECT_EQ(dynamic_cast<const Task::cCollectResource&>(world.Get("Wood")).resource, ResourceWood);
}

// From objectsMax 2 upwards the task counts objects by type key, compared with the object's type
// or subType. At 1 or 0 it waits for a single object with its tag, sends event 2 without event 3,
// and leaves objectsCount at 0.
TEST(LevelTask, CountObjectByTypeOrByTag) {
  struct Case {
    const char* what;
    const char* keys;
    std::vector<cGameEvent> events;
    std::vector<i32> expected;  // the ids the task sends
    i32 count;
  };
  const u32 stone = Key("stone");
  const u32 bonus = Key("bonus");
  const auto picked = [](u32 type, u32 tag, u32 subType) { return ObjectEvent(EventBonusPicked, type, tag, subType); };
  // In the first row the third stone reaches the limit and sends 2 in place of 3. The fourth is
  // still counted and sends 3 again, so the count ends at 4 and completion is not reported twice.
  // In the subType row the wood bonus is passed over, so two of the three picks count.
  const Case cases[] = {
      {"objectsMax 3: progress, progress, done, progress again",
       "objectType=stone\nobjectsMax=3\n",
       {picked(stone, 0, 0), picked(stone, 0, 0), picked(stone, 0, 0), picked(stone, 0, 0)},
       {3, 3, 2, 3},
       4},
      {"the subType key counts", "objectType=stone\nobjectsMax=2\n",
       {picked(bonus, 0, stone), picked(bonus, 0, Key("wood")), picked(bonus, 0, stone)}, {3, 2}, 2},
      {"a subType key of 0 never stands for the type", "objectType=stone\nobjectsMax=2\n", {picked(bonus, 0, 0)}, {}, 0},
      {"objectsMax 1 completes on the tag without progress", "objectTag=Rock\nobjectsMax=1\n",
       {picked(stone, Key("Other"), 0), picked(stone, Key("Rock"), 0), picked(stone, Key("Rock"), 0)}, {2}, 0},
      {"objectsMax 0 the same", "objectTag=Rock\n", {picked(bonus, Key("Rock"), 0)}, {2}, 0},
      {"without objectTag no untagged object matches", "objectsMax=1\n", {picked(stone, 0, 0)}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The ids to record are the two reports. The picks sent below stay out of Ids(), which is
    // compared as a whole.
    TaskWorld world({EventTaskCompleted, EventTaskProgress});
    world.Load(std::string("[Pick]\ntype=pick\n") + c.keys);
    for (const cGameEvent& e : c.events) world.Send(e);
    EXPECT_EQ(world.Ids(), c.expected);
    EXPECT_EQ(world.Get("Pick").objectsCount, c.count);
  }
}

// The first mill gives progress, event 3. The second reaches objectsMax 2 and gives event 2, which
// in turn makes the hidden task Shown appear with event 4, because its appearTask names Mills.
// That chain fixes the order 3, 2, 4.
TEST(LevelTask, WordsOfTheReports) {
  TaskWorld world;
  world.Load("[Mills]\ntype=build\nbuilding=sawMill\nobjectsMax=2\n[Shown]\ntype=fire\nobjectsMax=1\nisHidden=1\n"
             "appearTask=Mills\n");
  for (i32 i = 0; i < 2; ++i) {
    const Map::cObject* mill = world.AddObject("building", "sawMill", i == 0 ? "M1" : "M2");
    // Each mill gets its own position, (40, 50) and then (41, 51), so the reports show which
    // building caused them.
    cGameEvent built = ObjectEvent(EventBuildingBuilt, Key("sawMill"), mill->tag, 0, {40 + i, 50 + i});
    built.objectId = mill->id;
    world.Send(built);
  }
  ASSERT_EQ(world.Ids(), (std::vector<i32>{3, 2, 4}));
  const cGameEvent& progress = world.events.events[0];
  // The building's own id was in the event received, but the report does not pass it on; only the
  // position is taken over.
  EXPECT_EQ(progress.objectId, -1);
  EXPECT_EQ(progress.secondId, -1);
  EXPECT_EQ(progress.x, 40);
  EXPECT_EQ(progress.y, 50);
  EXPECT_EQ(progress.resource, 12);
  EXPECT_EQ(u32(progress.value), Key("Mills"));
  EXPECT_EQ(progress.extra[0], 0);
  const cGameEvent& done = world.events.events[1];
  EXPECT_EQ(done.objectId, -1);
  EXPECT_EQ(done.secondId, -1);
  EXPECT_EQ(done.x, 41);
  EXPECT_EQ(done.y, 51);
  EXPECT_EQ(done.resource, 12);
  EXPECT_EQ(u32(done.value), Key("Mills"));
  // The completion event names the task in value and again in extra[0], with the key of its type
  // word in extra[1]. The progress event has the task in value alone.
  EXPECT_EQ(u32(done.extra[0]), Key("Mills"));
  EXPECT_EQ(u32(done.extra[1]), Key("build"));
  EXPECT_EQ(done.extra[2], 0);
  EXPECT_EQ(done.tag, 0u);
  const cGameEvent& shown = world.events.events[2];
  cGameEvent blank;
  InitGameEvent(blank, EventTaskAppeared);
  // Comparing the whole struct with a freshly initialised event also catches fields that are not
  // listed here.
  EXPECT_EQ(std::memcmp(&shown, &blank, sizeof blank), 0) << "event 4 names no task";
  // partsDone goes up once per completion and not per object: two mills make one part.
  EXPECT_EQ(world.Get("Mills").partsDone, 1);
  EXPECT_TRUE(world.Get("Mills").completedOnce);
  EXPECT_FALSE(world.Get("Shown").isHidden);
}

// Becoming visible is triggered from outside, by the completion of the task in appearTask or by an
// object with the tag in appearTag. Picking and repairing such an object count, while removing it
// as an obstacle does not. An appearTag that is not set must not match an untagged bonus, although
// both keys are 0.
TEST(LevelTask, AppearsOnItsTaskOrTagEachTime) {
  struct Case {
    const char* what;
    const char* keys;
    cGameEvent event;
    bool shown;
  };
  const u32 gem = Key("Gem");
  cGameEvent otherDone = ObjectEvent(EventTaskCompleted, 0, 0, 0);
  // A completion event carries the finished task's key in extra[0], and that is what appearTask is
  // compared with.
  otherDone.extra[0] = i32(Key("Other"));
  cGameEvent elseDone = otherDone;
  elseDone.extra[0] = i32(Key("Else"));
  const Case cases[] = {
      {"its task completed", "appearTask=Other\n", otherDone, true},
      {"another task completed", "appearTask=Other\n", elseDone, false},
      {"its tag picked", "appearTag=Gem\n", ObjectEvent(EventBonusPicked, 0, gem, 0), true},
      {"its tag picked with a resource", "appearTag=Gem\n", ObjectEvent(EventBonusResourcePicked, 0, gem, 0), true},
      {"its tag repaired", "appearTag=Gem\n", ObjectEvent(EventObjectRepaired, 0, gem, 0), true},
      {"its tag removed as an obstacle", "appearTag=Gem\n", ObjectEvent(EventObstacleRemoved, 0, gem, 0), false},
      {"another tag", "appearTag=Gem\n", ObjectEvent(EventBonusPicked, 0, Key("Rock"), 0), false},
      {"no appearTag and an untagged bonus", "appearTask=Other\n", ObjectEvent(EventBonusPicked, 0, 0, 0), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TaskWorld world({EventTaskAppeared});
    world.Load(std::string("[Hidden]\ntype=pick\nobjectTag=X\nisHidden=1\n") + c.keys);
    world.Send(c.event);
    EXPECT_EQ(world.Get("Hidden").isHidden, !c.shown);
    // The task is already visible by now, yet the same event sends event 4 again, so two are
    // expected in the rows that match.
    world.Send(c.event);
    EXPECT_EQ(world.EventsOf(EventTaskAppeared).size(), c.shown ? 2u : 0u) << "event 4 each time";
  }
}

TEST(LevelTask, ReportsWithoutADispatcherOnlyChangeTheTask) {
  TaskWorld world(tasktest::kRecordNothing);
  world.Load("[A]\ntype=pick\nobjectType=stone\nobjectsMax=2\nisHidden=1\n");
  Task::cLevelTask& task = world.Get("A");
  // Kept aside so that the global can be put back before the expectations run, and the world ends
  // with the same dispatcher it began with.
  cEventDispatcher* dispatcher = gEventDispatcher;
  gEventDispatcher = nullptr;
  task.CountObject(Key("stone"), 0, 0, {});
  // The second stone reaches objectsMax 2, so the task completes with no dispatcher to tell.
  task.CountObject(Key("stone"), 0, 0, {});
  task.Appear();
  gEventDispatcher = dispatcher;
  EXPECT_EQ(task.partsDone, 1);
  EXPECT_TRUE(task.done);
  // done and partsDone are set by the counting itself, whereas completedOnce depends on event 2
  // going out. With a dispatcher the same kind of completion does set it, as WordsOfTheReports
  // shows.
  EXPECT_FALSE(task.completedOnce) << "no event 2 was sent";
  EXPECT_FALSE(task.isHidden);
}

}  // namespace
