#pragma once
// Hints for refused orders: when the player orders what cannot be done, the objects that would
// help pulse and the hint arrow is asked to point at the best of them. Most arrows show only
// when the player repeats the refused order (the arrow's own rule).
#include "engine/sys/types.h"
#include "game/core/events/hint_queries.h"

struct cGameEvent;
struct cResourceVector;
namespace Map {
class cObject;
}

namespace Game {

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
