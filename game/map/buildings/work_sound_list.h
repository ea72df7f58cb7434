#pragma once
// The work sounds of the buildings: each building's animation set and sound set with their
// volume controls, so that only the building that began working last is heard; the others fade
// out. One list for the process (a start-up object).
#include "engine/sys/types.h"
#include "game/core/anim/volume_control.h"
#include "game/core/util/small_vector.h"

namespace Map {
class cBuilding;
}

struct cWorkSound {
  const Map::cBuilding* building = nullptr;
  cVolumeControl* control = nullptr;
  bool operator==(const cWorkSound&) const = default;
};

class cWorkSoundList {
public:
  static constexpr i32 kInline = 40;

  void Add(const Map::cBuilding* building, cVolumeControl* control) { pairs_.Append({building, control}); }
  // The building's controls at full level, not fading; every other building's fading.
  void Solo(const Map::cBuilding* building);
  // Every pair of the building, the order of the others kept.
  void Remove(const Map::cBuilding* building);
  void Clear() { pairs_.Clear(); }
  i32 Count() const { return pairs_.Count(); }
  const cWorkSound& At(i32 i) const { return pairs_.At(i); }
  bool OnHeap() const { return pairs_.OnHeap(); }

private:
  cSmallVector<cWorkSound, kInline> pairs_;
};

// The process's list.
cWorkSoundList& WorkSoundList();
