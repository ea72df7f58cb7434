/*
 * Runs a worker's loop on a menu map. When the idle timer ends, Update draws a mode and asks
 * PickTarget for a building, then either acts at once or calls WalkTo; after a walk, ActOnStop
 * carries out the mode kept from that draw. StartIdle, HideInside and WorkInside all restart the
 * idle timer, which brings on the next draw. SetMenuMap has to supply the map and finder first,
 * since without them PickTarget returns -1 and the worker just stands.
 */
#include "game/map/workers/menu_person.h"

#include <string>

#include "engine/sys/ini.h"
#include "game/core/util/binary_stream.h"
#include "game/core/util/object_type_keys.h"
#include "game/core/util/random_lcg.h"
#include "game/core/util/round_int.h"
#include "game/core/util/small_vector.h"
#include "game/map/buildings/menu_building.h"
#include "game/map/core/map.h"
#include "game/map/paths/path_finder.h"

namespace Map {

namespace {

cRandomLcg& Random() { return PresentationRandom(); }

// The walking rows a stroll draws from, in the order of the draw.
constexpr i32 kStrollRows[3] = {ActionMove, ActionMoveWithBag, ActionMoveWithWater};

}  // namespace

cPersonForMenuMap::cPersonForMenuMap() {
  SetFlag(ObjectFlags::Hidden, false);
  SetFlag(ObjectFlags::Pickable, true);
}

// Both pointers are only stored, so they must stay valid until another call replaces them.
void cPersonForMenuMap::SetMenuMap(cMap* map, cPathFinder* pathFinder) {
  menuMap = map;
  finder = pathFinder;
}

void cPersonForMenuMap::SetDisabled(bool on) {
  disabled = on;
  // Enabling shows the worker even if it was hiding inside when it was disabled.
  SetHidden(on);
}

void cPersonForMenuMap::LoadSkin() {
  // Episode 0 reads the section "Worker1"; widening to i64 before adding 1 keeps the largest i32
  // from overflowing.
  const std::string section = kSkinSection + std::to_string(i64(episode) + 1);
  for (i32 row : {ActionMove, ActionMoveWithWater, ActionMoveWithBag, ActionStay}) {
    LoadActionRow(kPersonsFile, section.c_str(), row);
  }
}

bool cPersonForMenuMap::LoadAnimsBinary(cBinaryStream& s) {
  if (!s.ReadI32(episode)) return false;
  LoadSkin();
  return cObject::LoadAnimsBinary(s);
}

// Does not call cPerson's version, which would also load the dust and overwrite the shared
// gBaseWalkPeriod.
bool cPersonForMenuMap::LoadAnimsIni(const char* file, const char* section) {
  episode = iniGetInt(file, section, "episode", 0);
  LoadSkin();
  return true;
}

void cPersonForMenuMap::SaveAnimsBinary(cBinaryStream& s) {
  s.WriteI32(episode);
  cObject::SaveAnimsBinary(s);
}

void cPersonForMenuMap::SaveAnimsIni(const char* file, const char* section) {
  if (file != nullptr && file[0] != '\0' && section != nullptr && section[0] != '\0') {
    iniSetInt(file, section, "episode", episode);
  }
  cObject::SaveAnimsIni(file, section);
}

bool cPersonForMenuMap::LoadIni(const char* file, const char* section) {
  if (!cPerson::LoadIni(file, section)) return false;
  level = iniGetInt(file, section, "level", 0);
  return true;
}

bool cPersonForMenuMap::LoadBinary(cBinaryStream& s) {
  if (!cPerson::LoadBinary(s)) return false;
  return s.ReadI32(level);
}

void cPersonForMenuMap::SaveBinary(cBinaryStream& s) {
  cPerson::SaveBinary(s);
  s.WriteI32(level);
}

void cPersonForMenuMap::SaveIni(const char* file) {
  cPerson::SaveIni(file);
  if (file == nullptr || file[0] == '\0' || name.Length() == 0) return;
  iniSetInt(file, name.Text(), "level", level);
}

void cPersonForMenuMap::PostLoadInit() {
  cPerson::PostLoadInit();
  StartIdle();
}

void cPersonForMenuMap::RestartIdleTimer() {
  const i32 r = Random().Next();
  // A draw of 0 gives 2000 ms and one of 32767 gives 15000; 16384 gives 2000 + 6500 = 8500.
  idleTimer.period = kIdleMinMs + RoundToInt(f64(r) / 32767.0 * f64(kIdleSpanMs));
  idleTimer.Rewind();
}

void cPersonForMenuMap::StartIdle() {
  RestartIdleTimer();
  // The stay gets the idle timer's own period, so the standing ends as the next choice falls due.
  StayFor(idleTimer.period);
  SetHidden(false);
}

void cPersonForMenuMap::HideInside() {
  RestartIdleTimer();
  SetHidden(true);
}

void cPersonForMenuMap::WorkInside(i32 target) {
  auto* building = menuMap != nullptr ? dynamic_cast<cBuildingForMenuMap*>(menuMap->FindObject(target)) : nullptr;
  // The building's play time and the worker's hiding time are separate draws, so the worker may
  // come out before the work ends. Without a building the worker still hides.
  if (building != nullptr) building->workSet.Play(kWorkState, Random().RandRange(kWorkMinMs, kWorkMaxMs));
  HideInside();
}

i32 cPersonForMenuMap::PickTarget() {
  if (menuMap == nullptr || finder == nullptr) return -1;
  cSmallVector<i32, 10> candidates;
  for (i32 i = 0; i < menuMap->Count(); ++i) {
    cObject* object = menuMap->At(i);
    if (object == nullptr || object->typeKey != ObjectTypeKey::menuBuilding) continue;
    auto* building = dynamic_cast<cBuildingForMenuMap*>(object);
    if (building == nullptr || building->Has(ObjectFlags::Hidden) || !building->workSet.clock.Has(kTimerFinished)) {
      continue;
    }
    candidates.Append(building->id);
  }
  if (candidates.Count() == 0) return -1;
  candidates.Shuffle(candidates.Count(), Random());
  return candidates.At(0);
}

void cPersonForMenuMap::WalkTo(i32 target) {
  if (menuMap == nullptr || finder == nullptr) return;
  const cObject* to = menuMap->FindObject(target);
  if (to == nullptr) return;
  Path path;
  finder->FindPathToObject(path, this, to);
  if (path.Count() == 0) return;
  SetHidden(false);
  action = kStrollRows[Random().RandInt(3)];
  strolling = 1;
  MoveTo(path, true, 0.0f, target);
  walkPending = true;
}

void cPersonForMenuMap::ActOnStop() {
  if (mode == MenuPersonStand) {
    StartIdle();
  } else if (mode == MenuPersonHide) {
    HideInside();
  } else {
    WorkInside(targetId);
  }
}

bool cPersonForMenuMap::Update(i32 dt) {
  if (disabled) return false;
  cPerson::Update(dt);
  if (idleTimer.Update(dt)) {
    // Scales a draw of 0..32767 to a mode of 0..2: 20000 * 3 / 32768 is 1, MenuPersonHide.
    const i32 r = Random().Next() * 3 / 32768;
    const i32 target = PickTarget();
    // targetId still names the building of the last walk here, so drawing the same one again needs
    // no walk and the mode is acted on at once.
    if (target == -1 || (r == MenuPersonStand && target == targetId)) {
      StartIdle();
    } else if (target != targetId) {
      WalkTo(target);
    } else if (r == MenuPersonWork) {
      WorkInside(target);
    } else {
      HideInside();
    }
    // Kept whichever branch ran, as ActOnStop reads it when the walk is over.
    mode = r;
  }
  // cPerson::Update above has already advanced the walk, so a stop is handled in the same step;
  // clearing walkPending makes it happen once per walk.
  if (walkPending && !IsWalking()) {
    ActOnStop();
    walkPending = false;
  }
  return false;
}

void SetMenuMapForWorkers(cMap& map, cPathFinder* finder) {
  for (i32 i = 0; i < map.Count(); ++i) {
    cObject* object = map.At(i);
    if (object == nullptr || object->typeKey != ObjectTypeKey::menuPerson) continue;
    if (auto* worker = dynamic_cast<cPersonForMenuMap*>(object)) worker->SetMenuMap(&map, finder);
  }
}

}  // namespace Map
