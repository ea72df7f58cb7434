#pragma once
// The in-level interface on the software device in a test folder of its own: the resource
// names and a stock, content files written by the test, level tasks made by hand, and helpers
// that find children and read their texts.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/ui_wnd.h"
#include "game/core/economy/resource_store.h"
#include "game/core/tasks/level_task.h"
#include "game/core/tasks/level_task_list.h"
#include "tests/game/ui/widget_fixture.h"

namespace interfacetest {

// The completed colour every test's taskInterface.ini names (the colour is read once a run).
constexpr u32 kCompletedColour = 0xFF287828;
extern const char* const kCompletedColourSection;

class InterfaceTest : public uitest::WidgetSoftTest {
protected:
  void SetUp() override;
  void TearDown() override;

  // A content file below the test folder (read afresh from then on).
  void write(const std::string& relative, const std::string& text) const;
  // "[section]" with a colour text of the block font at (x, y).
  static std::string TextSection(const std::string& section, int x = 0, int y = 0);
  // "[section]" with a solid 10 x 10 sprite at (x, y), stage 0.
  std::string SpriteSection(const std::string& section, int x = 0, int y = 0, int w = 10, int h = 10);

  // A task of the kind, its type word and id set; owned by the fixture's task list.
  template <class T>
  T* AddTask(const char* type, const char* name) {
    auto* task = new T;
    task->type.Append(type);
    task->name.Append(name);
    task->idKey = Key(name);
    tasks_.tasks.Append(task);
    return task;
  }
  static u32 Key(const char* name);
  // The list as the level's while the test runs.
  void UseTaskList() { Task::gLevelTaskList = &tasks_; }

  static std::string Text(const UIWnd* window);
  static UIWnd* Child(UIWnd* window, const char* name);

  cResourceStore store;
  Task::cLevelTaskList tasks_;

private:
  cResourceStore* savedStore_ = nullptr;
  Task::cLevelTaskList* savedList_ = nullptr;
};

}  // namespace interfacetest
