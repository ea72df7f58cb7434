#pragma once
// What a vehicle tells the level: built, left; nothing without a level dispatcher.
#include "engine/sys/types.h"
#include "game/core/util/geometry.h"

namespace Map {

void SendVehicleEvent(i32 eventId);
// With words 6 and 7 the point.
void SendVehicleEventAt(i32 eventId, Point at);

}  // namespace Map
