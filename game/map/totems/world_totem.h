#pragma once
// A totem of the global map standing for one level: the screen shows or hides it and picks its
// lit picture; the pointer over it makes it grow by a fifth.
#include "engine/sys/types.h"
#include "game/core/util/float_ramp.h"
#include "game/map/core/map_object.h"

namespace Map {

class cTotemForWorldMap : public cObject {
public:
  static constexpr const char* kLightAnimation = "GlobalTotem_Light";
  static constexpr i32 kLightSlot = 5;
  static constexpr i32 kHoverMs = 250;
  static constexpr f32 kHoverScale = 1.2f;
  // The time before the end given to a picture without frames.
  static constexpr i32 kNoFramesLead = 10;

  cTotemForWorldMap();

  bool LoadBinary(cBinaryStream& stream) override;
  bool LoadIni(const char* file, const char* section) override;
  void SaveBinary(cBinaryStream& stream) override;
  void SaveIni(const char* file) override;
  // The light slot's clock and the hover scale run besides the base step.
  void UpdateAnimation(i32 dt) override;
  bool Update(i32) override { return false; }
  // Drawn at the hover scale (0 drawn as 1).
  void Draw(const cMapDrawContext* context) override;
  void PostLoadInit() override;
  bool OnFocus(Point point) override;
  void OnUnfocus(Point point) override;

  // 0 hides the totem; another state shows that slot from a random frame.
  void SetLitState(i32 state);

  i32 litState = 0;
  u8 isCurrentLevel = 0;
  i32 level = 0;
  u8 isFlipX = 0;
  cFloatRamp hoverScale{cTimerCounter{0, 0, kTimerFinished}};
};

}  // namespace Map
