#pragma once
// The task panels: one window per level task showing its icon, what is to be done, a red or
// green dot and a parts counter; one kind per task type word, made by CreateTaskPanel for the
// in-level task list or the level-loading screen.
#include "engine/sys/types.h"
#include "engine/ui/ui_wnd.h"
#include "game/core/util/geometry.h"

namespace Task {

class cLevelTask;

class UILevelTask : public UIWnd {
public:
  // The panel's place ("Task"), the dots, and with a task its id and its parts counter.
  virtual void Init(const char* file, const cLevelTask* task);
  // The dots, the hidden flag, the completed colour (once) and the parts counter.
  virtual void Refresh(const cLevelTask* task);
  // Where the kind's main child stands (left as it was when missing), and the panel's size
  // less 20 pixels of width.
  virtual void GetAnchor(Point& point, Point& size) = 0;

  // The panels' own hover: hidden panels draw nothing.
  int Draw() override;

  u32 taskId = 0xFFFFFFFFu;
  bool recoloured = false;

protected:
  // A child of the panel's file placed relative to the panel; null when the section is missing.
  UIWnd* AddChildSection(const char* file, const char* section);
  // The kind's Init runs only for an existing file and a task.
  static bool CanInit(const char* file, const cLevelTask* task);
  // The names of a counted task: the plural and its amount for several objects, else the single.
  void AddNames(const char* file, const cLevelTask& task, const char* plural, const char* amount, const char* single);
  // What is left to do on the amount child: shown above 0, hidden otherwise (never shown again
  // here); only for several objects.
  void ShowRemaining(const cLevelTask& task, const char* amount);
  // The anchor of the named child.
  void AnchorAt(const char* child, Point& point, Point& size);
};

// The panel of the task's type word (any letter case), loaded from "data/menu/loadingTasks.ini"
// (forLoading) or "data/interface/task.ini" and named after that word; null for a word of no
// kind or a null task.
UILevelTask* CreateTaskPanel(const cLevelTask* task, bool forLoading);

// The colour of a done task's texts, read once from data/interface/taskInterface.ini.
u32 TaskCompletedColor();

}  // namespace Task
