#pragma once
// The two map file forms and their loaders: a level map in steps (one object per step, then the
// path grid, the finish and the fog), a menu map in one go.
#include "engine/sys/types.h"

class cBinaryStream;
class cIniSectionList;
class cMap;
class cMapPathFinder;

constexpr i32 kMapWidth = 1024;
constexpr i32 kMapHeight = 768;
constexpr i32 kMapGridColumns = kMapWidth / 10 + 1;  // 103
constexpr i32 kMapGridRows = kMapHeight / 10 + 1;    // 77
constexpr u32 kMapGridBytes = u32(kMapGridColumns) * kMapGridRows * 4;
constexpr u32 kMapFogBytes = 104u * 78u * 8u;
// The grid and the fog block end every map.bin.
constexpr u32 kMapTailBytes = kMapGridBytes + kMapFogBytes;
// The smallest object record: empty strings, the object block and its animation block.
constexpr u32 kMapMinRecordBytes = 240;

// The level's map.bin, read whole by the level preparation (one of the program's start-up
// objects, as is the list of the sections of the level's map.ini).
extern cBinaryStream& gLevelMapStream;
extern cIniSectionList& gMapSectionList;
inline cBinaryStream& LevelMapStream() { return gLevelMapStream; }
inline cIniSectionList& MapSectionList() { return gMapSectionList; }

// The object count at the start of a map.bin, read from offset 0 (the stream then stands at
// 4): below 0, or more records than the bytes before the grid can hold, is logged and cut.
i32 ReadMapHeader(cBinaryStream& stream);
// Where the records of a map.bin end: before the grid and the fog block when the file is long
// enough to hold them, else at its end.
u32 MapRecordsEnd(const cBinaryStream& stream);
// Reads the level's map.bin whole (when it exists) and, in text mode, lists map.ini's sections
// with the cursor before the first; returns and keeps the object count N.
i32 PrepareLevelMap(bool binary, const char* binPath, const char* iniPath);
// The object count of the level map being loaded.
i32 LevelMapObjectCount();
// Frees the level's map.bin once the level has loaded.
void ReleaseLevelMapFile();

// The next section of the level's text map, null past the last; its file (map.ini or one of
// its includes) comes from CurrentMapIniSectionFile.
const char* NextMapIniSection();
const char* CurrentMapIniSectionFile();

// Puts the stream at the grid (size - kMapTailBytes, a mismatch with the read offset logged
// when asked), lets the finder read it, and leaves the stream at the fog block. A file shorter
// than the tail leaves the grid walkable and the stream at its end.
void ReadMapGrid(cBinaryStream& stream, cMapPathFinder* finder, bool checkOffset);

// A menu map in one go: "data/maps/" n "/map.bin" or "/map.ini", the grid for the finder, then
// the finish.
void LoadMap(i32 number, cMap& map, cMapPathFinder* finder);
