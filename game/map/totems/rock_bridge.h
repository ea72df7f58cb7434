#pragma once
// A rock bridge that becomes passable once enough fires have been lit: two transitions with
// their overlays, then its cells are freed and its fog area cleared.
#include "engine/sys/types.h"
#include "game/core/util/float_ramp.h"
#include "game/core/util/timer_counter.h"
#include "game/map/core/map_object.h"

namespace Map {

enum RockBridgeState : i32 { BridgeWaiting = 0, BridgeFirstStep = 1, BridgeSecondStep = 2, BridgePassable = 3 };

class cRockBridge : public cObject {
public:
  static constexpr i32 kOverlayMs = 3000;
  static constexpr f32 kOverlayScale = 0.8f;
  static constexpr i32 kSlotFirst = 1;
  static constexpr i32 kSlotFirstOverlay = 2;
  static constexpr i32 kSlotSecond = 3;
  static constexpr i32 kSlotPassable = 4;
  static constexpr i32 kSlotSecondOverlay = 5;

  // Not operable.
  cRockBridge();

  // A fire lit counts while the bridge still waits.
  void OnEvent(const cGameEvent& event) override;
  bool LoadBinary(cBinaryStream& stream) override;
  bool LoadIni(const char* file, const char* section) override;
  void SaveBinary(cBinaryStream& stream) override;
  void SaveIni(const char* file) override;
  void UpdateAnimation(i32 dt) override;
  bool Update(i32 dt) override;
  void Draw(const cMapDrawContext* context) override;

  void StartTransition();

  RockBridgeState bridgeState = BridgeWaiting;
  cTimerCounter stepTimer{0, 0, kTimerFinished};
  cFloatRamp overlayScale{cTimerCounter{0, 0, kTimerFinished}};
  cFloatRamp overlayAlpha{cTimerCounter{0, 0, kTimerFinished}};
  i32 firesMax = 0;
  i32 firesLit = 0;
};

// A rock that shows one picture per filled altar well and lets workers pass after the fourth.
class cRockTotem : public cObject {
public:
  static constexpr i32 kWellsToPass = 4;

  void OnEvent(const cGameEvent& event) override;

  i32 wellsFilled = 0;
};

}  // namespace Map
