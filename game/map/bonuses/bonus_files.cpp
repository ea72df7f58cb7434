// A bonus's map records: its map.ini keys and its block of a map.bin record.
#include "engine/sys/ini.h"
#include "engine/sys/log.h"
#include "game/core/economy/resource_amount.h"
#include "game/core/util/binary_stream.h"
#include "game/map/bonuses/bonus.h"

namespace Map {

void cBonus::SetStoredResource(i32 value) {
  // The unsigned compare catches negative values as well: -1 becomes 4294967295 and reads as none.
  if (u32(value) > u32(ResourceNone)) {
    logPrintf("[cBonus] %s: resource %d read as none\n", name.Text(), value);
    value = ResourceNone;
  }
  resource = value;
}

void cBonus::LoadSounds(const char* section) {
  // The key is cleared first, so an object loaded again without a usable key does not keep the old
  // one.
  soundKey.Clear();
  if (!AssignObjectText(soundKey, section, "sound key") || soundKey.Length() == 0) return;
  soundSet.Load(kSoundFile, soundKey.Text());
}

bool cBonus::LoadIni(const char* file, const char* section) {
  if (!cSubjectObject::LoadIni(file, section)) return false;
  cResourceAmount amount;
  amount.ReadIni(file, section);
  resource = amount.resource;
  resourceValue = amount.amount;
  // Goes through SetLifeTime so that a count-down timer's value follows the period.
  SetLifeTime(iniGetInt(file, section, "lifeTime", 0));
  score = iniGetInt(file, section, "score", 0);
  LoadSounds(iniGetString(file, section, "soundKey", ""));
  return true;
}

bool cBonus::LoadBinary(cBinaryStream& s) {
  if (!cSubjectObject::LoadBinary(s)) return false;
  i32 stored = ResourceNone;
  s.ReadI32(stored);
  s.ReadI32(resourceValue);
  i32 life = 0;
  s.ReadI32(life);
  s.ReadI32(score);
  // This local hides the member of the same name; the member is filled by LoadSounds below.
  const char* soundKey = s.ReadString();
  // The resource, life time and sounds are applied only after the whole block has been read. The
  // amount and score go straight into their fields, so a failed load may already have changed
  // them.
  if (s.ReadFailed()) return false;
  SetStoredResource(stored);
  SetLifeTime(life);
  LoadSounds(soundKey);
  return true;
}

// The order has to match LoadBinary: resource, amount, life time, score, sound key. The resource
// is written unsigned and read signed, which keeps the same 32 bits.
void cBonus::SaveBinary(cBinaryStream& s) {
  cSubjectObject::SaveBinary(s);
  s.WriteU32(u32(resource));
  s.WriteI32(resourceValue);
  s.WriteI32(LifeTime());
  s.WriteI32(score);
  s.WriteString(soundKey.Text());
}

void cBonus::SaveIni(const char* file) {
  cSubjectObject::SaveIni(file);
  // The object's name is the section to write to, so without a name or a file there is nowhere to
  // put the keys.
  if (file == nullptr || file[0] == '\0' || name.Length() == 0) return;
  const char* section = name.Text();
  // A bonus without a resource writes no resource keys.
  if (resource != ResourceNone) cResourceAmount{resource, resourceValue}.WriteIni(file, section);
  iniSetInt(file, section, "lifeTime", LifeTime());
  iniSetInt(file, section, "score", score);
  iniSetString(file, section, "childScript", kChildScript);
  iniSetString(file, section, "soundKey", soundKey.Text());
}

void cBonus::SaveChildScript(cBinaryStream& s) { s.WriteString(kChildScript); }

}  // namespace Map
