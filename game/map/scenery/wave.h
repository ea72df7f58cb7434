#pragma once
// A wave: the current picture drawn rotated and scaled, its source inset by one pixel.
#include "engine/sys/types.h"
#include "game/map/core/map_object.h"

namespace Map {

class cWave : public cObject {
public:
  // Not operable.
  cWave();

  // A scale read as 0 is 1.
  bool LoadBinary(cBinaryStream& stream) override;
  bool LoadIni(const char* file, const char* section) override;
  void Draw(const cMapDrawContext* context) override;
  void SaveBinary(cBinaryStream& stream) override;
  void SaveIni(const char* file) override;

  f32 angle = 0.0f;
  f32 scaleX = 1.0f;
  f32 scaleY = 1.0f;
};

}  // namespace Map
