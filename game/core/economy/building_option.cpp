/*
 * Loads and saves one building's options, as ini text or as a binary stream. Each form has a
 * reader and a writer that must agree: on key names for ini, on field order for binary. Flags are
 * normalised to 0 or 1 in both directions, and the nested params and upgradeAmounts handle their
 * own fields within the same section or stream.
 */
#include "game/core/economy/building_option.h"

#include <cstring>

#include "engine/sys/ini.h"
#include "engine/sys/log.h"
#include "game/core/util/binary_stream.h"

namespace {
u8 Flag(i32 value) { return value != 0 ? 1 : 0; }

// The building kind, kept whole: one too long for the field is refused (left empty), never cut.
void SetId(cFixedString<100>& id, const char* text) {
  // Clearing first means a null or refused text leaves no earlier id behind.
  id.Clear();
  if (text == nullptr) return;
  if (std::strlen(text) > kOptionIdMax) {
    logPrintf("ERROR: building option id longer than %d characters refused: %s\n", int(kOptionIdMax), text);
    return;
  }
  id.Append(text);
}

i32 ReadWord(cBinaryStream& stream, bool& ok) {
  i32 value = 0;
  // The read stands left of && so that it runs even after an earlier failure; once false, ok stays
  // false. The value starts at 0 before the read.
  ok = stream.ReadI32(value) && ok;
  return value;
}
}  // namespace

cBuildingOption::cBuildingOption() {
  // Gives every time a default before any reader runs.
  for (i32& time : params.times) time = kDefaultOptionTime;
}

void cBuildingOption::ReadIni(const char* file, const char* section) {
  SetId(id, iniGetString(file, section, "id", ""));
  params.ReadIni(file, section);
  isPreferable = Flag(iniGetInt(file, section, "isPreferable", 0));
  // Stored inverted: the file says isDisabled, the field says enabled. A missing key reads as 0
  // and so leaves the building enabled.
  enabled = iniGetInt(file, section, "isDisabled", 0) == 0 ? 1 : 0;
  isUpgradeAfterSchool = Flag(iniGetInt(file, section, "isUpgradeAfterSchool", 0));
  upgradeLevel = iniGetInt(file, section, "upgradeLevel", 0);
  upgradeLevelMax = iniGetInt(file, section, "upgradeLevelMax", 0);
  upgradeAmounts.ReadIni(file, section);
  canBeBroken = Flag(iniGetInt(file, section, "canBeBroken", 0));
  // As with the other numbers here, a missing key overwrites the field with 0 rather than keeping
  // its old value.
  brokePeriodMin = iniGetInt(file, section, "brokePeriodMin", 0);
  brokePeriodMax = iniGetInt(file, section, "brokePeriodMax", 0);
  placeResourcePeriod1 = iniGetInt(file, section, "placeResourcePeriod1", 0);
  placeResourcePeriod2 = iniGetInt(file, section, "placeResourcePeriod2", 0);
}

void cBuildingOption::WriteIni(const char* file, const char* section) const {
  iniSetString(file, section, "id", id.Text());
  params.WriteIni(file, section);
  iniSetInt(file, section, "isPreferable", isPreferable != 0 ? 1 : 0);
  // Turns enabled back into isDisabled, so enabled = 1 is written as 0 and reads back as 1.
  iniSetInt(file, section, "isDisabled", enabled != 0 ? 0 : 1);
  iniSetInt(file, section, "isUpgradeAfterSchool", isUpgradeAfterSchool != 0 ? 1 : 0);
  iniSetInt(file, section, "upgradeLevel", upgradeLevel);
  iniSetInt(file, section, "upgradeLevelMax", upgradeLevelMax);
  upgradeAmounts.WriteIni(file, section);
  iniSetInt(file, section, "canBeBroken", canBeBroken != 0 ? 1 : 0);
  iniSetInt(file, section, "brokePeriodMin", brokePeriodMin);
  iniSetInt(file, section, "brokePeriodMax", brokePeriodMax);
  iniSetInt(file, section, "placeResourcePeriod1", placeResourcePeriod1);
  iniSetInt(file, section, "placeResourcePeriod2", placeResourcePeriod2);
}

// Fields carry no names in the stream, so the order of reads must match WriteBinary exactly. A
// failure does not stop the reading: the remaining fields are still assigned, and the caller
// learns of it from the result alone. An id refused for its length is logged but does not make the
// result false.
bool cBuildingOption::ReadBinary(cBinaryStream& stream) {
  SetId(id, stream.ReadString());
  bool ok = params.ReadBinary(stream);
  isPreferable = Flag(ReadWord(stream, ok));
  enabled = ReadWord(stream, ok) == 0 ? 1 : 0;
  isUpgradeAfterSchool = Flag(ReadWord(stream, ok));
  upgradeLevel = ReadWord(stream, ok);
  upgradeLevelMax = ReadWord(stream, ok);
  // Called before ok is tested, so the amounts are read even when something earlier failed.
  ok = upgradeAmounts.ReadBinary(stream) && ok;
  canBeBroken = Flag(ReadWord(stream, ok));
  brokePeriodMin = ReadWord(stream, ok);
  brokePeriodMax = ReadWord(stream, ok);
  placeResourcePeriod1 = ReadWord(stream, ok);
  placeResourcePeriod2 = ReadWord(stream, ok);
  return ok;
}

// Adding, removing or moving a field here needs the same step in ReadBinary, or every later field
// is read from the wrong place.
void cBuildingOption::WriteBinary(cBinaryStream& stream) const {
  stream.WriteString(id.Text());
  params.WriteBinary(stream);
  stream.WriteI32(isPreferable != 0 ? 1 : 0);
  // The inverted flag again, matching the == 0 test in ReadBinary.
  stream.WriteI32(enabled != 0 ? 0 : 1);
  stream.WriteI32(isUpgradeAfterSchool != 0 ? 1 : 0);
  stream.WriteI32(upgradeLevel);
  stream.WriteI32(upgradeLevelMax);
  upgradeAmounts.WriteBinary(stream);
  stream.WriteI32(canBeBroken != 0 ? 1 : 0);
  stream.WriteI32(brokePeriodMin);
  stream.WriteI32(brokePeriodMax);
  stream.WriteI32(placeResourcePeriod1);
  stream.WriteI32(placeResourcePeriod2);
}

void cBuildingOption::Assign(const cBuildingOption& other) {
  // Assigning an option to itself is skipped.
  if (&other != this) *this = other;
}
