#pragma once
// The repair task: one repaired object by its tag, or objectsMax repaired objects by type.
#include "game/core/tasks/level_task.h"

namespace Task {

class cRepairObject final : public cLevelTask {
public:
  void OnEvent(const cGameEvent& event) override;
};

}  // namespace Task
