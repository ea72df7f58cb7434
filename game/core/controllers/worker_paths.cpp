/*
 * Wraps the level path finder, the boat docks and the fog for the workers controller, so that a
 * missing map, finder or fog gives a neutral answer instead of a failure. Planning fills a path
 * given by the caller; the same path can then be tested against the boats or used to reserve them.
 */
#include "game/core/controllers/worker_paths.h"

#include "game/map/core/boat_dock.h"
#include "game/map/core/map.h"
#include "game/map/core/map_globals.h"
#include "game/map/core/map_object.h"
#include "game/map/core/map_queries.h"
#include "game/map/fog/fog.h"
#include "game/map/paths/path_finder.h"

namespace {

cPathFinder* LevelFinder() { return gLevelMap != nullptr ? LevelPathFinder() : nullptr; }

// Runs f on each boat of the level map that has a dock.
template <class F>
bool AllBoats(F f) {
  // Stops at the first boat for which f answers false; with no boats the result is true.
  cMapObjectQuery query = MakeTypeQuery("boat", "");
  for (Map::cObject* object = FindNextObjectOfType(query); object != nullptr; object = FindNextObjectOfType(query)) {
    auto* dock = dynamic_cast<Map::cBoatDock*>(object);
    if (dock != nullptr && !f(*dock)) return false;
  }
  return true;
}

}  // namespace

bool LevelPathFinderExists() { return LevelFinder() != nullptr; }

void PlanWorkerPath(Path& out, Point from, Point to) {
  // Clearing first keeps an old path from surviving when there is no finder.
  out.Clear();
  if (cPathFinder* finder = LevelFinder()) finder->FindPath(out, from, to, kPathMaskAll, nullptr);
}

void PlanWorkerPathToObject(Path& out, const Map::cObject& from, const Map::cObject& to) {
  out.Clear();
  if (cPathFinder* finder = LevelFinder()) finder->FindPathToObject(out, &from, &to);
}

i32 WorkerPathLength(const Map::cObject& from, const Map::cObject& to) {
  cPathFinder* finder = LevelFinder();
  return finder != nullptr ? finder->PathLengthToObject(&from, &to, kPathMaskAll) : -1;
}

void ReserveBoatsOnPath(const Path& path) {
  AllBoats([&](Map::cBoatDock& dock) {
    if (dock.IsPathCrossingDock(path)) dock.ReserveForWorker();
    return true;
  });
}

bool BoatsOnPathAreFree(const Path& path) {
  // Only a boat whose dock the path crosses can block it.
  return AllBoats([&](Map::cBoatDock& dock) { return !dock.IsPathCrossingDock(path) || dock.IsFreeAtLeftDock(); });
}

void ClearFogAroundWorker(Point at, i32 radius) {
  if (Map::gFog != nullptr) Map::gFog->ClearEllipse(at, radius, 0, true);
}
