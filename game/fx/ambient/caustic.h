#pragma once
// Moving light on water: the object's sprite drawn with the caustic image as a second texture,
// the pattern sliding towards causticDir one image per causticPeriod ms while its scale breathes
// on two waves.
#include "engine/sys/types.h"
#include "game/core/util/float_ramp.h"
#include "game/map/core/map_object.h"
#include "game/map/core/sine_oscillator.h"

namespace Fx {

class cCaustic : public Map::cObject {
public:
  static constexpr i32 kDefaultPeriod = 10000;
  static constexpr u32 kMode = 0x1F070404;

  cCaustic();

  bool LoadBinary(cBinaryStream& stream) override;
  bool LoadIni(const char* file, const char* section) override;
  // The base step; the scrolls and waves loop.
  void UpdateAnimation(i32 dt) override;
  // Nothing while the caustic image is not loaded.
  void Draw(const cMapDrawContext* context) override;
  void SaveBinary(cBinaryStream& stream) override;
  void SaveIni(const char* file) override;

  // The alpha byte of the draw's colours: 255 above 255, else alpha's low 8 bits.
  u32 AlphaByte() const;

  i32 causticPeriod = kDefaultPeriod;
  f32 causticDir = 0.0f;
  i32 xScalePeriod = 0;
  i32 yScalePeriod = 0;
  f32 xScaleAmplitude = 0.0f;
  f32 yScaleAmplitude = 0.0f;
  i32 alpha = 0;
  cFloatRamp scrollX;
  cFloatRamp scrollY;
  SineOscillator waveX;
  SineOscillator waveY;

private:
  // The period's default, the scroll ramps along the direction and the waves.
  void SetCausticRamp();
};

}  // namespace Fx
