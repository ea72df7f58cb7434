/*
 * Loads maps from map.bin or, without binary loading, from ini sections. The level map goes in
 * steps: PrepareLevelMap resets the shared state and returns the object count, then LoadMapStep is
 * called with rising step numbers. LoadMap loads a given map in one call with its own stream. A
 * binary file holds the object count, the records and a tail of fixed size with the grid and fog
 * data, which is located from the end of the file.
 */
#include "game/map/core/map_file.h"

#include <cstdio>
#include <memory>

#include "engine/sys/file.h"
#include "engine/sys/log.h"
#include "game/core/debug/debug_switches.h"
#include "game/core/debug/game_log.h"
#include "game/core/util/binary_stream.h"
#include "game/core/util/ini_section_list.h"
#include "game/map/core/map.h"
#include "game/map/core/map_globals.h"
#include "game/map/core/map_object.h"
#include "game/map/core/map_queries.h"
#include "game/map/core/map_seams.h"
#include "game/map/core/object_factory.h"
#include "game/map/fog/fog.h"

namespace {

// Where the level's map load stands.
struct cLevelMapLoad {
  // Index of the current ini section; -1 so that the first NextMapIniSection call moves to 0.
  i32 cursor = -1;
  i32 objectCount = 0;
  // A record ended early: the remaining object steps read nothing.
  bool recordsStopped = false;
};

cLevelMapLoad gLoad;

// Objects of the type in the level map, any subType.
i32 CountLevelObjectsOfType(const char* type) {
  cMapObjectQuery query = MakeTypeQuery(type, nullptr);
  i32 n = 0;
  while (FindNextObjectOfType(query) != nullptr) ++n;
  return n;
}

void LoadLevelObject(i32 step, bool binary, const char* iniFile) {
  if (binary) {
    if (gLoad.recordsStopped) return;
    if (!gLevelMap->LoadObjectFromBinary(gLevelMapStream, step, MapRecordsEnd(gLevelMapStream))) {
      // After a failed record the stream stands at no known record start, so reading on would
      // misread the rest.
      gLoad.recordsStopped = true;
    }
    return;
  }
  // Must come before the file query, which reads the cursor moved here.
  const char* section = NextMapIniSection();
  const char* source = CurrentMapIniSectionFile();
  gLevelMap->LoadObjectFromIni(source[0] != '\0' ? source : iniFile, section);
}

void FinishLevelMap() {
  gLevelMap->FinishLoad();
  if (gLevelDark == nullptr) return;
  ResizeLevelDarkness(gLevelDark, kMapWidth, kMapHeight);
  gLevelMap->AddObject(gLevelDark);
}

void AddLevelFog() {
  Map::gFog->LoadFromMapStream();
  gLevelMap->AddObject(Map::gFog);
  // Counted now because the totems of the map are in place only after all object steps.
  Map::gFog->expectedTotems = CountLevelObjectsOfType("totem");
  if (gObjectFactory != nullptr) gLevelMap->AddObject(gObjectFactory->Create("icon", "objectHintMarker"));
  if (DebugSwitchOn(DebugSwitch::Game_Dump_Map_Statistics)) {
    GameLogPrintf("[cMap]objects amount -- %d", gLevelMap->Count());
  }
}

}  // namespace

i32 ReadMapHeader(cBinaryStream& stream) {
  i32 n = 0;
  stream.Seek(0);
  if (!stream.ReadI32(n)) {
    if (stream.HasData()) logPrintf("[cMap] map.bin of %u bytes has no object count\n", stream.Size());
    return 0;
  }
  if (n < 0) {
    logPrintf("[cMap] map.bin object count %d below 0: no objects read\n", n);
    return 0;
  }
  // The count itself takes the first 4 bytes, and the records end is never below 4 once it has
  // been read. The cap keeps a damaged count from asking for more records than the file could
  // hold.
  const i32 most = i32((MapRecordsEnd(stream) - 4) / kMapMinRecordBytes);
  if (n > most) {
    logPrintf("[cMap] map.bin object count %d cut to %d, all its %u bytes can hold\n", n, most, stream.Size());
    return most;
  }
  return n;
}

u32 MapRecordsEnd(const cBinaryStream& stream) {
  const u32 size = stream.Size();
  // A file too short for the count and the tail is treated as having no tail.
  return size >= 4 + kMapTailBytes ? size - kMapTailBytes : size;
}

