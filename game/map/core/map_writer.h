#pragma once
// Writes map.bin from a text map: the object count, each object of map.ini as the factory makes
// it (no subscriptions, no children) written by its own SaveBinary followed by its section's
// child script, the path grid, then the fog block.
#include "engine/sys/types.h"
#include "game/map/core/map_file.h"

class cBinaryStream;
class cObjectFactory;
namespace Map {
class cFog;
}

// Path grid cells: bit 0 marks ground that cannot be walked on.
struct cMapGridCells {
  u8 cells[kMapGridRows][kMapGridColumns] = {};
};

// The records of the sections of iniPath (and of its includes) that name a type and whose
// object loads (one that does not is logged and left out); the count of records written.
i32 WriteMapRecords(cBinaryStream& stream, cObjectFactory& factory, const char* iniPath);
void WriteMapGrid(cBinaryStream& stream, const cMapGridCells& grid);
// The whole file at binPath; false when it cannot be written.
bool WriteMapFile(const char* binPath, cObjectFactory& factory, const char* iniPath, const cMapGridCells& grid,
                  Map::cFog& fog);
