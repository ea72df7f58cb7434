// What a level's task file cannot give is noted in gerr.log, each once with its file, section
// and key: a missing, empty or garbage file, a section of no task type, a task naming a building
// kind or resource that does not exist, and a level whose tasks can never all be done.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/sys/log.h"
#include "game/core/debug/file_notes.h"
#include "game/core/economy/resource_names.h"
#include "game/core/tasks/level_task_factory.h"
#include "game/core/tasks/level_task_list.h"
#include "support/temp_dir.h"

namespace {

// In a child in the folder (its gerr.log there): task.ini loaded twice as the level's list, the
// names of the tasks it holds then written to tasks.txt.
int LoadTasksIn(void* folder) {
  if (chdir(static_cast<const char*>(folder)) != 0) return 2;
  logOpen();
  CreateResourceNameTable();
  Task::CreateLevelTaskFactory();
  Task::ReloadLevelTasks("task.ini");
  Task::ReloadLevelTasks("task.ini");
  std::ofstream out("tasks.txt");
  for (i32 i = 0; i < Task::gLevelTaskList->Count(); ++i) out << Task::gLevelTaskList->At(i)->name.Text() << "\n";
  return out ? 0 : 3;
}

int CountLines(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(TaskFileNotes, EachFaultIsNotedOnceAndTheSoundTasksStillLoad) {
  struct Case {
    const char* name;
    const char* taskIni;  // null: no file
    const char* moreIni;  // the included file, null for none
    const char* tasks;    // the names loaded, one a line
    std::vector<std::string> notes;
  };
  const std::string noTask = "task.ini: holds no task; the level cannot be won";
  const Case cases[] = {
      {"missing", nullptr, nullptr, "", {"task.ini: no such file; the level has no tasks and cannot be won"}},
      {"empty", "", nullptr, "", {noTask}},
      {"garbage", "\x89PNG\r\n\x1a\n\x01\xff=\x02]\x7f", nullptr, "", {noTask}},
      {"unknown type", "[Build]\ntype=bulid\nbuilding=sawMill\n", nullptr, "",
       {"task.ini [Build] type: \"bulid\" is no task type; the section makes no task", noTask}},
      {"no type", "[Build]\nbuilding=sawMill\n", nullptr, "", {"task.ini [Build] type: missing; the section makes no task", noTask}},
      {"unknown building", "[Build]\ntype=build\nbuilding=sawmill\n[Fire]\ntype=fire\n", nullptr, "Build\nFire\n",
       {"task.ini [Build] building: \"sawmill\" is no building kind; the task can never be done",
        "task.ini: 1 of the level's 2 tasks can never be done; the level cannot be won"}},
      {"unknown resource", "[Collect]\ntype=collectResource\nresource=Gold\nresourceValue=5\n", nullptr, "Collect\n",
       {"task.ini [Collect] resource: \"Gold\" is no resource; the task can never be done",
        "task.ini: 1 of the level's 1 tasks can never be done; the level cannot be won"}},
      {"included fault", "[Include]\n0=more.ini\n[Build]\ntype=build\nbuilding=quarry\n", "[Odd]\ntype=odd\n", "Build\n",
       {"more.ini [Odd] type: \"odd\" is no task type; the section makes no task"}},
      {"sound", "[Include]\n0=more.ini\n[Build]\ntype=build\nbuilding=waterTower\n",
       "[Collect]\ntype=collectResource\nresource=wood\nresourceValue=6\n", "Build\nCollect\n", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempDir folder;
    if (c.taskIni != nullptr) folder.write("task.ini", c.taskIni);
    if (c.moreIni != nullptr) folder.write("more.ini", c.moreIni);
    const int status = testsupport::runInChild(LoadTasksIn, const_cast<char*>(folder.path().c_str()));
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(testsupport::readFile(folder.file("tasks.txt")), c.tasks);
    const std::string log = testsupport::readFile(folder.file("gerr.log"));
    for (const std::string& note : c.notes) EXPECT_EQ(CountLines(log, note), 1) << note << "\n" << log;
    // The header's two lines and one line per note.
    EXPECT_EQ(CountLines(log, "\n"), 2 + int(c.notes.size())) << log;
  }
}

// A file of endless faults writes kMaxFileNotes notes and one line that says the rest are left out.
TEST(TaskFileNotes, NotesStopAtTheirBound) {
  testsupport::TempDir folder;
  std::string text;
  for (int i = 0; i < kMaxFileNotes + 20; ++i) text += "[T" + std::to_string(i) + "]\ntype=odd\n";
  folder.write("task.ini", text);
  const int status = testsupport::runInChild(LoadTasksIn, const_cast<char*>(folder.path().c_str()));
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  const std::string log = testsupport::readFile(folder.file("gerr.log"));
  EXPECT_EQ(CountLines(log, "is no task type"), kMaxFileNotes);
  EXPECT_EQ(CountLines(log, "notes about content files written; further ones are left out"), 1);
  EXPECT_EQ(CountLines(log, "\n"), 2 + kMaxFileNotes + 1);
}

}  // namespace
