/*
 * Optionally logs the event's id, then hands the event to the child observers in the order they
 * were added, skipping null ones; children that keep this behaviour pass it further down the tree.
 */
#include "game/core/events/observer.h"

#include "game/core/debug/debug_switches.h"
#include "game/core/debug/game_log.h"

namespace Game {

void cObserver::OnEvent(const cGameEvent& event) {
  if (DebugSwitchOn(DebugSwitch::Game_Log_On_Playback)) GameLogPrintf("[OnEvent] %d", event.id);
  for (i32 i = 0; i < children_.Count(); ++i) {
    cObserver* child = children_.At(i);
    if (child != nullptr) child->OnEvent(event);
  }
}

}  // namespace Game
