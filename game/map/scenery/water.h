#pragma once
// A water surface: the pictures of its animation slots fade in and out one after the other,
// each over one period, then the first comes again.
#include "engine/sys/types.h"
#include "game/core/util/curve_timer.h"
#include "game/map/core/map_object.h"

namespace Map {

class cWater : public cObject {
public:
  // Not operable.
  cWater();

  bool LoadBinary(cBinaryStream& stream) override;
  bool LoadIni(const char* file, const char* section) override;
  // At the end of a period the next pictured slot becomes current (slot 0 after the last one)
  // and the pulse starts over; the pictures' clocks stand still otherwise.
  void UpdateAnimation(i32 dt) override;
  // The current picture, its alpha the pulse's value.
  void Draw(const cMapDrawContext* context) override;
  void SaveBinary(cBinaryStream& stream) override;
  void SaveIni(const char* file) override;

  // The pulse over period: alpha 0, 255 at its middle, 0 again; started.
  void StartPulse();
  // The slot after the current one that has a picture; 0 when there is none up to the last slot.
  i32 NextSlot() const;

  i32 period = 0;
  cCurveTimer pulse;
};

}  // namespace Map
