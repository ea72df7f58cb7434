/*
 * Passes the level rules' requests on to the global map, its objects and the fog. Objects are
 * looked up by id on each call, so no object pointer is kept here between calls, and the map and
 * fog pointers are tested before use. Focus lives as a flag on the objects themselves: a hover
 * updates one object and sweeps the flag from the others.
 */
#include "game/core/level/level_map.h"

#include "game/core/economy/level_balance.h"
#include "game/core/events/level_hooks.h"
#include "game/map/buildings/building_place.h"
#include "game/map/core/map.h"
#include "game/map/core/map_globals.h"
#include "game/map/core/map_object.h"
#include "game/map/fog/fog.h"
#include "game/map/workers/walking_total.h"

namespace Game {

namespace {

Map::cObject* Find(i32 id) { return gLevelMap != nullptr ? gLevelMap->FindObject(id) : nullptr; }

// OnUnfocus runs before the flag is cleared, so the handler still finds the object marked as
// focused.
void Unfocus(Map::cObject* object, Point at) {
  object->OnUnfocus(at);
  object->SetFlag(Map::ObjectFlags::Focused, false);
}

}  // namespace

bool LevelMapExists() { return gLevelMap != nullptr; }

void UpdateLevelMap(i32 dt) {
  if (gLevelMap == nullptr) return;
  gLevelMap->UpdateAnimations(dt);
  gLevelMap->Update(dt);
}

void UpdateLevelMapIdle(i32 dt) {
  if (gLevelMap != nullptr) gLevelMap->UpdateIdle(dt);
}

bool ClickLevelObject(i32 id, bool visibleOnly) {
  Map::cObject* object = Find(id);
  if (object == nullptr) return false;
  if (visibleOnly && object->Has(Map::ObjectFlags::RemoveMe)) return false;
  return object->OnClick(true);
}

bool LevelObjectExists(i32 id) { return Find(id) != nullptr; }

i32 BuildAtPlace(i32 placeId, u32 kindKey) {
  Map::cObject* place = Find(placeId);
  return place != nullptr ? Map::BuildOnPlace(place, kindKey) : -1;
}

bool HandleIconCommand(i32 parentId, i32 iconId, bool commit) {
  Map::cObject* parent = Find(parentId);
  Map::cObject* icon = Find(iconId);
  if (parent == nullptr || icon == nullptr) return false;
  // The icon only supplies the command key; its parent carries the command out, so both must still
  // be on the map.
  return parent->HandleCommand(icon->subTypeKey, iconId, commit ? 1 : 0);
}

void HoverLevelObject(i32 id, Point at) {
  if (gLevelMap == nullptr) return;
  Map::cObject* hovered = id != -1 ? Find(id) : nullptr;
  // A point under the fog counts as no object, so the sweep below also takes the focus from
  // whatever had it.
  if (hovered != nullptr && IsUnderFog(at)) hovered = nullptr;
  if (hovered != nullptr) {
    hovered->UpdateFocus(at);
    hovered->OnHover(at);
  }
  for (i32 i = 0; i < gLevelMap->Count(); ++i) {
    Map::cObject* object = gLevelMap->At(i);
    // The hovered object is left out, so it keeps its focus while the pointer moves over it
    // instead of losing and regaining it.
    if (object != nullptr && object != hovered && object->Has(Map::ObjectFlags::Focused)) Unfocus(object, at);
  }
}

void UnfocusLevelObjects(Point at) {
  if (gLevelMap == nullptr) return;
  for (i32 i = 0; i < gLevelMap->Count(); ++i) {
    Map::cObject* object = gLevelMap->At(i);
    if (object != nullptr && object->Has(Map::ObjectFlags::Focused)) Unfocus(object, at);
  }
}

bool IsUnderFog(Point at) {
  bool (*covered)(Point) = LevelHooks().fogCovers;
  // The fog object alone proves nothing, since it outlives a level: the level's balance must turn
  // fog on too.
  if (gLevelMap == nullptr || Map::gFog == nullptr || gLevelBalance == nullptr || !gLevelBalance->fog) return false;
  return covered != nullptr && covered(at);
}

cObserver* LevelFogObserver() { return Map::gFog; }

void ShowLevelFog(bool on) {
  if (Map::gFog != nullptr) Map::gFog->SetHidden(!on);
}

void SetLevelFogTotemsDone() {
  if (Map::gFog != nullptr) Map::gFog->areTotemsDone = 1;
}

// With 3 totems expected, 2 lit answer false and 3 answer true; 0 lit of 0 expected is true as
// well.
bool LevelFogAwaitsTotems() { return Map::gFog != nullptr && Map::gFog->litTotems == Map::gFog->expectedTotems; }

f32 LevelWalkedDistance() { return Map::gWalkingTotal; }

}  // namespace Game
