/*
 * Fills a game event with an id and a point and sends it; the short form passes (0, 0).
 */
#include "game/map/vehicles/vehicle_events.h"

#include "game/core/events/event_dispatcher.h"
#include "game/core/events/game_event.h"

namespace Map {

void SendVehicleEvent(i32 eventId) { SendVehicleEventAt(eventId, {0, 0}); }

void SendVehicleEventAt(i32 eventId, Point at) {
  cGameEvent event;
  InitGameEvent(event, eventId);
  event.x = at.x;
  event.y = at.y;
  SendGameEvent(event);
}

}  // namespace Map
