/*
 * Holds a map's objects in one owning array, with an index by id that has to change whenever the
 * array does. Adding appends and asks for a sort. RemoveObject only marks an object and its
 * children, and PurgeRemoved, which Update runs after its object loop, destroys what is marked.
 * The array's order is the draw order, so Pick walks it backwards. Once the objects are loaded,
 * FinishLoad blocks their obstacles, runs their late set-up and passes the buildings to the path
 * finder.
 */
#include "game/map/core/map.h"

#include <algorithm>

#include "engine/sys/log.h"
#include "game/core/util/object_type_keys.h"
#include "game/core/debug/debug_switches.h"
#include "game/core/events/event_dispatcher.h"
#include "game/core/util/binary_stream.h"
#include "game/core/util/name_hash.h"
#include "game/map/core/map_object.h"
#include "game/map/core/map_seams.h"
#include "game/map/core/object_factory.h"

cMap* gLevelMap = nullptr;

namespace {

using Map::ObjectFlags::Hidden;
using Map::ObjectFlags::Obstacle;
using Map::ObjectFlags::RemoveMe;

constexpr i32 kMapWidth = 1024;
constexpr i32 kMapHeight = 768;

// Both ends are included: -5 gives 0, and 1030 with hi 1024 gives 1024.
i32 Clamp(i32 v, i32 hi) { return v <= 0 ? 0 : (v >= hi ? hi : v); }

void SendObjectEvent(i32 eventId, i32 objectId) {
  if (gEventDispatcher == nullptr) return;
  cGameEvent event;
  InitGameEvent(event, eventId);
  event.objectId = objectId;
  SendGameEvent(event);
}

// Visible before hidden, then layer, round y, round x, id: a strict order on all five keys.
bool DrawsBefore(const Map::cObject* a, const Map::cObject* b) {
  // Nulls go last and two nulls count as equal, which keeps the order strict as std::stable_sort
  // requires.
  if (a == nullptr || b == nullptr) return a != nullptr && b == nullptr;
  const bool aHidden = a->Has(Hidden);
  const bool bHidden = b->Has(Hidden);
  if (aHidden != bHidden) return bHidden;
  if (a->layer != b->layer) return a->layer < b->layer;
  const Point pa = a->RoundedPosition();
  const Point pb = b->RoundedPosition();
  if (pa.y != pb.y) return pa.y < pb.y;
  if (pa.x != pb.x) return pa.x < pb.x;
  return a->id < b->id;
}

}  // namespace

cMap::cMap() { objects_.Reserve(kReserved); }

cMap::~cMap() {
  ResetLevelEffects();
  Clear();
}

Map::cObject* cMap::At(i32 i) const {
  if (i < 0 || i >= objects_.Count()) return nullptr;
  return objects_.At(i);
}

i32 cMap::AddObject(Map::cObject* object) {
  if (object == nullptr) return -1;
  objects_.Append(object);
  IndexObject(object);
  object->debugBits =
      (DebugSwitchOn(DebugSwitch::Game_Map_Show_Object_Bound) ? Map::ObjectDebugBits::ShowBound : 0) |
      (DebugSwitchOn(DebugSwitch::Game_Map_Show_Object_Support_Point) ? Map::ObjectDebugBits::ShowSupportPoints
                                                                      : 0) |
      (DebugSwitchOn(DebugSwitch::Game_Map_Show_Object_Id) ? Map::ObjectDebugBits::ShowId : 0);
  // Sent after indexing, so a listener that looks up the id finds the object.
  SendObjectEvent(EventObjectAdded, object->id);
  needsSort_ = 1;
  return object->id;
}

