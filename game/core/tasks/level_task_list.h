#pragma once
// The current level's task list: loaded from the level's task.ini (the file's own sections,
// then those of its included files) in a stable order, subscribed to the events of each kind,
// checked once per model step, and freed with the level.
#include "engine/sys/types.h"
#include "game/core/tasks/level_task.h"
#include "game/core/util/grow_array.h"

namespace Task {

struct cLevelTaskList {
  cLevelTaskList() { tasks.Reserve(10); }
  cLevelTaskList(const cLevelTaskList&) = delete;
  cLevelTaskList& operator=(const cLevelTaskList&) = delete;
  // Deletes the tasks.
  ~cLevelTaskList();

  i32 Count() const { return tasks.Count(); }
  // Task i; null for a bad index.
  cLevelTask* At(i32 i) const { return tasks.At(i); }

  cGrowArray<cLevelTask*> tasks;  // owned
  bool allDone = false;           // EventAllTasksCompleted has been sent
};

// The current level's list; null before the first load and after the level is unloaded.
extern cLevelTaskList* gLevelTaskList;

// A new list in place of the current one, loaded from the file.
void ReloadLevelTasks(const char* path);
// Appends the tasks of the file and of its included files, each section read from the file
// that holds it, then sorts the list stably by order. Nothing for an empty path or without
// the task factory token.
void LoadLevelTasks(cLevelTaskList& list, const char* path);
// The loaded task of the section's kind; null when the file is missing, the section name empty,
// its type missing or outside the nine kinds, or a text of it too long.
cLevelTask* CreateLevelTask(const char* path, const char* section);
// The task to its kind's ids, then to 66, 70, 71, 2 and 13, with the level's dispatcher.
void SubscribeLevelTask(cLevelTask* task);
// Every task of the list, in list order.
void SubscribeLevelTasks(const cLevelTaskList* list);
// Once per model step: updates the undone tasks; on the step none is left undone, in a list of
// at least one task, sends EventAllTasksCompleted once.
void CheckAllTasksCompleted(cLevelTaskList* list, i32 dt);
// The first task whose idKey is the key; null when none.
cLevelTask* FindLevelTask(const cLevelTaskList* list, u32 idKey);
// Unsubscribes and deletes the tasks and the list; the pointer becomes null.
void FreeLevelTasks(cLevelTaskList*& list);

}  // namespace Task
