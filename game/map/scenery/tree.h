#pragma once
// A tree that sways: its picture drawn as a quad whose top corners move sideways on a sine, at
// a size factor that also speeds the sway up, mirrored on request.
#include "engine/sys/types.h"
#include "game/map/core/map_object.h"
#include "game/map/core/sine_oscillator.h"

namespace Map {

class cTree : public cObject {
public:
  static constexpr f32 kSwaySpan = 6.28f;
  static constexpr u32 kModeAdd = 0x1F010201;
  static constexpr u32 kModeNormal = 0x1E010202;

  // Not operable.
  cTree();

  bool LoadBinary(cBinaryStream& stream) override;
  bool LoadIni(const char* file, const char* section) override;
  // The picture's clock, then the sway over round (scale x dt) ms, started over at its end.
  void UpdateAnimation(i32 dt) override;
  void Draw(const cMapDrawContext* context) override;
  // Resolves the parent; a scale of 0 becomes 1.
  void PostLoadInit() override;
  // "period" is written as read, sign included (a negative period sways the other way).
  void SaveBinary(cBinaryStream& stream) override;
  void SaveIni(const char* file) override;

  // The sway set from period, its amplitude and phase, and started.
  void StartSway();

  SineOscillator sway{cFloatRamp{cTimerCounter{0, 0, kTimerFinished}}};  // its amplitude is "ampl"
  i32 period = 0;
  f32 phase = 0.0f;
  bool isFlipX = false;
  f32 scale = 1.0f;
};

}  // namespace Map
