/*
 * Counts repairs by tag or type through CountObject and ignores them once done.
 */
#include "game/core/tasks/repair_object.h"

namespace Task {

void cRepairObject::OnEvent(const cGameEvent& event) {
  cLevelTask::OnEvent(event);
  if (event.id != EventObjectRepaired || done) return;
  CountObject(event.type, event.tag, event.subType, EventPoint(event));
}

}  // namespace Task
