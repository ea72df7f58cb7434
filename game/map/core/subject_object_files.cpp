// The two file forms of a subject object: its block of a map.bin record and its map.ini keys,
// the display name from the name key, and the refusal sound of each form.
#include <cstdio>

#include "engine/sys/ini.h"
#include "game/core/util/binary_stream.h"
#include "game/map/core/subject_object.h"

namespace Map {

namespace {

// The display name comes from this file at load time and is not itself saved; the two save
// functions write only the name key.
constexpr const char* kTranslationFile = "data/translation.ini";

// A stored value s > 0 is the action s - 1; 0 or less keeps the default.
i32 PersonVisibleStateFrom(i32 stored, i32 current) { return stored > 0 ? stored - 1 : current; }

}  // namespace

void cSubjectObject::AppendWide(const wchar16* text) {
  // A null text, such as a failed lookup might hand over, appends nothing and leaves the name as
  // it stands.
  if (text != nullptr) displayName.append(text);
}

// Clearing comes before the key test, so an object loaded again with an empty key loses its old
// name, and a new translation never joins on to the previous one.
void cSubjectObject::ResolveDisplayName() {
  displayName.clear();
  if (nameKey.Length() == 0) return;
  AppendWide(iniGetKeyW(kTranslationFile, nameKey.Text()));
}

// The reads follow the order in which SaveBinary writes, so a field added here needs its write at
// the same place there. Failure is tested once after the last field, before the name is looked up
// and the refusal sound loaded.
bool cSubjectObject::LoadBinary(cBinaryStream& s) {
  if (!cObject::LoadBinary(s)) return false;
  if (!params.ReadBinary(s)) return false;
  i32 visible = 0;
  s.ReadI32(visible);
  personVisibleState = PersonVisibleStateFrom(visible, personVisibleState);
  AssignObjectText(nameKey, s.ReadString(), "name key");
  s.ReadF32(effectOffsetX);
  s.ReadF32(effectOffsetY);
  u8 cursorByte = 0;
  s.ReadU8(cursorByte);
  // The byte is read as signed, so 0xFF loads as -1; values from -128 to 127 survive a save and
  // load.
  cursor = i8(cursorByte);
  if (s.ReadFailed()) return false;
  ResolveDisplayName();
  refusalSound.Load(kRefusalSoundFile, kRefusalSectionBinary);
  return true;
}

bool cSubjectObject::LoadIni(const char* file, const char* section) {
  if (!cObject::LoadIni(file, section)) return false;
  params.ReadIni(file, section);
  personVisibleState = PersonVisibleStateFrom(iniGetInt(file, section, "personVisibleState", 0), personVisibleState);
  AssignObjectText(nameKey, iniGetString(file, section, "name", ""), "name key");
  effectOffsetX = iniGetFloat(file, section, "effectOffsetX", 0.0f);
  effectOffsetY = iniGetFloat(file, section, "effectOffsetY", 0.0f);
  cursor = iniGetInt(file, section, "cursor", 0);
  ResolveDisplayName();
  refusalSound.Load(kRefusalSoundFile, kRefusalSectionIni);
  return true;
}

void cSubjectObject::SaveBinary(cBinaryStream& s) {
  cObject::SaveBinary(s);
  params.WriteBinary(s);
  // One is added to undo the shift made on loading: state 8 is stored as 9, and state 0 as 1,
  // because a stored 0 would mean keep the default.
  s.WriteI32(personVisibleState + 1);
  s.WriteString(nameKey.Text());
  s.WriteF32(effectOffsetX);
  s.WriteF32(effectOffsetY);
  s.WriteU8(u8(cursor));
}

void cSubjectObject::SaveIni(const char* file) {
  cObject::SaveIni(file);
  // The object's own name is the section to write to, so an unnamed object stores none of the keys
  // below.
  if (file == nullptr || file[0] == '\0' || name.Length() == 0) return;
  const char* section = name.Text();
  params.WriteIni(file, section);
  iniSetInt(file, section, "personVisibleState", personVisibleState + 1);
  // The key "name" holds the translation key, not the object's own name, which is the section.
  iniSetString(file, section, "name", nameKey.Text());
  iniSetFloat(file, section, "effectOffsetX", effectOffsetX);
  iniSetFloat(file, section, "effectOffsetY", effectOffsetY);
  iniSetInt(file, section, "cursor", cursor);
}

}  // namespace Map