void cMap::RemoveObject(i32 id) {
  // Sent before the lookup, so it goes out even for an id no object holds.
  SendObjectEvent(EventObjectRemoved, id);
  Map::cObject* object = FindObject(id);
  if (object == nullptr) return;
  object->SetFlag(RemoveMe, true);
  // This looks the object up by id again, which works because a marked object stays indexed until
  // the purge.
  if (object->Has(Obstacle)) SetObstacleCells(id, false);
  // A child already marked is left to its own removal: a cycle of parent ids ends here.
  for (i32 i = 0; i < objects_.Count(); ++i) {
    // The recursive call marks objects but takes none out of the array, so i stays valid.
    Map::cObject* child = objects_.At(i);
    if (child != nullptr && child->parentId == id && !child->Has(RemoveMe)) RemoveObject(child->id);
  }
}

void cMap::DestroyObject(Map::cObject* object) { Map::DestroyObject(object); }

// Closes the gaps in one pass and keeps the order: from A, marked B, C, the object C moves to slot
// 1 and the tail is cut. Unindexing comes before destruction because it reads the object's id.
void cMap::PurgeRemoved() {
  i32 kept = 0;
  for (i32 i = 0; i < objects_.Count(); ++i) {
    Map::cObject* object = objects_.At(i);
    if (object != nullptr && object->Has(RemoveMe)) {
      UnindexObject(object);
      DestroyObject(object);
      continue;
    }
    objects_.At(kept++) = object;
  }
  while (objects_.Count() > kept) objects_.RemoveAt(objects_.Count() - 1);
}

i32 cMap::DetachObject(i32 id) {
  if (id == -1) return -1;
  for (i32 i = 0; i < objects_.Count(); ++i) {
    Map::cObject* object = objects_.At(i);
    if (object == nullptr || object->id != id) continue;
    objects_.RemoveAt(i);
    UnindexObject(object);
    DestroyObject(object);
    // Lets a forward loop carry on: after index 3 is removed it gets 2, and its next step lands on
    // the object that moved into 3. Removing index 0 gives -1, the same as finding nothing.
    return i - 1;
  }
  return -1;
}

void cMap::Clear() {
  for (i32 i = 0; i < objects_.Count(); ++i) DestroyObject(objects_.At(i));
  objects_ = cGrowArray<Map::cObject*>();
  ids_.clear();
}

void cMap::IndexObject(Map::cObject* object) {
  cIdEntry& entry = ids_[object->id];
  // Only the first holder of an id is stored. A second one just raises the count, which sends
  // FindObject to the array.
  if (entry.holders++ == 0) entry.object = object;
}

void cMap::UnindexObject(const Map::cObject* object) {
  const auto found = ids_.find(object->id);
  if (found == ids_.end()) return;
  cIdEntry& entry = found->second;
  // With two holders, if the later one leaves, the stored pointer is right again and lookups are
  // direct. If the stored one leaves, the pointer is cleared and the other is found by search.
  if (--entry.holders <= 0) {
    ids_.erase(found);
  } else if (entry.object == object) {
    // The holders left are found by a search (the array may be half purged now).
    entry.object = nullptr;
  }
}

void cMap::SortDrawOrder() { std::stable_sort(objects_.begin(), objects_.end(), DrawsBefore); }

void cMap::Update(i32 dt) {
  SortDrawOrder();
  // The count is read on each pass, so objects added during the loop are updated in the same call.
  for (i32 i = 0; i < objects_.Count(); ++i) {
    Map::cObject* object = objects_.At(i);
    if (object == nullptr) continue;
    // An object already marked is not updated but still goes to RemoveObject, which takes along
    // any children not yet marked. The second flag test catches an object that was marked during
    // its own Update.
    if (object->Has(RemoveMe) || object->Update(dt) || object->Has(RemoveMe)) RemoveObject(object->id);
  }
  // Destruction waits until the loop is over, so objects can remove each other during their
  // updates without upsetting the index.
  PurgeRemoved();
  shakeTimer_.Update(dt);
  if (!shockRadius_.timer.Has(kTimerFinished)) {
    shockRadius_.current += shockRadius_.rate * f32(dt);
    shockRadius_.timer.Update(dt);
  }
  // Objects added since the first sort sit at the end of the array, so it is sorted again before
  // drawing.
  if (needsSort_ != 0) {
    SortDrawOrder();
    needsSort_ = 0;
  }
}

