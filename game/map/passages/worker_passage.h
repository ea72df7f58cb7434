#pragma once
// What the cave and the boat do with the crew: each worker of the workers controller's crew
// that is a person on the level map, in order (the extra boat workers are not among them).
#include "engine/sys/types.h"
#include "game/core/economy/operation_workers.h"
#include "game/core/util/geometry.h"
#include "game/map/core/map.h"
#include "game/map/workers/person.h"

namespace Map {

template <class F>
void ForEachCrewPerson(F f) {
  if (gOperationWorkers == nullptr || gLevelMap == nullptr) return;
  const i32 n = gOperationWorkers->GetWorkerCount();
  for (i32 i = 0; i < n; ++i) {
    auto* worker = dynamic_cast<cPerson*>(gLevelMap->FindObject(gOperationWorkers->GetWorkerId(i)));
    if (worker != nullptr) f(*worker);
  }
}

// Strictly inside the rectangle of centre c and half sizes (hw, hh); the edge is outside.
inline bool StrictlyInside(Point p, Point c, i32 hw, i32 hh) {
  return p.x > c.x - hw && p.x < c.x + hw && p.y > c.y - hh && p.y < c.y + hh;
}

// The worker walks along the direction (a zero direction, or a worker standing, never does).
inline bool WalksAlong(const cPerson& worker, FloatPoint direction) {
  const FloatPoint walk = worker.GetWalkDirection();
  return direction.x * walk.x + direction.y * walk.y > 0.0f;
}

}  // namespace Map
