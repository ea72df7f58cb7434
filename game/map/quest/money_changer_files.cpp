// The money changer's map records: the goods of one exchange after the subject object's part.
#include "engine/sys/ini.h"
#include "game/core/debug/file_notes.h"
#include "game/core/economy/resource_amount.h"
#include "game/core/util/binary_stream.h"
#include "game/map/quest/money_changer.h"

namespace Map {

namespace {

// LoadBinary gets a stream without a file name, so its notes use this one.
constexpr const char* kBinaryFile = "map.bin";

}  // namespace

// Both loaders pass their values through here, which keeps the amount at 0 or more, and at 0 when
// there is no resource.
void cMoneyChanger::SetGoods(i32 stored, i32 value, const char* file) {
  // The unsigned comparison also catches negatives: -1 becomes 4294967295. ResourceNone itself
  // passes without a note. Clearing the value here keeps a bad resource from logging a second note
  // about its amount.
  if (u32(stored) > u32(ResourceNone)) {
    LogFileNoteOnce(file, name.Text(), "resource", "%d is no resource, none used", stored);
    stored = ResourceNone;
    value = 0;
  }
  if (value < 0) {
    LogFileNoteOnce(file, name.Text(), "resourceValue", "%d is below 0, 0 used", value);
    value = 0;
  }
  resource = stored;
  amount = stored == ResourceNone ? 0 : value;
}

bool cMoneyChanger::LoadIni(const char* file, const char* section) {
  if (!cSubjectObject::LoadIni(file, section)) return false;
  cResourceAmount goods;
  goods.ReadIni(file, section);
  SetGoods(goods.resource, goods.amount, file);
  return true;
}

bool cMoneyChanger::LoadBinary(cBinaryStream& s) {
  if (!cSubjectObject::LoadBinary(s)) return false;
  u32 stored = ResourceNone;
  u32 value = 0;
  s.ReadU32(stored);
  s.ReadU32(value);
  // One check covers both reads; after a failure the goods keep their former values.
  if (s.ReadFailed()) return false;
  // A stored 0xFFFFFFFF turns into -1 here and SetGoods makes it 0.
  SetGoods(i32(stored), i32(value), kBinaryFile);
  return true;
}

void cMoneyChanger::SaveBinary(cBinaryStream& s) {
  cSubjectObject::SaveBinary(s);
  // LoadBinary reads in this same order, resource before amount, after the base part.
  s.WriteU32(u32(resource));
  s.WriteU32(u32(amount));
}

void cMoneyChanger::SaveIni(const char* file) {
  cSubjectObject::SaveIni(file);
  // The object's name is the section written to, so without a name or a file the goods are not
  // saved.
  if (file == nullptr || file[0] == '\0' || name.Length() == 0) return;
  cResourceAmount{resource, amount}.WriteIni(file, name.Text());
  iniSetString(file, name.Text(), "childScript", kChildScript);
}

void cMoneyChanger::SaveChildScript(cBinaryStream& s) { s.WriteString(kChildScript); }

}  // namespace Map
