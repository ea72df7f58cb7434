/*
 * Builds a small world for task tests out of the globals that tasks read: the current folder, the
 * resource names, the factory, the hooks, the stock and the level map. A test makes a TaskWorld,
 * adds objects, loads a task.ini text, sends events and reads back what the recorder kept. The
 * constructor points the globals at the world's own members and the destructor lets them go, so
 * two worlds must not overlap. Events sent before Load reach none of the tasks it loads.
 */
#include "tests/game/core/tasks/task_fixture.h"

#include <gtest/gtest.h>

#include "engine/sys/ini.h"
#include "game/core/economy/resource_names.h"
#include "game/core/events/level_hooks.h"
#include "game/core/tasks/level_task_factory.h"
#include "game/core/tasks/task_hooks.h"
#include "game/core/util/name_hash.h"

namespace tasktest {

u32 Key(const char* word) { return HashString(word); }

std::vector<std::string> TaskNames(const Task::cLevelTaskList& list) {
  std::vector<std::string> names;
  for (i32 i = 0; i < list.Count(); ++i) names.push_back(list.At(i)->name.Text());
  return names;
}

// The objectId keeps what InitGameEvent gave it. A test whose task looks the object up on the map
// sets it on the result.
cGameEvent ObjectEvent(i32 id, u32 type, u32 tag, u32 subType, Point at) {
  cGameEvent e;
  InitGameEvent(e, id);
  e.type = type;
  e.tag = tag;
  e.subType = subType;
  e.x = at.x;
  e.y = at.y;
  return e;
}

// The recorder is built here, before any Load subscribes tasks, which puts it ahead of them on the
// lists it records.
TaskWorld::TaskWorld(std::vector<i32> recorded) : events(std::move(recorded)) {
  folder_ = std::make_unique<maptest::ScopedFolder>(dir.path());
  CreateResourceNameTable();
  Task::CreateLevelTaskFactory();
  Task::InstallLevelTaskHooks();
  savedStore_ = gResourceStore;
  gResourceStore = &store;
  gLevelMap = &map;
}

// The tasks are freed first, while the dispatcher, store and map still exist. The folder is let go
// before dir, which it points into, is destroyed.
TaskWorld::~TaskWorld() {
  Task::FreeLevelTasks(Task::gLevelTaskList);
  gLevelMap = nullptr;
  map.Clear();
  gResourceStore = savedStore_;
  Task::DeleteLevelTaskFactory();
  Game::LevelHooks().tasks = {};
  Game::LevelHooks().allTasks = {};
  DestroyResourceNameTable();
  folder_.reset();
}

// Loaded ini files are dropped after the write, so the next read of the same path takes the new
// text.
void TaskWorld::Write(const std::string& relative, const std::string& text) const {
  dir.write(relative, text);
  iniFreeAll();
}

Task::cLevelTaskList& TaskWorld::Load(const std::string& taskIni) {
  Write("task.ini", taskIni);
  Task::ReloadLevelTasks("task.ini");
  Task::SubscribeLevelTasks(Task::gLevelTaskList);
  return *Task::gLevelTaskList;
}

// A function that returns a reference cannot use ASSERT_NE, so a missing task is reported and a
// shared dummy is returned to keep the test from dereferencing null.
Task::cLevelTask& TaskWorld::Get(const char* name) const {
  Task::cLevelTask* task = Task::FindLevelTask(Task::gLevelTaskList, Key(name));
  EXPECT_NE(task, nullptr) << name;
  static Task::cLevelTask none;
  return task != nullptr ? *task : none;
}

// Sets both the words and their hashed keys, since events carry only the keys. Ids count up from
// 1.
Map::cObject* TaskWorld::AddObject(const char* type, const char* subType, const char* name, Point at) {
  auto* object = new Map::cObject();
  object->type.Append(type);
  object->subType.Append(subType);
  object->typeKey = Key(type);
  object->subTypeKey = Key(subType);
  object->SetName(name);
  object->id = nextId_++;
  object->SetPosition(at);
  map.AddObject(object);
  return object;
}

void TaskWorld::Send(cGameEvent event) const { SendGameEvent(event); }

void TaskWorld::Check(int steps) const {
  for (int i = 0; i < steps; ++i) Task::CheckAllTasksCompleted(Task::gLevelTaskList, 25);
}

// An id the world was not told to record gives an empty result even if the event was sent.
std::vector<cGameEvent> TaskWorld::EventsOf(i32 id) const {
  std::vector<cGameEvent> found;
  for (const cGameEvent& e : events.events) {
    if (e.id == id) found.push_back(e);
  }
  return found;
}

std::vector<i32> TaskWorld::Ids() const {
  std::vector<i32> ids;
  for (const cGameEvent& e : events.events) ids.push_back(e.id);
  return ids;
}

}  // namespace tasktest
