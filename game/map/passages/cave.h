#pragma once
// A passage through rock: a worker of the crew inside its bound box who walks along its direction
// fades out, one who walks against it or stands fades in again.
#include "engine/sys/types.h"
#include "game/map/core/map_object.h"

namespace Map {

class cCave : public cObject {
public:
  cCave();

  bool LoadBinary(cBinaryStream& stream) override;
  bool LoadIni(const char* file, const char* section) override;
  // Never removed; the cave's own timer is not advanced.
  bool Update(i32 dt) override;
  void SaveBinary(cBinaryStream& stream) override;
  void SaveIni(const char* file) override;

  // Scaled to length 1 after loading; a zero direction hides nobody.
  f32 dirX = 0.0f;
  f32 dirY = 0.0f;
};

}  // namespace Map
