#pragma once
// A sign on a level map that names one resource; no worker operates it.
#include "engine/sys/types.h"
#include "game/core/economy/resource_names.h"
#include "game/map/core/map_object.h"

namespace Map {

class cBuildingTable : public cObject {
public:
  // Names no resource; not operable.
  cBuildingTable();

  bool LoadBinary(cBinaryStream& stream) override;
  bool LoadIni(const char* file, const char* section) override;
  // Slot 0, then slot 1, each from its start frame; slot 1 stays current.
  void Draw(const cMapDrawContext* context) override;
  void SaveBinary(cBinaryStream& stream) override;
  void SaveIni(const char* file) override;

  i32 resource = ResourceNone;
};

}  // namespace Map
