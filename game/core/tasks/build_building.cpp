/*
 * Counts finished buildings of one kind. Load reads the kind's word after the shared keys, and
 * OnEvent looks the building up on the level map by its object id, since the kind is checked on
 * the map object and not on the event.
 */
#include "game/core/tasks/build_building.h"

#include <cstring>

#include "engine/sys/ini.h"
#include "game/core/debug/file_notes.h"
#include "game/core/economy/level_balance.h"
#include "game/core/util/name_hash.h"
#include "game/map/core/map.h"
#include "game/map/core/map_object.h"

namespace Task {

namespace {
constexpr i32 kEvents[] = {EventBuildingBuilt};
}  // namespace

std::span<const i32> cBuildBuilding::KindEvents() const { return kEvents; }

bool cBuildBuilding::Load(const char* path, const char* section) {
  if (!cLevelTask::Load(path, section)) return false;
  if (!ReadText(path, section, "building", building)) return false;
  // An unknown word is only noted; the task still loads, and NoteUnwinnable later counts it among
  // those that can never be done.
  if (!CanComplete())
    LogFileNoteOnce(path, section, "building", "\"%s\" is no building kind; the task can never be done", building.Text());
  return true;
}

bool cBuildBuilding::CanComplete() const {
  for (const char* kind : kBuildingKinds) {
    if (std::strcmp(kind, building.Text()) == 0) return true;
  }
  return false;
}

void cBuildBuilding::Save(const char* path) {
  cLevelTask::Save(path);
  if (path == nullptr || path[0] == '\0' || name.Length() == 0) return;
  iniSetString(path, name.Text(), "building", building.Text());
}

bool cBuildBuilding::Validate() { return building.Length() > 0; }

void cBuildBuilding::OnEvent(const cGameEvent& event) {
  cLevelTask::OnEvent(event);
  // Buildings finished after completion are not counted, and without a map the kind cannot be
  // checked.
  if (event.id != EventBuildingBuilt || done || gLevelMap == nullptr) return;
  const Map::cObject* built = gLevelMap->FindObject(event.objectId);
  // An id that is not on the map is ignored like a building of another kind.
  if (built == nullptr || built->typeKey != HashString("building") || built->subTypeKey != HashString(building.Text()))
    return;
  CountEvent(EventPoint(event));
}

}  // namespace Task
