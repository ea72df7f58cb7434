// The shaman's bridge: no broken path is made yet, so none is repaired.
#include "game/map/quest/shaman.h"

namespace Map {

bool RepairBrokenPath(cObject&) { return false; }

}  // namespace Map
