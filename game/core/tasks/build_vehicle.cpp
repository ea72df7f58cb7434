/*
 * Turns plant stages into progress and the kind's own leaving event into completion, without
 * counting objects.
 */
#include "game/core/tasks/build_vehicle.h"

namespace Task {

void cBuildVehicle::OnEvent(const cGameEvent& event) {
  cLevelTask::OnEvent(event);
  if (event.id == EventPlantStageDone) {
    ReportProgress(EventPoint(event));
  } else if (event.id == leftEvent_) {
    Complete(EventPoint(event));
  }
}

}  // namespace Task
