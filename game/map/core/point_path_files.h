#pragma once
// The control points of a sliding path in both map forms: map.ini "pathLen" and "path" + i +
// "x" / "y"; map.bin a signed count byte (0 or less: none) and the points. A path kept in
// map.bin holds at most 127 points: a longer map.ini path fails to load, logged with the owner.
#include "engine/sys/types.h"
#include "game/core/util/geometry.h"
#include "game/core/util/small_vector.h"

class cBinaryStream;

using SmallPointVector = cSmallVector<Point, 10>;

constexpr i32 kMaxPathPoints = 127;

// Both append to the points held; false (logged with the owner's name) when the path fails.
bool LoadPointPathIni(SmallPointVector& path, const char* file, const char* section, const char* owner);
bool LoadPointPathBinary(SmallPointVector& path, cBinaryStream& stream, const char* owner);
// Writes at most 127 points, the count matching them (a longer path is logged).
void SavePointPathBinary(const SmallPointVector& path, cBinaryStream& stream, const char* owner);
void SavePointPathIni(const SmallPointVector& path, const char* file, const char* section);
