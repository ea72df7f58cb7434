// A frozen worker's map records: its map.ini keys and its block of a map.bin record.
#include "engine/sys/ini.h"
#include "game/core/util/binary_stream.h"
#include "game/map/fire/frozen_person.h"

namespace Map {

// Missing keys give a period of 0 and no adding to the barn.
bool cFrozenPerson::LoadIni(const char* file, const char* section) {
  if (!cSubjectObject::LoadIni(file, section)) return false;
  firePeriod = iniGetInt(file, section, "firePeriod", 0);
  isAddWorkerToBarn = iniGetInt(file, section, "isAddWorkerToBarn", 0) != 0;
  return true;
}

bool cFrozenPerson::LoadBinary(cBinaryStream& s) {
  if (!cSubjectObject::LoadBinary(s)) return false;
  i32 period = 0;
  u8 add = 0;
  s.ReadI32(period);
  s.ReadU8(add);
  // Both values are read into locals first, so a record that ends early leaves the fields
  // unchanged.
  if (s.ReadFailed()) return false;
  firePeriod = period;
  isAddWorkerToBarn = add != 0;
  return true;
}

// Five bytes follow the base record, in the order LoadBinary reads them. The fire and worker ids
// are not written, so a warming under way is not part of the record.
void cFrozenPerson::SaveBinary(cBinaryStream& s) {
  cSubjectObject::SaveBinary(s);
  s.WriteI32(firePeriod);
  s.WriteU8(isAddWorkerToBarn ? 1 : 0);
}

void cFrozenPerson::SaveIni(const char* file) {
  cSubjectObject::SaveIni(file);
  // The name serves as the section, so an unnamed object writes none of its own keys.
  if (file == nullptr || file[0] == '\0' || name.Length() == 0) return;
  const char* section = name.Text();
  iniSetInt(file, section, "firePeriod", firePeriod);
  iniSetInt(file, section, "isAddWorkerToBarn", isAddWorkerToBarn ? 1 : 0);
  iniSetString(file, section, "childScript", kChildScript);
}

void cFrozenPerson::SaveChildScript(cBinaryStream& s) { s.WriteString(kChildScript); }

}  // namespace Map