void cMap::UpdateAnimations(i32 dt) {
  for (i32 i = 0; i < objects_.Count(); ++i) {
    Map::cObject* object = objects_.At(i);
    if (object != nullptr && !object->Has(RemoveMe)) object->UpdateAnimation(dt);
  }
}

void cMap::UpdateIdle(i32 dt) {
  for (i32 i = 0; i < objects_.Count(); ++i) {
    Map::cObject* object = objects_.At(i);
    if (object != nullptr && !object->Has(RemoveMe)) object->UpdateIdle(dt);
  }
}

void cMap::SetActive(bool active) {
  for (i32 i = 0; i < objects_.Count(); ++i) {
    if (Map::cObject* object = objects_.At(i)) object->SetActive(active);
  }
}

Map::cObject* cMap::Pick(Point point, u32 filter) const {
  // The last drawn is on top, so the search starts at the end. Hidden objects sort there too, and
  // without SkipHidden they are tried before the visible ones.
  for (i32 i = objects_.Count() - 1; i >= 0; --i) {
    Map::cObject* object = objects_.At(i);
    if (object == nullptr) continue;
    // The filter bits add up: Operable with Pickable demands both flags.
    if ((filter & PickFilter::Operable) != 0 && !object->Has(Map::ObjectFlags::Operable)) continue;
    if ((filter & PickFilter::Pickable) != 0 && !object->Has(Map::ObjectFlags::Pickable)) continue;
    if (object->HitTest(point, (filter & PickFilter::SkipHidden) != 0)) return object;
  }
  return nullptr;
}

Map::cObject* cMap::FindObject(i32 id) const {
  if (id == -1) return nullptr;
  const auto found = ids_.find(id);
  if (found == ids_.end()) return nullptr;
  // One holder with a null pointer means the stored object of a shared id has gone, and the search
  // below finds the one left.
  if (found->second.holders == 1 && found->second.object != nullptr) return found->second.object;
  for (Map::cObject* object : objects_) {
    if (object != nullptr && object->id == id) return object;
  }
  return nullptr;
}

Map::cObject* cMap::FindObjectOfType(const char* type, const char* subType) const {
  if (type == nullptr || type[0] == '\0' || subType == nullptr || subType[0] == '\0') return nullptr;
  const u32 typeKey = HashString(type);
  const u32 subTypeKey = HashString(subType);
  for (Map::cObject* object : objects_) {
    if (object != nullptr && object->typeKey == typeKey && object->subTypeKey == subTypeKey) return object;
  }
  return nullptr;
}

Map::cObject* cMap::FindObjectByTag(u32 tag) const {
  for (Map::cObject* object : objects_) {
    if (object != nullptr && object->tag == tag) return object;
  }
  return nullptr;
}

bool cMap::Contains(const Map::cObject* object) const {
  // The cast only satisfies IndexOf's parameter type; the object is just compared by address.
  return object != nullptr && objects_.IndexOf(const_cast<Map::cObject*>(object)) >= 0;
}

cMapRect cMap::ObstacleRect(const Map::cObject& o) {
  const Point at = o.RoundedPosition();
  const i32 cx = at.x + o.obstacleX;
  const i32 cy = at.y + o.obstacleY;
  // The XS and YS values are half sizes around the centre: a centre of (10, 50) with half sizes 20
  // and 10 gives 0, 40 to 30, 60, the left edge being cut from -10.
  return {Clamp(cx - o.obstacleXS, kMapWidth), Clamp(cy - o.obstacleYS, kMapHeight),
          Clamp(cx + o.obstacleXS, kMapWidth), Clamp(cy + o.obstacleYS, kMapHeight)};
}

