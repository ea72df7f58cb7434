/*
 * Builds and owns the level's tasks and drives them until the level ends. ReloadLevelTasks frees
 * the old list and fills a new one but subscribes nothing; SubscribeLevelTasks is a separate step
 * that needs a dispatcher. Events then change the tasks, while CheckAllTasksCompleted updates the
 * open ones and announces the end. FreeLevelTasks has to run while the dispatcher still exists, or
 * it cannot unsubscribe the tasks it deletes.
 */
#include "game/core/tasks/level_task_list.h"

#include <algorithm>
#include <memory>

#include "engine/sys/file.h"
#include "engine/sys/ini.h"
#include "engine/sys/str.h"
#include "game/core/debug/file_notes.h"
#include "game/core/events/event_dispatcher.h"
#include "game/core/tasks/level_task_factory.h"
#include "game/core/tasks/task_kinds.h"
#include "game/core/util/ini_section_list.h"

namespace Task {

cLevelTaskList* gLevelTaskList = nullptr;

namespace {

constexpr i32 kCommonEvents[] = {EventBonusResourcePicked, EventObstacleRemoved, EventBonusPicked, EventTaskCompleted,
                                 EventObjectRepaired};

// The section of the included files' names, not a task.
constexpr const char* kIncludeSection = "Include";

// A level whose list holds no task, or a task that can never be done, cannot be won.
void NoteUnwinnable(const cLevelTaskList& list, const char* path) {
  if (!fileExists(path)) {
    LogFileNoteOnce(path, "", "", "no such file; the level has no tasks and cannot be won");
    return;
  }
  if (list.Count() == 0) {
    LogFileNoteOnce(path, "", "", "holds no task; the level cannot be won");
    return;
  }
  i32 never = 0;
  // One such task is enough to block the level, because CheckAllTasksCompleted sends nothing while
  // a task is undone.
  for (i32 i = 0; i < list.Count(); ++i) never += list.At(i)->CanComplete() ? 0 : 1;
  if (never > 0)
    LogFileNoteOnce(path, "", "", "%d of the level's %d tasks can never be done; the level cannot be won", never,
                    list.Count());
}

}  // namespace

cLevelTaskList::~cLevelTaskList() {
  for (cLevelTask* task : tasks) delete task;
}

void ReloadLevelTasks(const char* path) {
  FreeLevelTasks(gLevelTaskList);
  // LoadLevelTasks may return early, which leaves an empty list here and not a null pointer.
  gLevelTaskList = new cLevelTaskList();
  LoadLevelTasks(*gLevelTaskList, path);
}

cLevelTask* CreateLevelTask(const char* path, const char* section) {
  if (path == nullptr || path[0] == '\0' || section == nullptr || section[0] == '\0' || !fileExists(path)) return nullptr;
  char word[cLevelTask::kTextSize];
  strCopyN(word, iniGetString(path, section, "type", ""), sizeof word);
  // Owned here until release, so a task whose Load fails is deleted on return.
  std::unique_ptr<cLevelTask> task(NewLevelTaskOfKind(word));
  if (!task) {
    if (word[0] != '\0') {
      LogFileNoteOnce(path, section, "type", "\"%.40s\" is no task type; the section makes no task", word);
    } else if (!strEqualNoCase(section, kIncludeSection)) {
      LogFileNoteOnce(path, section, "type", "missing; the section makes no task");
    }
    return nullptr;
  }
  if (!task->Load(path, section)) return nullptr;
  return task.release();
}

void LoadLevelTasks(cLevelTaskList& list, const char* path) {
  if (path == nullptr || path[0] == '\0' || gLevelTaskFactory == nullptr) return;
  auto sections = std::make_unique<cIniSectionList>();
  sections->Load(path);
  for (i32 i = 0; i < sections->Count(); ++i) {
    if (cLevelTask* task = CreateLevelTask(sections->SourceFile(i), sections->Name(i))) list.tasks.Append(task);
  }
  NoteUnwinnable(list, path);
  cLevelTask** first = list.tasks.Data();
  if (first == nullptr) return;
  // Tasks of equal order keep their section order: sections A, B, C with orders 2, 1, 1 end up as
  // B, C, A.
  std::stable_sort(first, first + list.tasks.Count(),
                   [](const cLevelTask* a, const cLevelTask* b) { return a->order < b->order; });
}

// Nothing here checks for an earlier subscription, so call it once per task.
void SubscribeLevelTask(cLevelTask* task) {
  if (task == nullptr || gEventDispatcher == nullptr) return;
  for (i32 id : task->KindEvents()) gEventDispatcher->Subscribe(id, task);
  for (i32 id : kCommonEvents) gEventDispatcher->Subscribe(id, task);
}

void SubscribeLevelTasks(const cLevelTaskList* list) {
  if (list == nullptr) return;
  for (i32 i = 0; i < list->Count(); ++i) SubscribeLevelTask(list->At(i));
}

void CheckAllTasksCompleted(cLevelTaskList* list, i32 dt) {
  if (list == nullptr || list->allDone) return;
  bool undone = false;
  for (i32 i = 0; i < list->Count(); ++i) {
    cLevelTask* task = list->At(i);
    if (task == nullptr || task->done) continue;
    task->Update(dt);
    // Reads done again after Update, so a task that finishes during its own update does not delay
    // the end by a step.
    undone = undone || !task->done;
  }
  if (list->Count() == 0 || undone) return;
  // Set before sending, so a nested call during the event returns at once. It is not cleared here
  // when a collect task later falls back.
  list->allDone = true;
  cGameEvent event;
  InitGameEvent(event, EventAllTasksCompleted);
  SendGameEvent(event);
}

cLevelTask* FindLevelTask(const cLevelTaskList* list, u32 idKey) {
  if (list == nullptr) return nullptr;
  for (i32 i = 0; i < list->Count(); ++i) {
    cLevelTask* task = list->At(i);
    if (task != nullptr && task->idKey == idKey) return task;
  }
  return nullptr;
}

void FreeLevelTasks(cLevelTaskList*& list) {
  if (list == nullptr) return;
  if (gEventDispatcher != nullptr) {
    // Has to come before the delete, or the dispatcher would be left with pointers to destroyed
    // tasks.
    for (cLevelTask* task : list->tasks) gEventDispatcher->Unsubscribe(task);
  }
  delete list;
  list = nullptr;
}

}  // namespace Task
