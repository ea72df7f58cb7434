#pragma once
// What the workers controller asks of a boat whose docks may lie on a worker's way: whether a
// path crosses its Right dock, whether it waits free at its Left dock, and its reservation for
// a worker. A "boat" object without this interface is passed over.
#include "engine/sys/types.h"
#include "game/map/paths/path.h"

namespace Map {

class cBoatDock {
public:
  virtual ~cBoatDock() = default;
  // A segment of the path crosses the Right dock.
  virtual bool IsPathCrossingDock(const Path& path) const = 0;
  // The boat waits free at its Left dock (its state 1).
  virtual bool IsFreeAtLeftDock() const = 0;
  // The workers controller has taken it for a worker (its state 2).
  virtual void ReserveForWorker() = 0;
};

}  // namespace Map
