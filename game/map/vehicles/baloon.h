#pragma once
// The balloon a staged factory builds: hidden until the crew has boarded, then three launch
// animations, a rise of 200 px in 5000 ms (reporting it has left) and a drift of 500 px to the
// right in 10000 ms, swaying 3 px.
#include "engine/sys/types.h"
#include "game/core/util/float_ramp.h"
#include "game/map/core/map_object.h"
#include "game/map/core/sine_oscillator.h"

namespace Map {

enum BaloonState : i32 {
  BaloonHidden = 0,
  BaloonLaunch0 = 1,
  BaloonLaunch1 = 2,
  BaloonLaunch2 = 3,
  BaloonRising = 4,
  BaloonDrifting = 5,
};

class cBaloon : public cObject {
public:
  static constexpr i32 kRiseMs = 5000;
  static constexpr i32 kRise = 200;
  static constexpr i32 kDriftMs = 10000;
  static constexpr i32 kDrift = 500;
  static constexpr i32 kSwayMs = 2000;
  static constexpr f32 kSwayAmplitude = 3.0f;
  static constexpr f32 kFullTurn = 6.28f;

  cBaloon();

  void OnEvent(const cGameEvent& event) override;
  bool Update(i32 dt) override;
  void Draw(const cMapDrawContext* context) override;

  void StartLaunch();

  BaloonState state = BaloonHidden;
  cFloatRamp move{cTimerCounter{0, 0, kTimerFinished}};
  SineOscillator sway{cFloatRamp{cTimerCounter{0, 0, kTimerFinished}}, 0.0f};

private:
  void UpdateLaunch();
  void UpdateMove(i32 dt);
};

}  // namespace Map
