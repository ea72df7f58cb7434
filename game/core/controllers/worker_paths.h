#pragma once
// The level path finder's answers as the workers controller asks them (cell mask 3), and the
// boats whose docks lie on a path. Without a level map or path finder every path is empty and
// every length -1.
#include "engine/sys/types.h"
#include "game/core/util/geometry.h"
#include "game/map/paths/path.h"

namespace Map {
class cObject;
}

bool LevelPathFinderExists();
// From point to point.
void PlanWorkerPath(Path& out, Point from, Point to);
// From the first object's support point 0 to the target's best support point.
void PlanWorkerPathToObject(Path& out, const Map::cObject& from, const Map::cObject& to);
// Length of the path from the first object's position to the target's best support point.
i32 WorkerPathLength(const Map::cObject& from, const Map::cObject& to);
// Every boat of the level map whose Right dock the path crosses: reserved for a worker.
void ReserveBoatsOnPath(const Path& path);
// No boat whose Right dock the path crosses waits elsewhere than free at its Left dock.
bool BoatsOnPathAreFree(const Path& path);
// Clears the fog softly in a circle of the radius around the point.
void ClearFogAroundWorker(Point at, i32 radius);
