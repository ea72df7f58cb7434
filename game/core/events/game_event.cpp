/*
 * Zeroes a record, then marks its object ids and resource as none, since 0 would mean
 * ResourceWorker.
 */
#include "game/core/events/game_event.h"

void InitGameEvent(cGameEvent& event, i32 id) {
  event = cGameEvent{};
  event.id = id;
  event.objectId = -1;
  event.secondId = -1;
  event.resource = kNoResource;
}
