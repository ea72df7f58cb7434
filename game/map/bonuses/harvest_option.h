#pragma once
// A bobbing sign whose collection unlocks the harvesting of one resource for the rest of the
// level and opens quest dialog 4; it stays on the map afterwards as inactive scenery.
#include "engine/sys/types.h"
#include "game/core/economy/resource_names.h"
#include "game/core/util/float_ramp.h"
#include "game/map/bonuses/bonus.h"

namespace Map {

class cHarvestOptionBonus : public cBonus {
public:
  static constexpr i32 kBobMs = 2000;
  static constexpr f32 kBobTurn = 6.28f;
  static constexpr f32 kBobAmplitude = 2.0f;
  static constexpr i32 kQuest = 4;
  static constexpr i32 kBaseSlot = 0;
  static constexpr i32 kSignSlot = 1;

  // The bonus's block, then the resource unlocked (i32; outside 0..12 reads as none, logged).
  bool LoadBinary(cBinaryStream& stream) override;
  // The bonus's keys, then "harvestOption": a resource name (empty or unknown: none).
  bool LoadIni(const char* file, const char* section) override;
  // The bob angle cycles every 2000 ms.
  void UpdateAnimation(i32 dt) override;
  // The post, and while active the bobbing sign with its highlight and the signs.
  void Draw(const cMapDrawContext* context) override;
  // The bob starts; no appearing effect and no life timer (only the parent is resolved).
  void PostLoadInit() override;
  void SaveBinary(cBinaryStream& stream) override;
  void SaveIni(const char* file) override;
  // Of the sign's sprite (slot 1).
  void GetFrameSize(cFrameSize& out) override;
  // Unlocks the resource (quest 4) and turns inactive; the sign stays.
  bool OnCollected() override;

  i32 harvestOption = ResourceNone;
  cFloatRamp bobRamp{{0, 0, kTimerFinished}};
  f32 bobAmplitude = 0.0f;
};

}  // namespace Map
