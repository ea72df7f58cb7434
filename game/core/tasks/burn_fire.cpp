/*
 * Passes each lit fire to CountEvent, which completes the task at objectsMax and reports progress
 * below it.
 */
#include "game/core/tasks/burn_fire.h"

namespace Task {

namespace {
constexpr i32 kEvents[] = {EventFireLit};
}  // namespace

std::span<const i32> cBurnFire::KindEvents() const { return kEvents; }

void cBurnFire::OnEvent(const cGameEvent& event) {
  cLevelTask::OnEvent(event);
  if (event.id == EventFireLit) CountEvent(EventPoint(event));
}

}  // namespace Task
