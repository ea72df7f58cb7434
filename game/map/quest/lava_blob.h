#pragma once
// A pool of lava that blocks the way until a worker puts it out: 300 ms before the work ends it
// starts its quenching animation and fades out under it, and it removes itself when that
// animation has played. The work is a fire fight that takes the repair operation's time and cost.
#include "engine/sys/types.h"
#include "game/core/util/timer_counter.h"
#include "game/map/core/subject_object.h"

namespace Map {

class cLavaBlob : public cSubjectObject {
public:
  static constexpr const char* kChildScript = "data/obstacles/icons.ini";
  static constexpr const char* kWorkHint = "#OBJECT_HINT_EXTINQUISHING_FIRE";
  static constexpr i32 kSlotLava = 0;
  static constexpr i32 kSlotQuench = 1;
  static constexpr i32 kQuenchLeadMs = 300;
  // The operation whose time and cost the fire fight takes.
  static constexpr i32 kCostRow = OperationRepair;

  // The quenching slot waits stopped.
  void PostLoadInit() override;
  void UpdateAnimation(i32 dt) override;
  bool Update(i32 dt) override;
  // While the quench plays: the blob fading under it, then the quench at full strength.
  void Draw(const cMapDrawContext* context) override;
  void SaveIni(const char* file) override;
  void SaveChildScript(cBinaryStream& stream) override;
  bool CanPayOperation(cResourceVector& gain, cResourceVector& cost) override;
  const char* GetOperationHint() override;
  // The work starts; the quench timer runs until 300 ms before its end; EventFireFightStarted.
  bool OnWorkerArrived(i32 workerId) override;
  // EventFireSourceOut; the way and the fog area open; inactive.
  bool OnOperationDone() override;
  i32 RequestOperation(bool commit) override;

  // The blob's alpha while the quench plays: 255 down to 0 over the quench's period.
  i32 FadeAlpha();

  bool burning = true;
  cTimerCounter quenchTimer{0, 0, kTimerFinished};
  cTimerCounter vanishTimer{0, 0, kTimerFinished};
};

}  // namespace Map
