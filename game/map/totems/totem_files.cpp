// A totem's map records: its map.ini keys and its block of a map.bin record.
#include "engine/sys/ini.h"
#include "game/core/util/binary_stream.h"
#include "game/map/totems/count_keys.h"
#include "game/map/totems/totem.h"

namespace Map {

namespace {

constexpr i32 kMaxWells = 127;
constexpr const char* kBinaryFile = "map.bin";

}  // namespace

bool cTotem::LoadIni(const char* file, const char* section) {
  if (!cSubjectObject::LoadIni(file, section)) return false;
  flipX = iniGetInt(file, section, "flipX", 0) != 0 ? 1 : 0;
  wells = ClampCountKey(iniGetInt(file, section, "wells", 0), 0, kMaxWells, file, section, "wells");
  return true;
}

bool cTotem::LoadBinary(cBinaryStream& s) {
  if (!cSubjectObject::LoadBinary(s)) return false;
  u32 flip = 0;
  u8 wellsByte = 0;
  s.ReadU32(flip);
  s.ReadU8(wellsByte);
  // The members are set only after both reads have succeeded; a record cut short leaves flipX and
  // wells as they were, though the base part is already loaded.
  if (s.ReadFailed()) return false;
  flipX = flip != 0 ? 1 : 0;
  // A byte of 200 reads as -56 and is raised to 0.
  wells = ClampCountKey(i32(static_cast<i8>(wellsByte)), 0, kMaxWells, kBinaryFile, name.Text(), "wells");
  return true;
}

void cTotem::SaveBinary(cBinaryStream& s) {
  cSubjectObject::SaveBinary(s);
  // Written as four bytes and followed by the one-byte count, the widths and order LoadBinary
  // reads.
  s.WriteU32(flipX != 0 ? 1 : 0);
  s.WriteU8(u8(wells & 0xFF));
}

void cTotem::SaveIni(const char* file) {
  cSubjectObject::SaveIni(file);
  if (file == nullptr || file[0] == '\0' || name.Length() == 0) return;
  const char* section = name.Text();
  iniSetInt(file, section, "flipX", flipX != 0 ? 1 : 0);
  iniSetInt(file, section, "wells", wells);
  iniSetString(file, section, "childScript", kChildScript);
}

void cTotem::SaveChildScript(cBinaryStream& s) { s.WriteString(kChildScript); }

}  // namespace Map
