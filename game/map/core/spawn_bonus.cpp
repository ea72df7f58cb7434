/*
 * Builds a group of objects from an ini section, lets a callback accept the first as the bonus,
 * places it and then hands the whole group to the level map.
 */
#include "game/map/core/spawn_bonus.h"

#include "engine/sys/log.h"
#include "game/map/core/map.h"
#include "game/map/core/map_object.h"
#include "game/map/core/map_seams.h"
#include "game/map/core/object_factory.h"

i32 SpawnBonus(const char* name, Point point, const Map::cObject* source, bool (*prepare)(Map::cObject*, i32),
               i32 value) {
  if (name == nullptr || name[0] == '\0') return -1;
  if (gLevelMap == nullptr || gObjectFactory == nullptr) return 0;
  cObjectList made;
  gObjectFactory->CreateFromIni(kBonusesFile, name, made, -1, point);
  if (made.Count() == 0) return 0;
  Map::cObject* bonus = made.At(0);
  if (bonus == nullptr || !prepare(bonus, value)) {
    logPrintf("[cMap] bonus \"%s\" of %s is no bonus object: nothing spawned\n", name, kBonusesFile);
    // Nothing has been added to the map yet, so the whole group can still be destroyed here.
    DestroyObjects(made);
    return 0;
  }
  bonus->SetPosition(point);
  if (source != nullptr) {
    for (i32 i = 0; i < Map::cObject::kSupportPoints; ++i) bonus->SetSupportPoint(i, source->GetSupportPoint(i));
    Map::cObject::CopyFogArea(source, bonus);
  }
  // Two passes, so that each PostLoadInit runs with the whole group already on the map.
  for (i32 i = 0; i < made.Count(); ++i) gLevelMap->AddObject(made.At(i));
  for (i32 i = 0; i < made.Count(); ++i) made.At(i)->PostLoadInit();
  UpdateSpawnedBonusEffect(bonus);
  return bonus->id;
}

// SetSpawnedBonusLife is the prepare step here, so the value it receives is lifeMs.
i32 SpawnBonusByName(const char* name, Point point, const Map::cObject* source, i32 lifeMs) {
  return SpawnBonus(name, point, source, SetSpawnedBonusLife, lifeMs);
}
