#pragma once
// The vehicle tasks: each stage of the vehicle's factory reports progress, and the task is done
// when the vehicle leaves. Neither event is checked for its sender.
#include "game/core/tasks/level_task.h"

namespace Task {

class cBuildVehicle : public cLevelTask {
public:
  explicit cBuildVehicle(i32 leftEvent) : leftEvent_(leftEvent) {}
  void OnEvent(const cGameEvent& event) override;
  bool Validate() override { return true; }
  std::span<const i32> KindEvents() const override { return events_; }

private:
  i32 leftEvent_;
  i32 events_[2] = {EventPlantStageDone, leftEvent_};
};

class cBuildBaloon final : public cBuildVehicle {
public:
  cBuildBaloon() : cBuildVehicle(EventBaloonLeft) {}
};

class cBuildSledge final : public cBuildVehicle {
public:
  cBuildSledge() : cBuildVehicle(EventSledgeLeft) {}
};

class cBuildShip final : public cBuildVehicle {
public:
  cBuildShip() : cBuildVehicle(EventShipLeft) {}
};

}  // namespace Task
