// A moving creature's map records: its map.ini keys and its block of a map.bin record.
#include "engine/sys/ini.h"
#include "game/core/util/binary_stream.h"
#include "game/core/util/random_lcg.h"
#include "game/map/creatures/moving_creature.h"
#include "game/map/creatures/simple_creature.h"

namespace Map {

// A key that is absent reads as 0. A scale of 0 is left as it is here, and LoadIni turns it into
// 1.0 afterwards.
void cMovingCreature::ReadFields(const char* file, const char* section) {
  arealXS = iniGetInt(file, section, "arealXS", 0);
  arealYS = iniGetInt(file, section, "arealYS", 0);
  idlePeriodMin = iniGetInt(file, section, "idlePeriodMin", 0);
  idlePeriodMax = iniGetInt(file, section, "idlePeriodMax", 0);
  actionPeriodMin = iniGetInt(file, section, "actionPeriodMin", 0);
  actionPeriodMax = iniGetInt(file, section, "actionPeriodMax", 0);
  activityFactor = iniGetInt(file, section, "activityFactor", 0);
  flipX = iniGetInt(file, section, "flipX", 0) != 0;
  scale = iniGetFloat(file, section, "scale", 0.0f);
}

bool cMovingCreature::LoadIni(const char* file, const char* section) {
  if (!cObject::LoadIni(file, section)) return false;
  // Taken from the position that cObject::LoadIni has just read, so it must follow that call; both
  // saves put home back into position.
  home = position;
  ReadFields(file, section);
  if (scale == 0.0f) scale = 1.0f;
  RestartTimer(activityTimer, RandRange(idlePeriodMin, idlePeriodMax));
  return true;
}

bool cMovingCreature::LoadBinary(cBinaryStream& s) {
  if (!cObject::LoadBinary(s)) return false;
  home = position;
  i32 flip = 0;
  // The order of this list is the layout of the record and must match the list in SaveBinary. The
  // flip travels as an i32 and becomes a bool only after the check below.
  for (i32* v : {&arealXS, &arealYS, &idlePeriodMin, &idlePeriodMax, &actionPeriodMin, &actionPeriodMax,
                 &activityFactor, &flip}) {
    s.ReadI32(*v);
  }
  s.ReadF32(scale);
  // The reads are checked once, after the last one. On failure the fields may already be
  // overwritten, but the timer has not been restarted.
  if (s.ReadFailed()) return false;
  flipX = flip != 0;
  if (scale == 0.0f) scale = 1.0f;
  RestartTimer(activityTimer, RandRange(idlePeriodMin, idlePeriodMax));
  return true;
}

void cMovingCreature::SaveBinary(cBinaryStream& s) {
  // The creature may have wandered off, and loading takes home from the stored position, so home
  // is what must be written. This also moves the live creature back home.
  position = home;
  cObject::SaveBinary(s);
  for (i32 v : {arealXS, arealYS, idlePeriodMin, idlePeriodMax, actionPeriodMin, actionPeriodMax, activityFactor,
                flipX ? 1 : 0}) {
    s.WriteI32(v);
  }
  s.WriteF32(scale);
}

void cMovingCreature::SaveIni(const char* file) {
  if (file == nullptr || file[0] == '\0') return;
  position = home;
  cObject::SaveIni(file);
  // The name serves as the section, so an unnamed creature gets none of the keys below.
  if (name.Length() == 0) return;
  const char* section = name.Text();
  iniSetInt(file, section, "arealXS", arealXS);
  iniSetInt(file, section, "arealYS", arealYS);
  iniSetInt(file, section, "idlePeriodMin", idlePeriodMin);
  iniSetInt(file, section, "idlePeriodMax", idlePeriodMax);
  iniSetInt(file, section, "actionPeriodMin", actionPeriodMin);
  iniSetInt(file, section, "actionPeriodMax", actionPeriodMax);
  iniSetInt(file, section, "activityFactor", activityFactor);
  iniSetInt(file, section, "flipX", flipX ? 1 : 0);
  iniSetFloat(file, section, "scale", scale);
}

}  // namespace Map
