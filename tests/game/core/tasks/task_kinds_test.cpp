// The nine kinds: what each counts, when it reports progress and when it is done.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/core/tasks/collect_resource.h"
#include "tests/game/core/tasks/task_fixture.h"

namespace {

using tasktest::Key;
using tasktest::ObjectEvent;
using tasktest::TaskWorld;

// An event with a position but zero type, tag and subType, for the kinds that count without
// looking at an object.
cGameEvent At(i32 id, Point at) { return ObjectEvent(id, 0, 0, 0, at); }

// Plays each case in a world of its own and compares the whole sequence of reports, so a missing,
// extra or misplaced one fails.
TEST(TaskKinds, EachKindCountsItsEvents) {
  struct Case {
    const char* what;
    const char* section;  // the task "T"
    // Sends the events; may add map objects first.
    std::function<void(TaskWorld&)> play;
    std::vector<i32> expected;  // ids of 2 and 3 sent
    bool done;
  };
  // The object goes on the map before the event is sent, because the build task looks at the
  // object behind objectId as well as at the kind named in the event.
  const auto built = [](TaskWorld& w, const char* subType) {
    const Map::cObject* object = w.AddObject("building", subType, "");
    cGameEvent e = ObjectEvent(EventBuildingBuilt, object->subTypeKey, 0, 0, {5, 6});
    e.objectId = object->id;
    w.Send(e);
  };
  // Captures the events by value: the returned function is called later, in the loop, when the
  // argument is long gone.
  const auto send = [](std::vector<cGameEvent> events) {
    return [events](TaskWorld& w) {
      for (const cGameEvent& e : events) w.Send(e);
    };
  };
  // In expected, 3 is progress and 2 is completion. The event that completes a task reports 2 and
  // no 3, so two warmed workers with objectsMax=2 give 3, 2. The ship gives 3 for each of its two
  // stages, ignores the sledge and the baloon leaving, then gives 2. A pick task goes on counting
  // once done, so its third pick adds a 3 after the 2.
  const Case cases[] = {
      {"build: only its kind counts, done at objectsMax", "type=build\nbuilding=sawMill\nobjectsMax=2\n",
       [&](TaskWorld& w) {
         // The first mill is 1 of 2 and reports 3, the tower is ignored, the second mill reports
         // 2, and the third reports nothing as the task is done.
         built(w, "sawMill");
         built(w, "waterTower");
         built(w, "sawMill");
         built(w, "sawMill");
       },
       {3, 2}, true},
      {"build: an object that is no building", "type=build\nbuilding=sawMill\nobjectsMax=1\n",
       [](TaskWorld& w) {
         // The event names the right kind, but the object found by its id is a bonus, so nothing
         // is counted.
         const Map::cObject* object = w.AddObject("bonus", "sawMill", "");
         cGameEvent e = ObjectEvent(EventBuildingBuilt, object->subTypeKey, 0, 0);
         e.objectId = object->id;
         w.Send(e);
       },
       {}, false},
      {"build: an object not on the map", "type=build\nbuilding=sawMill\nobjectsMax=1\n",
       send({ObjectEvent(EventBuildingBuilt, Key("sawMill"), 0, 0)}), {}, false},
      {"fire: objectsMax 0 completes on the first fire", "type=fire\n", send({At(EventFireLit, {1, 2})}), {2}, true},
      {"fire: counts every fire, then done", "type=fire\nobjectsMax=2\n",
       send({At(EventFireLit, {}), At(EventFireLit, {}), At(EventFireLit, {})}), {3, 2}, true},
      {"warm: objectsMax workers warmed", "type=warmPersons\nobjectsMax=2\n",
       send({At(EventWorkerWarmed, {}), At(EventWorkerWarmed, {})}), {3, 2}, true},
      {"ship: one progress per stage, done on leaving", "type=ship\n",
       send({At(EventPlantStageDone, {}), At(EventPlantStageDone, {}), At(EventSledgeLeft, {}), At(EventBaloonLeft, {}),
             At(EventShipLeft, {})}),
       {3, 3, 2}, true},
      {"baloon: done on its own leaving", "type=baloon\n",
       send({At(EventShipLeft, {}), At(EventPlantStageDone, {}), At(EventBaloonLeft, {})}), {3, 2}, true},
      {"sledge: done on its own leaving", "type=sledge\n", send({At(EventSledgeLeft, {})}), {2}, true},
      {"repair: by type, no more counting once done", "type=repair\nobjectType=building\nobjectsMax=2\n",
       send({ObjectEvent(EventObjectRepaired, Key("building"), 0, 0), ObjectEvent(EventObjectRepaired, Key("brokenPath"), 0, 0),
             ObjectEvent(EventObjectRepaired, Key("building"), 0, 0), ObjectEvent(EventObjectRepaired, Key("building"), 0, 0)}),
       {3, 2}, true},
      {"repair: by tag", "type=repair\nobjectTag=Mill\n",
       send({ObjectEvent(EventObjectRepaired, Key("building"), Key("Mill"), 0)}), {2}, true},
      {"pick: keeps counting after it is done", "type=pick\nobjectType=stone\nobjectsMax=2\n",
       send({ObjectEvent(EventBonusPicked, Key("stone"), 0, 0), ObjectEvent(EventBonusResourcePicked, Key("stone"), 0, 0),
             ObjectEvent(EventObstacleRemoved, Key("stone"), 0, 0)}),
       {3, 2, 3}, true},
      {"pick: a repaired object is no pick", "type=pick\nobjectType=stone\nobjectsMax=2\n",
       send({ObjectEvent(EventObjectRepaired, Key("stone"), 0, 0)}), {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Only completion and progress are recorded, so a task appearing or the whole list being done
    // cannot add ids to the comparison.
    TaskWorld world({EventTaskCompleted, EventTaskProgress});
    world.Load(std::string("[T]\n") + c.section);
    c.play(world);
    EXPECT_EQ(world.Ids(), c.expected);
    EXPECT_EQ(world.Get("T").done, c.done);
  }
}

TEST(TaskKinds, ReportsCarryTheEventsPosition) {
  TaskWorld world({EventTaskCompleted, EventTaskProgress});
  world.Load("[T]\ntype=warmPersons\nobjectsMax=2\n");
  world.Send(At(EventWorkerWarmed, {7, 8}));
  world.Send(At(EventWorkerWarmed, {9, 10}));
  // Stops the test here if a report is missing, as the lines below index both events. The first is
  // the progress report and the second the completion, each at the place of the event that caused
  // it.
  ASSERT_EQ(world.events.events.size(), 2u);
  EXPECT_EQ((Point{world.events.events[0].x, world.events.events[0].y}), (Point{7, 8}));
  EXPECT_EQ((Point{world.events.events[1].x, world.events.events[1].y}), (Point{9, 10}));
}

TEST(TaskKinds, CollectCompletesAtTheBarnFallsBackSilentlyAndCompletesAgain) {
  TaskWorld world({EventTaskCompleted, EventTaskProgress, EventTaskAppeared});
  // The mill stands on the map as well, so a report placed at just any building would show (10,
  // 10) instead of the barn's position.
  world.AddObject("building", "sawMill", "Mill", {10, 10});
  // Writes the float position directly, since AddObject takes whole numbers. The report must round
  // it: 120.6 to 121 and 80.2 to 80.
  world.AddObject("building", "barn", "Barn")->position = {120.6f, 80.2f};
  world.Load("[Wood]\ntype=collectResource\nresource=Wood\nresourceValue=50\n");
  // The cast to a reference throws if the factory made another kind of task, which fails the test.
  auto& task = dynamic_cast<Task::cCollectResource&>(world.Get("Wood"));
  // 49 of 50 leaves 1 missing. This kind sends no progress report on the way, so the record stays
  // empty.
  world.store.Add(ResourceWood, 49, true, {});
  EXPECT_EQ(task.GetMissingAmount(), 1);
  EXPECT_TRUE(world.Ids().empty());
  world.store.Add(ResourceWood, 1, true, {});
  ASSERT_EQ(world.Ids(), (std::vector<i32>{2}));
  EXPECT_EQ((Point{world.events.events[0].x, world.events.events[0].y}), (Point{121, 80})) << "the barn's position";
  EXPECT_EQ(task.GetMissingAmount(), 0);
  // The stock drops from 50 to 40 and done is cleared without an event. Adding 9 gives 49, still
  // short, and 1 more reaches 50 and completes the task again. completedOnce stays set through it
  // all.
  world.store.Spend(ResourceWood, 10);
  EXPECT_FALSE(task.done);
  EXPECT_EQ(world.Ids(), (std::vector<i32>{2})) << "the fall-back is silent";
  world.store.Add(ResourceWood, 9, true, {});
  EXPECT_FALSE(task.done);
  world.store.Add(ResourceWood, 1, true, {});
  EXPECT_EQ(world.Ids(), (std::vector<i32>{2, 2})) << "done again: event 2 again";
  EXPECT_TRUE(task.completedOnce);
}

TEST(TaskKinds, CollectWithoutABarnOrAStoreOrAResource) {
  TaskWorld world({EventTaskCompleted});
  world.Load("[Wood]\ntype=collectResource\nresource=Wood\nresourceValue=1\n"
             "[None]\ntype=collectResource\nresource=Nothing\nresourceValue=0\n");
  // One unit completes both tasks: Wood has 1 of 1, and the unknown resource has a stock of 0
  // against a resourceValue of 0. With no barn on the map the report is placed at (0, 0).
  world.store.Add(ResourceWood, 1, true, {});
  ASSERT_EQ(world.events.events.size(), 2u) << "resource 12 reads the store's out-of-range stock, 0";
  EXPECT_EQ((Point{world.events.events[0].x, world.events.events[0].y}), (Point{0, 0}));
  auto& task = dynamic_cast<Task::cCollectResource&>(world.Get("Wood"));
  // With no store the missing amount is 0, not 1, so a missing amount of 0 does not by itself mean
  // the task is done.
  gResourceStore = nullptr;
  EXPECT_EQ(task.GetMissingAmount(), 0);
  world.Send(ObjectEvent(EventResourcesChanged, 0, 0, 0));
  EXPECT_FALSE(task.done) << "without a store the task falls back";
  // A second event checks that the task stays undone and does not flip back while the store is
  // absent.
  world.Send(ObjectEvent(EventResourcesChanged, 0, 0, 0));
  EXPECT_FALSE(task.done);
  // Puts the world's store back before its destructor frees the tasks.
  gResourceStore = &world.store;
}

}  // namespace
