#pragma once
// The ship a staged factory builds: one more animation per finished stage, rocking on the water
// from the fourth; the last stage reports it built. When the crew has boarded it plays its
// departure, reports it has left, and sails 1 px a step toward its target.
#include "engine/sys/types.h"
#include "game/core/util/timer_counter.h"
#include "game/map/core/map_object.h"
#include "game/map/core/sine_oscillator.h"

namespace Map {

enum ShipState : i32 { ShipBuilding = 0, ShipLeaving = 1, ShipSailing = 2 };

class cShip : public cObject {
public:
  static constexpr i32 kRockingFromAnimation = 3;
  static constexpr i32 kRockingMs = 5000;
  static constexpr f32 kRockingAmplitude = 0.017453292f;
  static constexpr f32 kFullTurn = 6.28f;

  cShip();

  void OnEvent(const cGameEvent& event) override;
  bool LoadBinary(cBinaryStream& stream) override;
  bool LoadIni(const char* file, const char* section) override;
  bool Update(i32 dt) override;
  void Draw(const cMapDrawContext* context) override;
  void SaveBinary(cBinaryStream& stream) override;
  void SaveIni(const char* file) override;

  void StartLeaving();
  void SetSailing();
  bool IsRocking() const { return !rocking.phase.timer.Has(kTimerFinished); }

  ShipState state = ShipBuilding;
  cTimerCounter departure{0, 0, kTimerFinished};
  SineOscillator rocking{cFloatRamp{cTimerCounter{0, 0, kTimerFinished}}, 0.0f};
  i32 targetX = 0;
  i32 targetY = 0;

private:
  // The next animation, restarted.
  void NextAnimation();
};

}  // namespace Map
