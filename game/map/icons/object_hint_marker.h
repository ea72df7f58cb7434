#pragma once
// The level's one hint arrow object: it points at objects the player should look at, each for
// 3000 ms after the request that placed it, on the side that faces the screen's middle.
// A first unforced request for an object only arms its entry; a repeat while the entry lives,
// or a forced request, shows the arrow.
#include "game/core/util/small_vector.h"
#include "game/core/util/timer_counter.h"
#include "game/map/core/map_object.h"

namespace Icon {

struct ObjectHintEntry {
  static constexpr i32 kShowMs = 3000;

  i32 requestCount = 0;
  i32 objectId = -1;
  i32 x = 0;  // the object's rounded position when last placed
  i32 y = 0;
  cTimerCounter timer{0, kShowMs, kTimerFinished};
  u8 shown = 0;  // the arrow was placed; an armed entry draws nothing
};

class cObjectHintMarker : public Map::cObject {
public:
  static constexpr const char* kArrowAnimation = "ObjectHint_Arrow";
  static constexpr i32 kLayer = 100;
  static constexpr i32 kScreenMiddle = 512;

  // Shown, neither operable nor pickable, layer 100, slot 0 the arrow animation.
  cObjectHintMarker();

  // The entries' timers advance; an entry whose timer ends leaves; then the base step.
  void UpdateAnimation(i32 dt) override;
  bool Update(i32) override { return false; }
  // One arrow per shown entry.
  void Draw(const cMapDrawContext* context) override;

  // Points at the object: true when the arrow is shown for it. False, and nothing armed, for an
  // object the level map does not hold.
  bool Request(i32 objectId, bool force);

  i32 EntryIndex(i32 objectId) const;

  cSmallVector<ObjectHintEntry, 5> entries;

private:
  static void Place(ObjectHintEntry& entry, const Map::cObject& object);
};

// The level map's hint marker, or null.
cObjectHintMarker* FindObjectHintMarker();

}  // namespace Icon
