/*
 * Resumable scans over the level map's objects. A query keeps its filter and the index to look at
 * next, so a caller repeats the call until it gets null, and separate queries do not disturb each
 * other. Without a level map the finders return null.
 */
#include "game/map/core/map_queries.h"

#include "game/core/util/name_hash.h"
#include "game/map/core/map.h"
#include "game/map/core/map_object.h"
#include "game/map/paths/path_finder.h"

cMapObjectQuery MakeTypeQuery(const char* type, const char* subType) {
  return {HashString(type), HashString(subType), 0};
}

Map::cObject* FindNextObjectOfType(cMapObjectQuery& query) {
  if (gLevelMap == nullptr) return nullptr;
  while (query.next < gLevelMap->Count()) {
    // The index moves on before the tests, so after a match at index 4 the next call starts at 5.
    Map::cObject* object = gLevelMap->At(query.next++);
    if (object == nullptr || object->typeKey != query.typeKey) continue;
    if (query.subTypeKey == 0 || object->subTypeKey == query.subTypeKey) return object;
  }
  return nullptr;
}

Map::cObject* FindNextOrdinaryBuilding(cMapObjectQuery& query) {
  for (Map::cObject* object = FindNextObjectOfType(query); object != nullptr; object = FindNextObjectOfType(query)) {
    if (IsOrdinaryBuilding(object)) return object;
  }
  return nullptr;
}

Map::cObject* FindNextChildObject(cMapChildQuery& query) {
  if (gLevelMap == nullptr) return nullptr;
  while (query.next < gLevelMap->Count()) {
    Map::cObject* object = gLevelMap->At(query.next++);
    if (object != nullptr && object->parentId == query.parentId) return object;
  }
  return nullptr;
}
