/*
 * Sets one building's work sounds to full volume while all others are marked fading, and drops a
 * building's entries.
 */
#include "game/map/buildings/work_sound_list.h"

void cWorkSoundList::Solo(const Map::cBuilding* building) {
  for (i32 i = 0; i < pairs_.Count(); ++i) {
    cWorkSound& pair = pairs_.At(i);
    if (pair.control == nullptr) continue;
    if (pair.building == building) {
      pair.control->volume = 1.0f;
      pair.control->fading = 0;
    } else {
      pair.control->fading = 1;
    }
  }
}

void cWorkSoundList::Remove(const Map::cBuilding* building) {
  // Backwards, so RemoveAt shifts only entries already looked at.
  for (i32 i = pairs_.Count() - 1; i >= 0; --i) {
    if (pairs_.At(i).building == building) pairs_.RemoveAt(i);
  }
}
