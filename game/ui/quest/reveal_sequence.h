#pragma once
// Windows shown one after another, one per timer period.
#include <vector>

#include "game/core/util/timer_counter.h"

class UIWnd;

namespace QuestGui {

struct cRevealSequence {
  cRevealSequence() { timer.Set(kTimerFinished, true); }

  // On the step on which the period ends: true once every window is shown; else the next one
  // shows and the timer restarts.
  bool Step(i32 dt);
  // Every window shown; the index and the timer stay.
  void ShowAll();
  // The period set and the timer restarted.
  void Start(i32 period);

  cTimerCounter timer;
  std::vector<UIWnd*> windows;  // children of the content, not owned
  i32 next = 0;
};

}  // namespace QuestGui
