/*
 * Sets up and tears down the shared map state in two lifetimes. AppInitMapStage runs the start-up
 * stages in order: the factory of stage 0 has to exist before stages 3 to 6, because LoadMenuMap
 * leaves its slot empty without one. StartLevelMap and EndLevelMap bracket one level and lend the
 * same factory the level's arena in between. ReleaseMapGlobals undoes the start-up part and leaves
 * the level's objects to EndLevelMap.
 */
#include "game/map/core/map_globals.h"

#include "engine/gr/texture.h"
#include "game/core/economy/score_bonus_spawner.h"
#include "game/core/util/allocator.h"
#include "game/fx/registry/effect_registry.h"
#include "game/map/core/child_templates.h"
#include "game/map/core/map.h"
#include "game/map/core/map_file.h"
#include "game/map/core/map_object.h"
#include "game/map/core/map_queries.h"
#include "game/map/core/map_seams.h"
#include "game/map/core/object_factory.h"
#include "game/map/core/spawn_bonus.h"
#include "game/map/fog/fog.h"
#include "game/map/paths/path_finder.h"
#include "game/map/workers/walking_total.h"

cMapPathFinder* gLevelPathFinder = nullptr;
Map::cObject* gLevelDark = nullptr;
cAllocator* gLevelArena = nullptr;
cMap* gWorldMap = nullptr;
CTexture* gCausticTexture = nullptr;

namespace {

constexpr const char* kTemplateFiles[] = {"data/buildings/icons.ini", "data/bonus/icons.ini",
                                          "data/obstacles/icons.ini", "data/person/icons.ini"};
constexpr const char* kCausticFile = "data/fx/caustic.png";
constexpr u32 kLevelArenaAlignment = 16;  // objects hold 8-byte pointers


// What the score-bonus spawner asks of the level map.
class cLevelScoreBonusMap final : public cScoreBonusMap {
public:
  void ListBonusScorePlaces(cSmallVector<i32, 10>& ids) override {
    // The query carries the search position, so the same one goes into each call until null comes
    // back.
    cMapObjectQuery query = MakeTypeQuery("simple", "bonusScorePlace");
    for (Map::cObject* o = FindNextObjectOfType(query); o != nullptr; o = FindNextObjectOfType(query)) {
      ids.Append(o->id);
    }
  }
  FloatPoint GetObjectPosition(i32 id) override {
    // An unknown id, or no level map, gives a default point and no error, so the caller cannot
    // tell it from a real position.
    const Map::cObject* object = gLevelMap != nullptr ? gLevelMap->FindObject(id) : nullptr;
    return object != nullptr ? object->position : FloatPoint{};
  }
  i32 SpawnBonusByName(const char* name, Point point, i32 sourceId, i32 lifeMs) override {
    const Map::cObject* source = gLevelMap != nullptr ? gLevelMap->FindObject(sourceId) : nullptr;
    // The leading :: is needed: without it the name finds this method, whose third parameter is an
    // id and not an object.
    return ::SpawnBonusByName(name, point, source, lifeMs);
  }
};

cLevelScoreBonusMap gLevelScoreBonusMap;

void CreateFactory() {
  gObjectFactory = new cObjectFactory();
  cChildTemplateCache* templates = gObjectFactory->Templates();
  if (templates != nullptr) {
    for (const char* file : kTemplateFiles) {
      templates->SetFactory(gObjectFactory);
      templates->Load(file);
    }
  }
  gCausticTexture = grLoadTexture(kCausticFile, nullptr, 1, 1);
}

void CreateFog() {
  Map::gFog = new Map::cFog();
  Map::gFog->Resize(kMapWidth, kMapHeight);
}

void LoadMenuMap(cMenuMapSlot& slot, i32 number, bool withFinder) {
  // Without a factory nothing is created and the slot keeps its two null pointers.
  if (gObjectFactory == nullptr) return;
  // The flag sits on the shared factory, so it is dropped again right after the load, before a
  // level load can see it.
  gObjectFactory->SetMenuLoad(true);
  slot.map = new cMap();
  slot.finder = withFinder ? new cPathFinder(slot.map) : nullptr;
  LoadMap(number, *slot.map, slot.finder);
  gObjectFactory->SetMenuLoad(false);
}

// The map's destructor resets the level effects and destroys its objects.
void ReleaseMenuMap(cMap*& map, cPathFinder*& finder) {
  // Both pointers are references and end up null, so releasing an empty or already released slot
  // does nothing.
  delete map;
  map = nullptr;
  delete finder;
  finder = nullptr;
}

}  // namespace

