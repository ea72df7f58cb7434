#pragma once
// The row of worker heads over the barn, one per idle worker inside it, bobbing gently and
// ending at the marker's position.
#include "game/core/util/float_ramp.h"
#include "game/map/core/map_object.h"

namespace Icon {

class cBarnWorkers : public Map::cObject {
public:
  static constexpr i32 kBobMs = 2000;
  static constexpr f32 kBobAmplitude = 2.0f;

  // Shown, neither operable nor pickable.
  cBarnWorkers();

  // A copy with the bob reset and no heads.
  Map::cObject* Clone() const override;
  void UpdateAnimation(i32 dt) override;
  // The count follows the idle workers in the barn (0 without the workers controller).
  bool Update(i32 dt) override;
  void Draw(const cMapDrawContext* context) override;
  void PostLoadInit() override;

  // Idle workers inside the barn; 0 without the workers controller.
  static i32 CountBarnWorkers();

  cFloatRamp bob{{0, 0, kTimerFinished}};
  f32 bobAmplitude = 0.0f;
  i32 count = 0;

protected:
  cBarnWorkers(const cBarnWorkers& other) : Map::cObject(other) {}
};

}  // namespace Icon
