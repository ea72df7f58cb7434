#pragma once
// The frame around the object under the pointer: two brackets that move out and in, or one
// frame that pulses in size, in the look of the object's operation status.
#include "game/map/core/map_object.h"
#include "game/map/core/sine_oscillator.h"

namespace Icon {

class cFocusMarker : public Map::cObject {
public:
  static constexpr i32 kPulseMs = 1000;
  static constexpr f32 kBracketAmplitude = 5.0f;
  static constexpr f32 kSmallAmplitude = 0.1f;
  // Status 4 and above (busy, not operable) draws nothing; slots 0-3 hold the other looks.
  static constexpr i32 kInvisibleStatus = 4;
  // isSmall (u32), scale (f32), isGreen (i8), isSaveble (i8) after the object's block.
  static constexpr i32 kBlockBytes = 10;

  // Hidden, neither operable nor pickable.
  cFocusMarker();

  bool LoadBinary(cBinaryStream& stream) override;
  bool LoadIni(const char* file, const char* section) override;
  // A copy with isSmall and the scale; status 4, the pulse reset.
  Map::cObject* Clone() const override;
  void UpdateAnimation(i32 dt) override;
  // While shown, the status follows the parent's operation status.
  bool Update(i32 dt) override;
  void Draw(const cMapDrawContext* context) override;
  void PostLoadInit() override;
  void SaveBinary(cBinaryStream& stream) override;
  void SaveIni(const char* file) override;

  // How far each bracket stands from the position: boundXS + round (the pulse).
  i32 BracketOffset() const;
  // The small frame's scale: scale - the pulse.
  f32 SmallScale() const;

  u8 isSmall = 0;
  i32 status = kInvisibleStatus;
  f32 scale = 1.0f;
  SineOscillator pulse;

protected:
  cFocusMarker(const cFocusMarker& other);

private:
  void ApplyKeys(bool small, f32 readScale, bool green, u32 saveble);
};

}  // namespace Icon
