#pragma once
// A treasure that, collected, opens its quest dialog (when it has one), rises by 20 px and fades
// out over 2000 ms, then leaves the map; it may burn with a copy of the totem fire.
#include "engine/sys/types.h"
#include "game/core/util/float_ramp.h"
#include "game/map/bonuses/bonus.h"

namespace Map {

class cTreasure : public cBonus {
public:
  static constexpr const char* kFireEffect = "totemFire";
  static constexpr i32 kFadeMs = 2000;
  static constexpr f32 kRiseTurn = 1.57f;
  static constexpr f32 kRiseAmplitude = 20.0f;
  static constexpr i32 kRiseBase = -20;
  static constexpr i32 kLidSlot = 1;
  static constexpr i32 kGlowSlot = 2;

  // The bonus's block, then quest (i32) and fx (u8).
  bool LoadBinary(cBinaryStream& stream) override;
  // The bonus's keys, then "quest" and "fx" (non-zero: the fire).
  bool LoadIni(const char* file, const char* section) override;
  // The rise moves slot 1 up from -20 to -40 px.
  void UpdateAnimation(i32 dt) override;
  // The fade; the treasure is killed at its end.
  bool Update(i32 dt) override;
  // Collected: slots 1 and 2 at the fade's alpha.
  void Draw(const cMapDrawContext* context) override;
  // The fire, when it has one; no appearing effect and no life timer (only the parent is
  // resolved).
  void PostLoadInit() override;
  void SaveBinary(cBinaryStream& stream) override;
  void SaveIni(const char* file) override;
  // The quest, then the rise and fade start; the treasure stays until the fade ends.
  bool OnCollected() override;

  i32 quest = 0;
  bool fx = false;
  i32 collected = 0;
  cFloatRamp riseRamp{{0, 0, kTimerFinished}};
  f32 riseAmplitude = 0.0f;
  cFloatRamp fadeRamp{{0, 0, kTimerFinished}};
};

}  // namespace Map
