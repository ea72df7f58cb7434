#pragma once
// The program's map objects and their lifecycle: the factory with its templates, the fog, the
// menu maps and the world map (start-up to program end), and the level map with its path
// finder, darkness and arena (one level).
#include "engine/sys/types.h"

class cAllocator;
class cMap;
class cMapPathFinder;
class cPathFinder;
struct CTexture;
namespace Map {
class cObject;
}

struct cMenuMapSlot {
  cMap* map = nullptr;
  cPathFinder* finder = nullptr;
};

constexpr i32 kMenuMapCount = 3;

struct cMenuMapSlots {
  cMenuMapSlot slots[kMenuMapCount];
};

// The three menu maps of the main menu (one of the program's start-up objects).
extern cMenuMapSlots& gMenuMapSlots;
constexpr i32 kFirstMenuMap = 50;
constexpr i32 kWorldMap = 55;

extern cMapPathFinder* gLevelPathFinder;
// The level's darkness; the level map owns it once added.
extern Map::cObject* gLevelDark;
extern cAllocator* gLevelArena;
extern cMap* gWorldMap;
extern CTexture* gCausticTexture;

// Menu map i (0 to 2); one shared empty slot for any other i.
cMenuMapSlot& GetMenuMapSlot(i32 i);

// Start-up stages 0 to 6: factory and templates with the caustic texture; the fog; the effects;
// menu maps 50, 51, 52; the world map 55.
void AppInitMapStage(i32 stage);
// Level-load step 0: the level map, its path finder and darkness, the arena handed to the
// factory, ids from 1, the workers' walking total 0; the level map becomes the score-bonus map.
void StartLevelMap();
// When a level is left: the level map (with its objects), the path finder and the arena go.
void EndLevelMap();
// At program end: the menu maps, the world map, the factory, the fog, the effects, the texture.
void ReleaseMapGlobals();
