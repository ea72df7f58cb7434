#pragma once
// One separate fire source of a burning building: put out by a worker, it reports its end with
// its building's id, plays its dying animation once and removes itself.
#include "engine/sys/types.h"
#include "game/core/util/timer_counter.h"
#include "game/map/core/subject_object.h"

namespace Map {

class cBuildingFire : public cSubjectObject {
public:
  static constexpr const char* kChildScript = "data/obstacles/icons.ini";
  static constexpr i32 kSlotBurning = 0;
  static constexpr i32 kSlotDying = 1;
  static constexpr i32 kStartSpread = 5;

  bool LoadBinary(cBinaryStream& stream) override;
  bool LoadIni(const char* file, const char* section) override;
  void SaveBinary(cBinaryStream& stream) override;
  void SaveIni(const char* file) override;
  void SaveChildScript(cBinaryStream& stream) override;
  // The parent by its tag, then the burning animation started at a random few milliseconds.
  void PostLoadInit() override;
  void Draw(const cMapDrawContext* context) override;
  bool Update(i32 dt) override;
  // Only an idle worker standing in the barn may be sent.
  bool NeedsBarnWorker() override { return true; }
  bool CanPayOperation(cResourceVector& gain, cResourceVector& cost) override;
  // Every arrival starts a fire fight (EventFireFightStarted).
  bool OnWorkerArrived(i32 workerId) override;
  bool OnOperationDone() override;
  i32 RequestOperation(bool commit) override;

  f32 scaleX = 1.0f;
  f32 scaleY = 1.0f;
  cTimerCounter dyingTimer{0, 0, kTimerFinished};

private:
  // Both scales 0 read as 1 x 1.
  void DefaultScales();
};

}  // namespace Map
