#pragma once
// The pick task: bonuses picked or obstacles removed, by tag or by type; it keeps counting
// after it is done.
#include "game/core/tasks/level_task.h"

namespace Task {

class cRemoveObstacle final : public cLevelTask {
public:
  void OnEvent(const cGameEvent& event) override;
  // The base keys, then "isRemove" (non-zero: the remove wording of its panel).
  bool Load(const char* path, const char* section) override;
  void Save(const char* path) override;

  bool isRemove = false;
};

}  // namespace Task
