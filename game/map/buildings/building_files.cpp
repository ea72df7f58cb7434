// A building's map records (map.ini keys and its map.bin block), its per-kind configuration of
// data/buildings/buildings.ini, its animation sets and sounds, and the set-up after loading.
#include <string>

#include "engine/snd/snd.h"
#include "engine/sys/ini.h"
#include "engine/sys/log.h"
#include "game/core/anim/animation_manager.h"
#include "game/core/economy/workers_skin.h"
#include "game/core/util/binary_stream.h"
#include "game/map/buildings/building.h"
#include "game/map/buildings/work_sound_list.h"

namespace Map {

namespace {

// Returns an owned copy of the text, so a caller can keep it across further ini reads; a missing
// key gives an empty string, which the callers take as "no script".
std::string KindsText(const char* section, const char* key) {
  return iniGetString(cBuilding::kKindsFile, section, key, "");
}

// An unknown effect name leaves the animation as it was, so a missing prototype is no error here.
void AssignEffect(cAnimation& anim, const char* name) {
  if (const cAnimation* prototype = Core::AnimationManager().Get(name)) anim.Assign(*prototype);
}

}  // namespace

// The first skin has no number in its key and the rest count from two: skin 0 gives "animScript",
// skin 1 gives "animScript2", skin 2 gives "animScript3".
cFixedString<32> cBuilding::AnimScriptKey(i32 skin) {
  cFixedString<32> key;
  key.Append("animScript");
  if (skin > 0) key.AppendFormat("%d", skin + 1);
  return key;
}

// BuildingUnset is the upper end of the accepted range and quietly becomes BuildingNormal. Values
// outside the range also become BuildingNormal, but with a log line that names the building.
i32 cBuilding::StoredState(i32 value, const char* what) {
  if (value == BuildingUnset) return BuildingNormal;
  if (value < BuildingNormal || value > BuildingUnset) {
    logPrintf("[cBuilding] %s: state %d read as 0\n", what, value);
    return BuildingNormal;
  }
  return value;
}

// Whether the idle set is playing must be read before the sets are cleared. If the kind has no
// script for the current skin, a reload returns with all four sets empty.
void cBuilding::LoadAnims(bool reload) {
  const bool idlePlaying = !idleSet.clock.Has(kTimerFinished);
  if (reload) {
    fireSet.Clear();
    idleSet.Clear();
    workSet.Clear();
    joySet.Clear();
  }
  // The section is the building's kind, so subType must already be filled by the base class
  // loader.
  const std::string script = KindsText(subType.Text(), AnimScriptKey(CurrentWorkersSkin()).Text());
  if (script.empty()) return;
  fireSet.Load(script.c_str(), "Fire");
  fireSet.Load(script.c_str(), "FireDying");
  idleSet.Load(script.c_str(), "Idle");
  workSet.Load(script.c_str(), "WorkerOperation");
  workSet.Load(script.c_str(), "WorkerOperation2");
  joySet.Load(script.c_str(), "WorkerJoy");
  // A reload keeps the building idling in its new look.
  if (reload && idlePlaying) idleSet.Play("Idle", 0);
}

void cBuilding::LoadSoundScript() {
  LoadAnims(false);
  const std::string script = KindsText(subType.Text(), "soundScript");
  if (!script.empty()) soundSet.Load(script.c_str(), subType.Text());
}

// The state is only stored here. Its hooks, look and sounds wait for PostLoadInit, which enters
// the same state again once the effects are assigned.
bool cBuilding::LoadIni(const char* file, const char* section) {
  if (!cSubjectObject::LoadIni(file, section)) return false;
  isBreak = iniGetInt(file, section, "isBreak", 0) != 0 ? 1 : 0;
  ApplyUpgradeLevels(iniGetInt(file, section, "upgradeLevel", 0));
  upgradeLevelMax = iniGetInt(file, section, "upgradeLevelMax", 0);
  fireSourcesMax = iniGetInt(file, section, "fireSourcesMax", 0);
  isStateNormalAfterFire = iniGetInt(file, section, "isStateNormalAfterFire", 0) != 0 ? 1 : 0;
  LoadSoundScript();
  state = StoredState(iniGetInt(file, section, "state", 0), name.Text());
  return true;
}

// Reads must follow the field order and widths of SaveBinary exactly, since the block holds no
// keys or sizes.
bool cBuilding::LoadBinary(cBinaryStream& s) {
  if (!cSubjectObject::LoadBinary(s)) return false;
  u32 reserved = 0;
  s.ReadU32(reserved);
  s.ReadU32(reserved);
  u32 breakable = 0;
  s.ReadU32(breakable);
  isBreak = breakable != 0 ? 1 : 0;
  i32 levels = 0;
  s.ReadI32(levels);
  // Checked before the level is applied, so a block that ends early never upgrades the building by
  // a count that was not read.
  if (s.ReadFailed()) return false;
  ApplyUpgradeLevels(levels);
  s.ReadI32(upgradeLevelMax);
  s.ReadU32(reserved);
  s.ReadI32(fireSourcesMax);
  u8 normalAfterFire = 0;
  s.ReadU8(normalAfterFire);
  isStateNormalAfterFire = normalAfterFire != 0 ? 1 : 0;
  if (s.ReadFailed()) return false;
  LoadSoundScript();
  i32 stored = 0;
  s.ReadI32(stored);
  state = StoredState(stored, name.Text());
  return !s.ReadFailed();
}

// The zero words fill the places that LoadBinary reads into its reserved variable; dropping one
// would shift every later field. isBreak takes four bytes, while isStateNormalAfterFire takes one.
void cBuilding::SaveBinary(cBinaryStream& s) {
  cSubjectObject::SaveBinary(s);
  s.WriteU32(0);
  s.WriteU32(0);
  s.WriteU32(isBreak);
  s.WriteI32(upgradeLevel);
  s.WriteI32(upgradeLevelMax);
  s.WriteU32(0);
  s.WriteI32(fireSourcesMax);
  s.WriteU8(isStateNormalAfterFire);
  s.WriteI32(state);
}

void cBuilding::SaveIni(const char* file) {
  cSubjectObject::SaveIni(file);
  // The name serves as the section, so a nameless building has nowhere to write its keys.
  if (file == nullptr || file[0] == '\0' || name.Length() == 0) return;
  const char* section = name.Text();
  iniSetInt(file, section, "isBreak", isBreak);
  iniSetInt(file, section, "upgradeLevel", upgradeLevel);
  iniSetInt(file, section, "upgradeLevelMax", upgradeLevelMax);
  iniSetInt(file, section, "fireSourcesMax", fireSourcesMax);
  iniSetInt(file, section, "isStateNormalAfterFire", isStateNormalAfterFire);
  iniSetString(file, section, "animScript", workSet.file.c_str());
  iniSetString(file, section, "childScript", kChildScript);
  iniSetInt(file, section, "state", state);
}

void cBuilding::SaveChildScript(cBinaryStream& s) { s.WriteString(kChildScript); }

void cBuilding::PostLoadInit() {
  // The effects and the fire sound come first, so that the loaded state re-entered below
  // starts its dust and its fire sound.
  AssignEffect(dustAnim, "BuildDust");
  AssignEffect(frozenBackAnim, "Building_Frozen1");
  AssignEffect(frozenFrontAnim, "Building_Frozen2");
  AssignEffect(meteorAnim, "Building_Meteor");
  StopDust();
  // Marked finished because Draw shows the meteor for as long as this flag is clear.
  meteorAnim.clock.Set(kTimerFinished, true);
  if (fireSound.sound == nullptr) fireSound.sound = sndGet(kFireSound, 0);
  // Old and new state are equal here, and the true flag keeps a loaded BuildingBuiltJoy from
  // playing its joy and creation effect again.
  SetState(state, true);
  idleSet.position = RoundedPosition();
  idleSet.Play("Idle", 0);
  // Removed before being added, so a second call leaves no double entries for this building.
  WorkSoundList().Remove(this);
  WorkSoundList().Add(this, &workSet);
  WorkSoundList().Add(this, &soundSet);
  cSubjectObject::PostLoadInit();
}

}  // namespace Map