void cMap::SetObstacleCells(i32 id, bool block) {
  if (pathFinder_ == nullptr) return;
  const Map::cObject* object = FindObject(id);
  if (object == nullptr) return;
  pathFinder_->BlockRect(ObstacleRect(*object), id, block);
}

void cMap::BlockAllObstacles() {
  SortDrawOrder();
  for (i32 i = 0; i < objects_.Count(); ++i) {
    const Map::cObject* object = objects_.At(i);
    if (object != nullptr && object->Has(Obstacle)) SetObstacleCells(object->id, true);
  }
}

void cMap::FinishLoad() {
  // Obstacles are blocked first, so each PostLoadInit runs with the path grid already filled in.
  BlockAllObstacles();
  for (i32 i = 0; i < objects_.Count(); ++i) {
    if (Map::cObject* object = objects_.At(i)) object->PostLoadInit();
  }
  if (pathFinder_ == nullptr) return;
  for (i32 i = 0; i < objects_.Count(); ++i) {
    Map::cObject* object = objects_.At(i);
    if (object == nullptr || object->typeKey != ObjectTypeKey::building) continue;
    // The barn becomes the finder's base and other buildings queue as waiting. If there are
    // several barns, the last in the array is set last.
    if (object->subTypeKey == ObjectTypeKey::barn) {
      pathFinder_->SetBaseObject(object);
    } else {
      pathFinder_->AddWaiting(object);
    }
  }
  // Run once at the end, so a building that comes before the barn in the array is also checked
  // with the base set.
  pathFinder_->RecheckWaiting();
}

void cMap::StartShockWave(Point centre) {
  shockCentre_ = centre;
  // The third value holds the flags. Zero drops the finished mark that Update and the drawing code
  // test, so a call during a running wave restarts it from the new centre.
  shakeTimer_ = cTimerCounter{0, kShakePeriod, 0};
  shockRadius_.timer = cTimerCounter{0, 0, 0};
  shockRadius_.Set(kShockWavePeriod, 0.0f, kShockWaveRadius);
}

bool cMap::LoadObjectFromBinary(cBinaryStream& stream, i32 index, u32 recordsEnd) {
  if (gObjectFactory == nullptr) return false;
  if (stream.Offset() >= recordsEnd) {
    logPrintf("[cMap] map.bin has no record %d: its records end at byte %u\n", index, recordsEnd);
    return false;
  }
  cObjectList made;
  // A record can be read successfully and still run past recordsEnd into the data behind it. Its
  // objects are only in the local list so far, so dropping them leaves the map untouched.
  if (!gObjectFactory->CreateFromBinary(stream, made, {0, 0}) || stream.Offset() > recordsEnd) {
    logPrintf("[cMap] map.bin record %d ends early: dropped, no further records read\n", index);
    DestroyObjects(made);
    return false;
  }
  for (i32 i = 0; i < made.Count(); ++i) AddObject(made.At(i));
  return true;
}

void cMap::LoadObjectFromIni(const char* file, const char* section) {
  if (gObjectFactory == nullptr || section == nullptr || section[0] == '\0') return;
  cObjectList made;
  gObjectFactory->CreateFromIni(file, section, made, -1, {0, 0});
  for (i32 i = 0; i < made.Count(); ++i) AddObject(made.At(i));
}

f32 GetSurfaceHeightAt(Point point) {
  if (gLevelMap == nullptr) return 0.0f;
  for (i32 i = 0; i < gLevelMap->Count(); ++i) {
    Map::cObject* object = gLevelMap->At(i);
    if (object == nullptr || object->typeKey != ObjectTypeKey::brokenPath) continue;
    // The walk goes in draw order, so where two of them overlap the one drawn underneath answers,
    // the opposite of Pick.
    if (object->HitTest(point, true)) return object->GetSurfaceHeight(point);
  }
  return 0.0f;
}
