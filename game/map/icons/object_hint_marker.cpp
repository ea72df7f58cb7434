/*
 * Keeps a list of timed entries, one per object id, and draws the same arrow once for each shown
 * entry. Request adds or refreshes entries, UpdateAnimation ages and removes them, and Draw moves
 * the marker itself from entry to entry, so its own position means nothing between draws.
 */
#include "game/map/icons/object_hint_marker.h"

#include "game/core/anim/animation_manager.h"
#include "game/map/core/map.h"

namespace Icon {

cObjectHintMarker::cObjectHintMarker() {
  SetFlag(Map::ObjectFlags::Operable, false);
  SetFlag(Map::ObjectFlags::Pickable, false);
  SetFlag(Map::ObjectFlags::Hidden, false);
  layer = kLayer;
  if (const cAnimation* arrow = Core::AnimationManager().Get(kArrowAnimation)) anims[0].Assign(*arrow);
  SetCurrentAnimation(0);
}

i32 cObjectHintMarker::EntryIndex(i32 objectId) const {
  for (i32 i = 0; i < entries.Count(); ++i) {
    if (entries.At(i).objectId == objectId) return i;
  }
  return -1;
}

// The position is copied, so the arrow stays put if the object moves, until the next request
// places it again.
void cObjectHintMarker::Place(ObjectHintEntry& entry, const Map::cObject& object) {
  const Point at = object.RoundedPosition();
  entry.x = at.x;
  entry.y = at.y;
  entry.shown = 1;
  entry.timer.period = ObjectHintEntry::kShowMs;
  entry.timer.Rewind();
}

bool cObjectHintMarker::Request(i32 objectId, bool force) {
  const Map::cObject* object = gLevelMap != nullptr ? gLevelMap->FindObject(objectId) : nullptr;
  if (object == nullptr) return false;
  const i32 index = EntryIndex(objectId);
  if (index >= 0) {
    ObjectHintEntry& entry = entries.At(index);
    entry.requestCount += 1;
    Place(entry, *object);
    return true;
  }
  ObjectHintEntry entry;
  entry.objectId = objectId;
  if (force) {
    Place(entry, *object);
  } else {
    // An armed entry runs its timer too, so a repeat counts only within 3000 ms.
    entry.timer.Rewind();
  }
  entries.Append(entry);
  return force;
}

void cObjectHintMarker::UpdateAnimation(i32 dt) {
  for (i32 i = 0; i < entries.Count();) {
    if (entries.At(i).timer.Update(dt)) {
      // The index stays after a removal, because slot i then holds an entry not yet updated.
      entries.RemoveAt(i);
    } else {
      ++i;
    }
  }
  Map::cObject::UpdateAnimation(dt);
}

void cObjectHintMarker::Draw(const cMapDrawContext* context) {
  if (context == nullptr || context->target == nullptr) return;
  cAnimation& arrow = anims[0];
  const i32 w = arrow.sprite != nullptr ? arrow.sprite->width : 0;
  for (i32 i = 0; i < entries.Count(); ++i) {
    const ObjectHintEntry& entry = entries.At(i);
    if (entry.shown == 0 || entry.timer.Has(kTimerFinished)) continue;
    const bool leftHalf = context->offsetX + entry.x < kScreenMiddle;
    // With offset 0 and an arrow 40 wide, an object at x 600 gets a flipped arrow at 560; one at
    // 300 gets it unflipped at 340.
    SetPosition({leftHalf ? entry.x + w : entry.x - w, entry.y});
    arrow.SetFlag(kAnimFlipX, !leftHalf);
    Map::cObject::Draw(context);
  }
}

cObjectHintMarker* FindObjectHintMarker() {
  if (gLevelMap == nullptr) return nullptr;
  return dynamic_cast<cObjectHintMarker*>(gLevelMap->FindObjectOfType("icon", "objectHintMarker"));
}

}  // namespace Icon
