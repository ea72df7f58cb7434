#pragma once
// The task list at the right edge of the screen: one task panel per level task, arranged by a
// table, on background pads of "rows" panels each with a head piece at their left end. Built when
// a level starts, refreshed every update, cleared when the level is left.
#include "engine/ui/ui_wnd.h"
#include "game/core/events/observer.h"
#include "game/core/util/geometry.h"
#include "game/core/util/small_vector.h"

namespace Task {
class UILevelTask;
}

namespace Interface {

class UITaskInterface : public UIWnd, public Game::cObserver {
public:
  static constexpr const char* kFile = "data/interface/taskInterface.ini";
  static constexpr i32 kScreenWidth = 1024;

  // Only "rows" of section "Table" (below 1 it is 1, logged).
  void LoadFromIni(const char* file, const char* section) override;
  int OnMouseMove(u32 buttons, u32 position) override;
  // Each panel from its task, the table re-arranged, then the children.
  int Update(int dt) override;
  // EventTaskAppeared: a hidden pad for each pad the shown tasks now need more.
  void OnEvent(const cGameEvent& event) override;

  // The panels, pads, head and table of the level's tasks; nothing without the task list or the
  // game interface.
  void BuildTaskList();
  // Every child goes.
  void Clear();
  // The point of the task's dot and its panel's anchor; false (the outputs untouched) when no
  // panel shows the task.
  bool GetTaskDotPoint(u32 taskId, Point& dot, Point& anchor, Point& anchorSize);

  // Pads needed for a number of panels.
  i32 PadsFor(i32 panels) const;
  static i32 ShownTaskCount();

  cSmallVector<Task::UILevelTask*, 10> taskPanels;
  i32 shownPadCount = 0;
  i32 rows = 1;

private:
  // The pads (the first `shown` of them shown), the head and this panel's place and width.
  void AddPads(i32 total, i32 shown);
};

}  // namespace Interface
