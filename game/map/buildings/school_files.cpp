// The school's map records (map.ini keys and its map.bin block) and its animation sets.
#include <string>

#include "engine/sys/ini.h"
#include "engine/sys/log.h"
#include "game/core/economy/resource_names.h"
#include "game/core/util/binary_stream.h"
#include "game/map/buildings/school.h"

namespace Map {

namespace {

// A period read from a map: a negative one (or one beyond i32 in map.bin) reads as 0.
i32 StoredPeriod(i64 value, const char* owner, const char* key) {
  // The i64 parameter keeps a u32 from map.bin from turning negative: 0x80000000 arrives as
  // 2147483648, is over the limit and reads as 0.
  if (value >= 0 && value <= 0x7FFFFFFF) return i32(value);
  logPrintf("[cSchool] %s: %s %lld read as 0\n", owner, key, static_cast<long long>(value));
  return 0;
}

// Steps count from 0 in the code and from 1 in the map: prefix "resourceType" with step 0 gives
// "resourceType1", and step 3 gives "resourceType4".
cFixedString<32> StepKey(const char* prefix, i32 step) {
  cFixedString<32> key;
  key.AppendFormat("%s%d", prefix, step + 1);
  return key;
}

}  // namespace

void cSchool::AssignShaman(const char* text) { AssignObjectText(shaman, text, "shaman"); }

bool cSchool::LoadIni(const char* file, const char* section) {
  // The building's part must come first: the name used below to log bad periods is taken after it.
  if (!cBuilding::LoadIni(file, section)) return false;
  const char* owner = name.Text();
  workTimer.period = StoredPeriod(iniGetInt(file, section, "workPeriod", 0), owner, "workPeriod");
  periodMin = StoredPeriod(iniGetInt(file, section, "periodMin", 0), owner, "periodMin");
  periodMax = StoredPeriod(iniGetInt(file, section, "periodMax", 0), owner, "periodMax");
  for (i32 i = 0; i < kSteps; ++i) {
    // A step whose resource is none ends the training, so FinishStep never reaches steps filled in
    // after such a gap.
    steps[i].resource = FindResourceIndex(iniGetString(file, section, StepKey("resourceType", i).Text(), ""));
    steps[i].amount = iniGetInt(file, section, StepKey("resourceValue", i).Text(), 0);
  }
  AssignShaman(iniGetString(file, section, "shaman", ""));
  return true;
}

bool cSchool::LoadBinary(cBinaryStream& s) {
  if (!cBuilding::LoadBinary(s)) return false;
  // Everything is read into locals and assigned only after the stream check, so a block that is
  // cut short leaves the school's own fields as they were. The order must match SaveBinary: three
  // periods, four pairs of resource and amount, then the shaman's name.
  u32 periods[3] = {};
  for (u32& p : periods) s.ReadU32(p);
  u32 stored[kSteps][2] = {};
  for (auto& step : stored) {
    s.ReadU32(step[0]);
    s.ReadU32(step[1]);
  }
  const std::string text = s.ReadString();
  if (s.ReadFailed()) return false;
  const char* owner = name.Text();
  workTimer.period = StoredPeriod(periods[0], owner, "workPeriod");
  periodMin = StoredPeriod(periods[1], owner, "periodMin");
  periodMax = StoredPeriod(periods[2], owner, "periodMax");
  for (i32 i = 0; i < kSteps; ++i) {
    // The unsigned comparison also catches a negative resource, which was stored as a huge number.
    // Only the resource is replaced; the step keeps its amount.
    if (stored[i][0] > u32(ResourceNone)) {
      logPrintf("[cSchool] %s: resource %u of step %d read as none\n", owner, stored[i][0], i + 1);
      stored[i][0] = ResourceNone;
    }
    steps[i].resource = i32(stored[i][0]);
    // The cast undoes the one in SaveBinary: an amount of -5 is stored as 0xFFFFFFFB and comes
    // back as -5.
    steps[i].amount = i32(stored[i][1]);
  }
  AssignShaman(text.c_str());
  return true;
}

void cSchool::SaveBinary(cBinaryStream& s) {
  cBuilding::SaveBinary(s);
  s.WriteU32(u32(workTimer.period));
  s.WriteU32(u32(periodMin));
  s.WriteU32(u32(periodMax));
  // All four steps are written, unused ones included, because LoadBinary expects a fixed number of
  // pairs.
  for (const cSchoolStep& step : steps) {
    s.WriteU32(u32(step.resource));
    s.WriteU32(u32(step.amount));
  }
  s.WriteString(shaman.Text());
}

void cSchool::SaveIni(const char* file) {
  cBuilding::SaveIni(file);
  // The section is the school's name, so a nameless school writes none of its own keys.
  if (file == nullptr || file[0] == '\0' || name.Length() == 0) return;
  const char* section = name.Text();
  iniSetInt(file, section, "workPeriod", workTimer.period);
  iniSetInt(file, section, "periodMin", periodMin);
  iniSetInt(file, section, "periodMax", periodMax);
  for (i32 i = 0; i < kSteps; ++i) {
    // Resources go to the ini file by name but to map.bin by index, so reordering the resource
    // indices would change the meaning of existing map.bin files.
    IniWriteResourceName(steps[i].resource, file, section, StepKey("resourceType", i).Text());
    iniSetInt(file, section, StepKey("resourceValue", i).Text(), steps[i].amount);
  }
  iniSetString(file, section, "shaman", shaman.Text());
}

void cSchool::LoadAnims(bool reload) {
  cBuilding::LoadAnims(reload);
  // Cleared before the script check, so a reload without an Idle file leaves both sets empty.
  if (reload) {
    idle2Set.Clear();
    pupilSet.Clear();
  }
  // The states live in the file of the building's Idle set.
  const std::string script = idleSet.file;
  if (script.empty()) return;
  idle2Set.Load(script.c_str(), kIdle2);
  // Success and failure share one set, as the pupil shows only one of them at a time. Idle2 has
  // its own set because it alternates with Idle independently of the pupil.
  pupilSet.Load(script.c_str(), kSuccess);
  pupilSet.Load(script.c_str(), kFailure);
}

}  // namespace Map
