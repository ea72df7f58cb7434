#pragma once
// The build task: objectsMax buildings of one kind built on the level map.
#include "game/core/tasks/level_task.h"

namespace Task {

class cBuildBuilding final : public cLevelTask {
public:
  void OnEvent(const cGameEvent& event) override;
  // The base keys, then "building" (the subType word of the kind to build; a word that names
  // no building kind is noted).
  bool Load(const char* path, const char* section) override;
  void Save(const char* path) override;
  // A building word.
  bool Validate() override;
  std::span<const i32> KindEvents() const override;
  // Only for one of the building kinds.
  bool CanComplete() const override;

  Text building;
};

}  // namespace Task
