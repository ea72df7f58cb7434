// The questions about map objects. Their map is not built yet: with no map there is no object
// to re-block or to re-check.
#include "game/map/paths/path_finder.h"

void cPathFinder::BlockOverlappingObstacles(Point, Point, i32) {}

void cPathFinder::RecheckWaiting() {}
