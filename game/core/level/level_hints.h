#pragma once
// Hints for refused orders: when the player orders what cannot be done, the objects that would
// help pulse and the hint arrow is asked to point at the best of them. Most arrows show only
// when the player repeats the refused order (the arrow's own rule).
#include "engine/sys/types.h"

struct cGameEvent;
struct cResourceVector;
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

// The model's reaction to EventObjectUnreachable to EventTotemNeedsWells.
void ShowRefusedOrderHint(const cGameEvent& event);
// The arrow asked for the object, unless it lies under the fog; true when the arrow shows it.
bool ShowHint(i32 objectId, bool forced);
// EventObjectUnreachable: what blocks the way from the barn to the object pulses and gets the
// hint.
void HintTowardsBlocker(i32 objectId);
// EventOrderUnaffordable and EventUpgradeUnaffordable: the producers and bonuses of each
// missing resource (the worker never) pulse, EventResourceLacking goes out for each, and the
// nearest reachable producer gets the hint, else the nearest reachable bonus.
void HintForMissingResources(const cResourceVector& missing);

// The hints as the model's hook.
void InstallHintHooks();

}  // namespace Game
