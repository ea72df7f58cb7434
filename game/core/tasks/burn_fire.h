#pragma once
// The fire task: objectsMax fires lit, whichever they are.
#include "game/core/tasks/level_task.h"

namespace Task {

class cBurnFire final : public cLevelTask {
public:
  void OnEvent(const cGameEvent& event) override;
  // objectsMax above 0.
  bool Validate() override { return objectsMax > 0; }
  std::span<const i32> KindEvents() const override;
};

}  // namespace Task
