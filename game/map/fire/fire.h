#pragma once
// A fire place that workers light and feed: each lighting pays the current stage's cost and
// sets the fire burning at its largest; it burns down one stage per period and goes out, the
// fog covering its area again. A just fire stays lit for good once lit and reports it; a
// warming fire, lit for a frozen worker, reports when it has burnt out and leaves the map.
#include "engine/sys/types.h"
#include "game/core/economy/resource_vector.h"
#include "game/core/util/fixed_array.h"
#include "game/core/util/timer_counter.h"
#include "game/map/core/subject_object.h"

namespace Map {

class cFire : public cSubjectObject {
public:
  static constexpr const char* kChildScript = "data/obstacles/icons.ini";
  static constexpr i32 kStageCount = 4;
  static constexpr i32 kStageOut = 0;
  static constexpr i32 kStageLargest = 3;
  // Slots 0-3 show the stages; slot 4 is the dying played when the fire goes out.
  static constexpr i32 kSlotDying = 4;

  bool LoadBinary(cBinaryStream& stream) override;
  bool LoadIni(const char* file, const char* section) override;
  // Once the dying has played out, the cold fire place.
  void UpdateAnimation(i32 dt) override;
  bool Update(i32 dt) override;
  void Draw(const cMapDrawContext* context) override;
  // The parent by its tag, then out without the dying.
  void PostLoadInit() override;
  void SaveBinary(cBinaryStream& stream) override;
  void SaveIni(const char* file) override;
  void SaveChildScript(cBinaryStream& stream) override;
  // The size of the largest stage's picture, whatever slot shows.
  void GetFrameSize(cFrameSize& out) override;
  bool CanPayOperation(cResourceVector& gain, cResourceVector& cost) override;
  bool CanOperate() override { return stage < kStageLargest; }
  // Lit or fed: the fog area revealed, the largest stage; a just fire stays so and reports it.
  bool OnOperationDone() override;
  i32 RequestOperation(bool commit) override;

  // The stage's slot (the dying when going out animated), its cost as the collect cost, the burn
  // timer restarted while burning; going out sets the fog area again and covers it.
  void SetStage(i32 stage, bool animate);
  // Lit by a frozen worker's warmer: warming, inactive, burning at its largest.
  void LightForWarming();
  // The time in each burning stage; not started here.
  void SetPeriod(i32 ms);
  i32 Period() const { return burnTimer.period; }

  cFixedArray<cResourceVector, kStageCount> stageCosts;
  i32 stage = kStageOut;
  cTimerCounter burnTimer{0, 0, kTimerFinished};
  u8 isWarmingFire = 0;
  u8 isJustFire = 0;
};

}  // namespace Map
