#pragma once
// The text forms of a level's path grid and fog that map.bin is made from.
#include "game/map/core/map_writer.h"

namespace Map {
class cFog;
}

// grid.txt: 77 lines of 103 characters, "#" for ground that cannot be walked on. Short lines
// and missing lines are walkable. False when the file cannot be read.
bool ReadGridText(const char* path, cMapGridCells& grid);
// fog.txt: 78 lines of 104 digits, a vertex's density d / 9 (anything else is 0); the bottom
// vertices of a row take the densities of the next row (the last row its own). False when the
// file cannot be read (the fog then stays clear).
bool ReadFogText(const char* path, Map::cFog& fog);
