// A bonus place's map records: its map.ini keys and its block of a map.bin record.
#include <string>

#include "engine/sys/ini.h"
#include "engine/sys/log.h"
#include "game/core/economy/resource_amount.h"
#include "game/core/util/binary_stream.h"
#include "game/map/bonuses/bonus_place.h"

namespace Map {

bool cBonusPlace::LoadIni(const char* file, const char* section) {
  if (!cObject::LoadIni(file, section)) return false;
  cResourceAmount amount;
  amount.ReadIni(file, section);
  resource = amount.resource;
  resourceValue = amount.amount;
  scoreBonus.Clear();
  // The label names the file, section and key, so a message about the text can point to its
  // source.
  const std::string what = std::string(file) + " [" + section + "] scoreBonus";
  AssignObjectText(scoreBonus, iniGetString(file, section, "scoreBonus", ""), what.c_str());
  // SetPeriod also rewinds the timer, so a loaded place waits its full period before the first
  // drop.
  SetPeriod(iniGetInt(file, section, "period", 0));
  // Any value other than 0 counts as set and is kept as 1, so the writers store only 0 or 1.
  isOnce = iniGetInt(file, section, "isOnce", 0) != 0 ? 1 : 0;
  return true;
}

bool cBonusPlace::LoadBinary(cBinaryStream& s) {
  if (!cObject::LoadBinary(s)) return false;
  u32 stored = ResourceNone;
  i32 amount = 0;
  s.ReadU32(stored);
  s.ReadI32(amount);
  const char* section = s.ReadString();
  // The text is replaced while the block is still being read; the other values wait in locals
  // until the stream is known to have held them all. After a failed load the place may thus have a
  // new scoreBonus beside its old period and resource.
  scoreBonus.Clear();
  AssignObjectText(scoreBonus, section, "scoreBonus");  // a map.bin string holds at most 127 bytes
  i32 period = 0;
  u32 once = 0;
  s.ReadI32(period);
  s.ReadU32(once);
  if (s.ReadFailed()) return false;
  // The value is read unsigned, so one upper bound is enough: a stored -1 arrives as 4294967295
  // and becomes none.
  if (stored > u32(ResourceNone)) {
    logPrintf("[cBonusPlace] %s: resource %u read as none\n", name.Text(), stored);
    stored = ResourceNone;
  }
  resource = i32(stored);
  resourceValue = amount;
  SetPeriod(period);
  isOnce = once != 0 ? 1 : 0;
  return true;
}

// The order and widths have to match LoadBinary: resource, amount, named bonus, period, then the
// once flag as a full 32-bit value.
void cBonusPlace::SaveBinary(cBinaryStream& s) {
  cObject::SaveBinary(s);
  s.WriteU32(u32(resource));
  s.WriteI32(resourceValue);
  s.WriteString(scoreBonus.Text());
  s.WriteI32(Period());
  s.WriteU32(isOnce);
}

void cBonusPlace::SaveIni(const char* file) {
  cObject::SaveIni(file);
  // The keys go under the object's name, so a nameless place writes none of its own.
  if (file == nullptr || file[0] == '\0' || name.Length() == 0) return;
  const char* section = name.Text();
  cResourceAmount{resource, resourceValue}.WriteIni(file, section);
  iniSetString(file, section, "scoreBonus", scoreBonus.Text());
  iniSetInt(file, section, "period", Period());
  iniSetInt(file, section, "isOnce", isOnce);
}

}  // namespace Map
