#pragma once
// A dry well beside an altar or a totem: a worker fills it with the repair operation, paying its
// repair cost. The filled well no longer blocks the way, reveals its fog area, fades its water in
// and reports EventAltarWellFilled with its parent's tag, which the totems count.
#include "engine/sys/types.h"
#include "game/core/util/float_ramp.h"
#include "game/map/core/subject_object.h"

namespace Map {

class cAltarWell : public cSubjectObject {
public:
  static constexpr const char* kChildScript = "data/bonus/icons.ini";
  static constexpr i32 kSlotWell = 0;
  static constexpr i32 kSlotWater = 1;
  static constexpr i32 kSlotOverlay = 2;
  static constexpr i32 kWaterFadeMs = 1000;

  void UpdateAnimation(i32 dt) override;
  // The well, the water (only when filled, fading in), then the overlay; each slot from its
  // first frame.
  void Draw(const cMapDrawContext* context) override;
  void SaveChildScript(cBinaryStream& stream) override;
  bool NeedsBarnWorker() override { return true; }
  bool CanPayOperation(cResourceVector& gain, cResourceVector& cost) override;
  bool OnOperationDone() override;
  i32 RequestOperation(bool commit) override;

  // The water's alpha as drawn: the ramp's rounded value while it runs, 255 once it has ended.
  i32 WaterAlpha() const;

  u8 isFilled = 0;
  cFloatRamp waterAlpha{cTimerCounter{0, 0, kTimerFinished}};

private:
  void DrawSlot(i32 slot, const cMapDrawContext& context, i32 alpha);
};

}  // namespace Map
