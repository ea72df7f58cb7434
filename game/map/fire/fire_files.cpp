// A fire's map records: its map.ini keys and its block of a map.bin record.
#include "engine/sys/ini.h"
#include "game/core/util/binary_stream.h"
#include "game/map/fire/fire.h"

namespace Map {

namespace {

// The key prefix of a stage's cost vector: its digit.
const char* StagePrefix(i32 s) {
  // The array is sized by kStageCount, so a stage added without its digit here would get a null
  // prefix. The index s has to be in 0..3.
  static const char* const kPrefixes[cFire::kStageCount] = {"0", "1", "2", "3"};
  return kPrefixes[s];
}

}  // namespace

bool cFire::LoadIni(const char* file, const char* section) {
  if (!cSubjectObject::LoadIni(file, section)) return false;
  SetPeriod(iniGetInt(file, section, "period", 0));
  for (i32 s = 0; s < kStageCount; ++s) stageCosts[u32(s)].ReadIni(file, section, StagePrefix(s));
  isJustFire = iniGetInt(file, section, "isJustFire", 0) != 0 ? 1 : 0;
  return true;
}

// The fields follow the base record in the order SaveBinary writes them: the period, four cost
// vectors, then one byte for isJustFire. Any change has to be made in both methods.
bool cFire::LoadBinary(cBinaryStream& s) {
  if (!cSubjectObject::LoadBinary(s)) return false;
  i32 period = 0;
  s.ReadI32(period);
  for (i32 st = 0; st < kStageCount; ++st) {
    if (!stageCosts[u32(st)].ReadBinary(s)) return false;
  }
  u8 just = 0;
  s.ReadU8(just);
  // The period and the flag are taken over only after every read has succeeded, so a short record
  // leaves both as they were, though some stage costs may already be replaced.
  if (s.ReadFailed()) return false;
  SetPeriod(period);
  isJustFire = just != 0 ? 1 : 0;
  return true;
}

void cFire::SaveBinary(cBinaryStream& s) {
  cSubjectObject::SaveBinary(s);
  s.WriteI32(Period());
  for (i32 st = 0; st < kStageCount; ++st) stageCosts[u32(st)].WriteBinary(s);
  s.WriteU8(isJustFire != 0 ? 1 : 0);
}

void cFire::SaveIni(const char* file) {
  cSubjectObject::SaveIni(file);
  // The object's name is its section, so without a file or a name none of the keys below can be
  // written; the base has had its turn by then.
  if (file == nullptr || file[0] == '\0' || name.Length() == 0) return;
  const char* section = name.Text();
  iniSetInt(file, section, "period", Period());
  for (i32 s = 0; s < kStageCount; ++s) stageCosts[u32(s)].WriteIni(file, section, StagePrefix(s));
  iniSetInt(file, section, "isJustFire", isJustFire != 0 ? 1 : 0);
  iniSetString(file, section, "childScript", kChildScript);
}

void cFire::SaveChildScript(cBinaryStream& s) { s.WriteString(kChildScript); }

}  // namespace Map
