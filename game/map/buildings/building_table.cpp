/*
 * Keeps one resource index for a map object and carries it between the ini file, where it is a
 * name, and the binary stream, where it is a number; the cObject part goes first in both
 * directions.
 */
#include "game/map/buildings/building_table.h"

#include "engine/sys/ini.h"
#include "game/core/util/binary_stream.h"

namespace Map {

cBuildingTable::cBuildingTable() { SetFlag(ObjectFlags::Operable, false); }

bool cBuildingTable::LoadIni(const char* file, const char* section) {
  if (!cObject::LoadIni(file, section)) return false;
  resource = FindResourceIndex(iniGetString(file, section, "resource", ""));
  return true;
}

bool cBuildingTable::LoadBinary(cBinaryStream& s) {
  if (!cObject::LoadBinary(s)) return false;
  i32 stored = ResourceNone;
  if (!s.ReadI32(stored)) return false;
  // A stored number outside the range from ResourceWorker up to, but not including, ResourceNone
  // becomes ResourceNone, so SaveIni does not look up a name for it.
  resource = stored >= ResourceWorker && stored < ResourceNone ? stored : ResourceNone;
  return true;
}

void cBuildingTable::SaveBinary(cBinaryStream& s) {
  cObject::SaveBinary(s);
  s.WriteI32(resource);
}

void cBuildingTable::SaveIni(const char* file) {
  cObject::SaveIni(file);
  if (file == nullptr || file[0] == '\0' || name.Length() == 0) return;
  const char* word = resource != ResourceNone ? GetResourceName(resource) : "";
  iniSetString(file, name.Text(), "resource", word != nullptr ? word : "");
}

void cBuildingTable::Draw(const cMapDrawContext* context) {
  for (i32 slot : {0, 1}) {
    SetCurrentAnimation(slot);
    cObject::Draw(context);
  }
}

}  // namespace Map
