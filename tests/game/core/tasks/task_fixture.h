#pragma once
// Task tests: a temporary folder made current with its task files, the task factory token, a
// level dispatcher that records the tasks' reports, the stock, and a small level map of plain
// objects found by id, tag and type.
#include <memory>
#include <string>
#include <vector>

#include "game/core/economy/resource_store.h"
#include "game/core/tasks/level_task_list.h"
#include "game/map/core/map.h"
#include "game/map/core/map_object.h"
#include "support/temp_dir.h"
#include "tests/game/map/core/map_fixture.h"

namespace tasktest {

inline const std::vector<i32> kRecordNothing;

class TaskWorld {
public:
  // Recording 2, 3, 4 and 5 unless told otherwise (the recorder comes first in those lists).
  explicit TaskWorld(std::vector<i32> recorded = {EventTaskCompleted, EventTaskProgress, EventTaskAppeared,
                                                  EventAllTasksCompleted});
  ~TaskWorld();
  TaskWorld(const TaskWorld&) = delete;
  TaskWorld& operator=(const TaskWorld&) = delete;

  void Write(const std::string& relative, const std::string& text) const;
  // task.ini written, loaded as the level's list and subscribed.
  Task::cLevelTaskList& Load(const std::string& taskIni);
  // The loaded task of the name; fails the test when missing.
  Task::cLevelTask& Get(const char* name) const;
  // A plain object of the words and name on the level map, at the point.
  Map::cObject* AddObject(const char* type, const char* subType, const char* name, Point at = {});
  // Sends an event through the level's dispatcher.
  void Send(cGameEvent event) const;
  void Check(int steps = 1) const;

  std::vector<cGameEvent> EventsOf(i32 id) const;
  std::vector<i32> Ids() const;
  void Clear() { events.events.clear(); }

  testsupport::TempDir dir;
  maptest::LevelEvents events;
  cResourceStore store;
  cMap map;

private:
  std::unique_ptr<maptest::ScopedFolder> folder_;
  cResourceStore* savedStore_;
  i32 nextId_ = 1;
};

// The names of the list's tasks, in list order.
std::vector<std::string> TaskNames(const Task::cLevelTaskList& list);
// An event of the id with the words of an object.
cGameEvent ObjectEvent(i32 id, u32 type, u32 tag, u32 subType, Point at = {});
u32 Key(const char* word);

}  // namespace tasktest
