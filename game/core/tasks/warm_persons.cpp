/*
 * Advances the task on worker-warmed events, counting each at the point taken from the event.
 */
#include "game/core/tasks/warm_persons.h"

namespace Task {

namespace {
constexpr i32 kEvents[] = {EventWorkerWarmed};
}  // namespace

std::span<const i32> cWarmPersons::KindEvents() const { return kEvents; }

void cWarmPersons::OnEvent(const cGameEvent& event) {
  // The base class sees the event first, whatever its id.
  cLevelTask::OnEvent(event);
  if (event.id == EventWorkerWarmed) CountEvent(EventPoint(event));
}

}  // namespace Task
