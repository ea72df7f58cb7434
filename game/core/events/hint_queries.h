#pragma once
// The queries the hints for refused orders (game/core/level/level_hints.h) put to the object
// kinds, which fill them from below the level.
#include "engine/sys/types.h"

namespace Map {
class cObject;
}

namespace Game {

// What the hints ask of object kinds made elsewhere. An unset query answers as for an object
// that is not of its kind.
struct cHintQueries {
  // True when the object is a money changer that offers the resource.
  bool (*moneyChangerOffers)(Map::cObject* object, i32 resource) = nullptr;
  // The resource a harvest-option bonus unlocks; 12 for every other object.
  i32 (*harvestOptionResource)(Map::cObject* object) = nullptr;
  // True when the object is an altar well that is not filled yet.
  bool (*unfilledAltarWell)(Map::cObject* object) = nullptr;
  // The hint arrow's request for an object; false when the marker is not the hint arrow.
  bool (*requestArrow)(Map::cObject* marker, i32 objectId, bool forced) = nullptr;
};
cHintQueries& HintQueries();

}  // namespace Game
