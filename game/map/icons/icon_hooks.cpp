/*
 * Connects the shared hint queries to the arrow marker's Request.
 */
#include "game/map/icons/icon_hooks.h"

#include "game/core/events/hint_queries.h"
#include "game/map/icons/object_hint_marker.h"

namespace Icon {

namespace {

bool RequestArrow(Map::cObject* marker, i32 objectId, bool forced) {
  // Null or another kind of object fails the cast and gives false.
  auto* arrow = dynamic_cast<cObjectHintMarker*>(marker);
  return arrow != nullptr && arrow->Request(objectId, forced);
}

}  // namespace

void InstallIconHooks() { Game::HintQueries().requestArrow = RequestArrow; }

}  // namespace Icon
