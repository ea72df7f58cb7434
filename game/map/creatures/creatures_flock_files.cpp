// A flock's map records: its map.ini keys and its block of a map.bin record.
#include "engine/sys/ini.h"
#include "engine/sys/log.h"
#include "game/core/util/binary_stream.h"
#include "game/map/creatures/creatures_flock.h"

namespace Map {

namespace {

// Ties an ini key to the member it fills, so that loading and saving in both forms can loop over
// one table.
struct cFlockField {
  const char* key;
  i32 cCreaturesFlock::*field;
};

// The order here is the order of the values in map.bin: moving, adding or removing a row changes
// that layout, and existing records would be read into the wrong fields. The ini form goes by key
// and does not depend on the order.
constexpr cFlockField kFields[] = {
    {"targetX", &cCreaturesFlock::targetX},   {"targetY", &cCreaturesFlock::targetY},
    {"flee1X", &cCreaturesFlock::flee1X},     {"flee1Y", &cCreaturesFlock::flee1Y},
    {"flee2X", &cCreaturesFlock::flee2X},     {"flee2Y", &cCreaturesFlock::flee2Y},
    {"areaX", &cCreaturesFlock::areaX},       {"areaY", &cCreaturesFlock::areaY},
    {"creatures", &cCreaturesFlock::creatures}, {"activityFactor", &cCreaturesFlock::activityFactor},
};

}  // namespace

// Both loaders call this, as the count sets how many times CreateHerd runs its loop: 250 becomes
// 100 and -3 becomes 0.
void cCreaturesFlock::ClampCreatureCount() {
  if (creatures >= 0 && creatures <= kMaxCreatures) return;
  logPrintf("[cCreaturesFlock] %s: %d creatures read as %d\n", name.Text(), creatures,
            creatures < 0 ? 0 : kMaxCreatures);
  creatures = creatures < 0 ? 0 : kMaxCreatures;
}

bool cCreaturesFlock::LoadIni(const char* file, const char* section) {
  if (!cObject::LoadIni(file, section)) return false;
  // A key left out loads as 0, replacing the member's initial value.
  for (const cFlockField& f : kFields) this->*f.field = iniGetInt(file, section, f.key, 0);
  AssignObjectText(creatureType, iniGetString(file, section, "creatureType", ""), "creatureType");
  // The default creature is filled in for the ini form only; a binary record keeps the type it
  // holds, even an empty one.
  if (creatureType.Length() == 0) creatureType.Append(kDefaultCreature);
  ClampCreatureCount();
  return true;
}

bool cCreaturesFlock::LoadBinary(cBinaryStream& s) {
  if (!cObject::LoadBinary(s)) return false;
  for (const cFlockField& f : kFields) s.ReadI32(this->*f.field);
  AssignObjectText(creatureType, s.ReadString(), "creatureType");
  // Tested before the clamp, so a record cut short is rejected without a log line about its count.
  if (s.ReadFailed()) return false;
  ClampCreatureCount();
  return true;
}

// Base block, table values and type name go out in the order LoadBinary takes them in.
void cCreaturesFlock::SaveBinary(cBinaryStream& s) {
  cObject::SaveBinary(s);
  for (const cFlockField& f : kFields) s.WriteI32(this->*f.field);
  s.WriteString(creatureType.Text());
}

void cCreaturesFlock::SaveIni(const char* file) {
  cObject::SaveIni(file);
  // The flock's name is the section, so without one there is nowhere to write its keys.
  if (file == nullptr || file[0] == '\0' || name.Length() == 0) return;
  for (const cFlockField& f : kFields) iniSetInt(file, name.Text(), f.key, this->*f.field);
  iniSetString(file, name.Text(), "creatureType", creatureType.Text());
}

}  // namespace Map
