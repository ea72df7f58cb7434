#pragma once
// A walk as integer pixel points: 299 held inline, the 300th moves them all to a heap array of
// 600 that doubles when full. An empty path means that there is no way.
#include "game/core/util/geometry.h"
#include "game/core/util/small_vector.h"

using Path = cSmallVector<Point, 300>;

// Empties target, then appends every point of source in order.
void CopyFrom(Path& target, const Path& source);
