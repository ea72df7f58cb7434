#pragma once
// Up to ten birds that cross the screen now and then, each on its own wave, speed, size and
// picture (the object's animation slots 0 and 1), after a random pause.
#include "engine/sys/types.h"
#include "game/core/anim/animation.h"
#include "game/core/util/float_ramp.h"
#include "game/core/util/timer_counter.h"
#include "game/map/core/map_object.h"

namespace Fx {

struct cBird {
  static constexpr f32 kRightEdge = 1124.0f;
  static constexpr f32 kLeftEdge = -100.0f;

  // Update's results.
  static constexpr i32 kLanded = 0;
  static constexpr i32 kPauseEnded = 1;
  static constexpr i32 kWaiting = 2;

  cAnimation animation;
  f32 x = 0.0f;
  f32 y = 0.0f;
  f32 speed = 0.0f;  // pixels per ms, negative flying left
  cFloatRamp phase;  // 0 to 6.28, looping
  f32 amplitude = 0.0f;
  f32 animFactor = 0.0f;
  f32 scale = 1.0f;
  i32 active = 0;
  cTimerCounter pause{0, 0, kTimerFinished};

  // kLanded when it leaves the screen, else kPauseEnded or kWaiting by its pause timer.
  i32 Update(i32 dt);
  // Picks a side (one draw) and a height (one draw) and starts flying.
  void Launch(const cAnimation& picture, f32 birdScale, f32 factor, f32 waveAmplitude, i32 wavePeriod,
              f32 birdSpeed);
};

class cBirds : public Map::cObject {
public:
  static constexpr i32 kBirds = 10;
  static constexpr i32 kFields = 16;

  cBirds();

  bool LoadBinary(cBinaryStream& stream) override;
  bool LoadIni(const char* file, const char* section) override;
  void UpdateAnimation(i32 dt) override;
  void Draw(const cMapDrawContext* context) override;
  // The parent lookup; a scale of 0 becomes 1.
  void PostLoadInit() override;
  void SaveBinary(cBinaryStream& stream) override;
  void SaveIni(const char* file) override;

  const cBird& Bird(i32 i) const { return birds_[i]; }
  cBird& Bird(i32 i) { return birds_[i]; }

  i32 timeOutMin = 0;
  i32 timeOutMax = 0;
  f32 velMin = 0.0f;
  f32 velMax = 0.0f;
  i32 sinPeriodMin = 0;
  i32 sinPeriodMax = 0;
  f32 sinAmplMin = 0.0f;
  f32 sinAmplMax = 0.0f;
  f32 animFactorMin = 0.0f;
  f32 animFactorMax = 0.0f;
  i32 startTimeOutMin = 0;
  i32 startTimeOutMax = 0;
  f32 scaleMin = 1.0f;
  f32 scaleMax = 1.0f;
  i32 amount = 0;
  i32 firstBirdProbability = 50;

private:
  // Each bird's first pause; amount held within 0..10 (logged).
  void AfterLoad();
  void LaunchBird(cBird& bird);

  cBird birds_[kBirds];
};

}  // namespace Fx