cMenuMapSlot& GetMenuMapSlot(i32 i) {
  static cMenuMapSlot none;
  if (i < 0 || i >= kMenuMapCount) {
    // Reset on each bad index, so that whatever a caller wrote into the shared slot is gone at the
    // next call.
    none = cMenuMapSlot{};
    return none;
  }
  return gMenuMapSlots.slots[i];
}

void AppInitMapStage(i32 stage) {
  switch (stage) {
    case 0:
      CreateFactory();
      break;
    case 1:
      CreateFog();
      break;
    case 2:
      LoadMapEffects();
      break;
    case 3:
    case 4:
    case 5:
      // Stage 3 fills slot 0 with map 50, stage 5 fills slot 2 with map 52.
      LoadMenuMap(gMenuMapSlots.slots[stage - 3], kFirstMenuMap + stage - 3, true);
      break;
    case 6: {
      // A local slot is enough: it has no destructor, and its one object, the map, passes to
      // gWorldMap.
      cMenuMapSlot world;
      LoadMenuMap(world, kWorldMap, false);
      gWorldMap = world.map;
      break;
    }
    default:
      break;
  }
}

void StartLevelMap() {
  gLevelMap = new cMap();
  gLevelPathFinder = new cPathFinder(gLevelMap);
  gLevelMap->SetPathFinder(gLevelPathFinder);
  // The arena comes before the darkness, which is built in it.
  gLevelArena = new cArenaAllocator(cArenaAllocator::kLevelBlockSize, kLevelArenaAlignment);
  gLevelDark = CreateLevelDarkness();  // in the arena
  if (gObjectFactory != nullptr) {
    gObjectFactory->SetNextId(1);
    gObjectFactory->SetAllocator(gLevelArena);
  }
  Map::gWalkingTotal = 0.0f;
  gScoreBonusMap = &gLevelScoreBonusMap;
  // The walking fire's loaded points would otherwise be walked by the first level of a run.
  FxManager::ResetWalkingFire();
}

void EndLevelMap() {
  // Cleared only while it is still this map, so another one set in the meantime stays.
  if (gScoreBonusMap == &gLevelScoreBonusMap) gScoreBonusMap = nullptr;
  // Added at the map step after the grid, the darkness goes with the level map; a load that
  // ended before that step leaves it to destroy here.
  if (gLevelDark != nullptr && (gLevelMap == nullptr || !gLevelMap->Contains(gLevelDark))) {
    Map::DestroyObject(gLevelDark);
  }
  gLevelDark = nullptr;
  // The map goes before the arena: its destructor runs those of its objects, which need their
  // memory still there.
  delete gLevelMap;
  gLevelMap = nullptr;
  delete gLevelPathFinder;
  gLevelPathFinder = nullptr;
  delete gLevelArena;
  gLevelArena = nullptr;
  // Otherwise the factory would keep a pointer to the deleted arena.
  if (gObjectFactory != nullptr) gObjectFactory->SetAllocator(nullptr);
}

void ReleaseMapGlobals() {
  for (cMenuMapSlot& slot : gMenuMapSlots.slots) ReleaseMenuMap(slot.map, slot.finder);
  // The world map was loaded without a finder; a null one lets the same helper release it.
  cPathFinder* noFinder = nullptr;
  ReleaseMenuMap(gWorldMap, noFinder);
  delete gObjectFactory;
  gObjectFactory = nullptr;
  delete Map::gFog;
  Map::gFog = nullptr;
  ReleaseMapEffects();
  grReleaseTexture(gCausticTexture);
  gCausticTexture = nullptr;
}
