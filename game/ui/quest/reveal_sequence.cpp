/*
 * Unhides a list of windows at a steady pace; with four windows, Step returns true when the fifth
 * period ends, not with the last window.
 */
#include "game/ui/quest/reveal_sequence.h"

#include "engine/ui/ui_wnd.h"

namespace QuestGui {

bool cRevealSequence::Step(i32 dt) {
  if (!timer.Update(dt)) return false;
  if (next >= i32(windows.size())) return true;
  windows[size_t(next)]->SetHidden(false);
  ++next;
  timer.Rewind();
  return false;
}

void cRevealSequence::ShowAll() {
  for (UIWnd* w : windows) w->SetHidden(false);
}

void cRevealSequence::Start(i32 period) {
  timer.period = period;
  timer.Rewind();
}

}  // namespace QuestGui