i32 PrepareLevelMap(bool binary, const char* binPath, const char* iniPath) {
  gLevelMapStream.Close();
  gLoad = cLevelMapLoad{};
  // Opened for ini loading too, since the grid and the fog are read from this stream either way.
  if (binPath != nullptr && binPath[0] != '\0' && fileExists(binPath)) gLevelMapStream.OpenRead(binPath);
  if (binary) {
    if (!gLevelMapStream.HasData()) logPrintf("[cMap] no map file %s: the level has no objects\n", binPath);
    gLoad.objectCount = ReadMapHeader(gLevelMapStream);
  } else {
    gMapSectionList.Load(iniPath);
    gLoad.objectCount = gMapSectionList.Count();
  }
  return gLoad.objectCount;
}

i32 LevelMapObjectCount() { return gLoad.objectCount; }

void ReleaseLevelMapFile() { gLevelMapStream.Close(); }

const char* NextMapIniSection() {
  // The cursor stops at the count, so further calls keep returning null.
  if (gLoad.cursor < gMapSectionList.Count()) gLoad.cursor += 1;
  if (gLoad.cursor >= gMapSectionList.Count()) return nullptr;
  return gMapSectionList.Name(gLoad.cursor);
}

const char* CurrentMapIniSectionFile() { return gMapSectionList.SourceFile(gLoad.cursor); }

void ReadMapGrid(cBinaryStream& stream, cMapPathFinder* finder, bool checkOffset) {
  const u32 size = stream.Size();
  if (size < kMapTailBytes) {
    if (stream.HasData()) logPrintf("[cMap] map.bin of %u bytes has no grid: every cell walkable\n", size);
    // At the end of the stream the finder has no grid bytes left to read.
    stream.Seek(size);
  } else {
    // A mismatch is only logged, as the grid's place is taken from the file size. Ini loading
    // reads no records here, so it skips the check.
    if (checkOffset && stream.Offset() != size - kMapTailBytes) {
      logPrintf("[cMap] map.bin records end at %u, its grid begins at %u\n", stream.Offset(), size - kMapTailBytes);
    }
    stream.Seek(size - kMapTailBytes);
  }
  if (finder != nullptr) finder->ReadGrid(stream, kMapWidth, kMapHeight);
  // Puts the stream at the fog data however much the finder read, or when there is no finder;
  // AddLevelFog relies on this position.
  if (size >= kMapTailBytes) stream.Seek(size - kMapFogBytes);
}

bool cMap::LoadMapStep(i32 step, bool binary, const char* iniFile) {
  if (gLevelMap == nullptr || Map::gFog == nullptr) return false;
  const i32 n = LevelMapObjectCount();
  if (step < 0) return false;
  // With 5 objects, steps 0 to 4 create them, 5 reads the grid, 6 finishes the map and 7 adds the
  // fog; later steps do nothing.
  if (step < n) {
    LoadLevelObject(step, binary, iniFile);
  } else if (step == n) {
    ReadMapGrid(LevelMapStream(), gLevelPathFinder, binary);
  } else if (step == n + 1) {
    FinishLevelMap();
  } else if (step == n + 2) {
    AddLevelFog();
  }
  return false;
}

void LoadMap(i32 number, cMap& map, cMapPathFinder* finder) {
  char binPath[64];
  char iniPath[64];
  std::snprintf(binPath, sizeof binPath, "data/maps/%d/map.bin", number);
  std::snprintf(iniPath, sizeof iniPath, "data/maps/%d/map.ini", number);
  cBinaryStream stream;
  if (fileExists(binPath)) stream.OpenRead(binPath);
  map.SetPathFinder(finder);
  if (!DebugSwitchOn(DebugSwitch::Game_No_Binary_Load)) {
    const i32 n = ReadMapHeader(stream);
    for (i32 i = 0; i < n; ++i) {
      if (!map.LoadObjectFromBinary(stream, i, MapRecordsEnd(stream))) break;
    }
  } else {
    auto sections = std::make_unique<cIniSectionList>();
    sections->Load(iniPath);
    for (i32 i = 0; i < sections->Count(); ++i) map.LoadObjectFromIni(sections->SourceFile(i), sections->Name(i));
  }
  // The grid is read before FinishLoad, so the obstacles are blocked on top of the loaded cells.
  if (finder != nullptr) ReadMapGrid(stream, finder, !DebugSwitchOn(DebugSwitch::Game_No_Binary_Load));
  map.FinishLoad();
}
