#pragma once
// Cursors over the level map's objects: by type and subType, over ordinary buildings, and over
// an object's children. Each call yields the next match in container order; null at the end.
#include "engine/sys/types.h"

namespace Map {
class cObject;
}

struct cMapObjectQuery {
  u32 typeKey = 0;
  u32 subTypeKey = 0;  // 0: any subType
  i32 next = 0;
};

struct cMapChildQuery {
  i32 parentId = -1;
  i32 next = 0;
};

// Type key of the word (0 for empty), subType key of the word or 0 (any) when empty.
cMapObjectQuery MakeTypeQuery(const char* type, const char* subType);
Map::cObject* FindNextObjectOfType(cMapObjectQuery& query);
// As FindNextObjectOfType, stepping over the barn, school, factory and hospital.
Map::cObject* FindNextOrdinaryBuilding(cMapObjectQuery& query);
Map::cObject* FindNextChildObject(cMapChildQuery& query);
